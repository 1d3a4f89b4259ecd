// Keyframed clips: tracks that drive one property of an object under the animated one
// (position, anchored position, scale, rotation, colour, alpha, active) through keys in
// seconds, sampled with linear, smooth (ease in and out) or step interpolation. Clips are read
// from template JSON; tracks find their objects by path when bound to a tree.
#pragma once

#include "engine/core/Result.h"
#include "engine/scene/Handle.h"

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class AnimatedProperty { Position, AnchoredPosition, Scale, Rotation, Color, Alpha, Active };
enum class Curve { Linear, Smooth, Step };

struct Keyframe {
    float Time = 0;
    std::array<float, 4> Value{};
};

struct AnimationTrack {
    std::string Path; // from the animated object; "" is the object itself
    AnimatedProperty Property = AnimatedProperty::Position;
    Curve Interpolation = Curve::Linear;
    std::vector<Keyframe> Keys; // by time
    Handle<Object> Target;

    std::array<float, 4> Sample(float time) const;
    void Apply(const std::array<float, 4>& value) const;
};

struct AnimationClip {
    std::string Name;
    float Length = 0;
    bool Loop = false;
    std::vector<AnimationTrack> Tracks;

    // Finds each track's object under root; returns the first path that finds none, or "".
    std::string Bind(Object& root);
    // Applies every track at this time (wrapped for a looping clip, held at the end otherwise).
    void ApplyAt(float time) const;
};

// Reads a clip: {"name", "length", "loop", "tracks": [{"path", "property", "curve",
// "keys": [[time, value or [values]], ...]}]}, or says what is wrong with it.
Result<AnimationClip> ReadClip(const nlohmann::json& json);
// Reads one track's keys for a property.
bool ReadKeys(const nlohmann::json& json, AnimatedProperty property, std::vector<Keyframe>& keys,
              std::string& error);

} // namespace engine

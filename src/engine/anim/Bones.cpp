/*
 * Builds one looping clip from a template's bone list and plays it on the objects below its own.
 * Configure makes the tracks, Awake binds them to objects, and Update advances a shared clock and
 * poses the bones, so the tracks must be in place before Awake.
 */
#include "engine/anim/Bones.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

void Bones::SetTime(float time) {
    m_Time = time;
    Cycle.ApplyAt(m_Time);
}

void Bones::Awake() {
    // A missing bone only logs a warning; the pose is still applied below.
    std::string missing = Cycle.Bind(GetObject());
    if (!missing.empty())
        LogWarning("Bones: no bone '" + missing + "' under " + GetObject().Path());
    Cycle.ApplyAt(m_Time);
}

void Bones::Update() {
    // With a length of 4, the clock wraps once it passes 4000; dropping whole cycles leaves the
    // pose unchanged.
    m_Time += DeltaTime() * Speed;
    // Keep the clock small so float precision holds over a long credits roll.
    if (Cycle.Length > 0 && m_Time > Cycle.Length * 1000)
        m_Time = std::fmod(m_Time, Cycle.Length);
    Cycle.ApplyAt(m_Time);
}

void Bones::Configure(TemplateProperties& properties) {
    Component::Configure(properties);
    properties.Read("speed", Speed);
    Cycle.Loop = true;
    const nlohmann::json* bones = properties.Raw("bones");
    if (!bones || !bones->is_array())
        return properties.Fail("bones", "expected a list of bones");
    static const std::pair<const char*, AnimatedProperty> kChannels[] = {
        {"rotation", AnimatedProperty::Rotation},
        {"position", AnimatedProperty::Position},
        {"scale", AnimatedProperty::Scale}};
    float last = 0;
    for (const auto& bone : *bones) {
        std::string path = bone.value("path", "");
        for (const auto& [key, property] : kChannels) {
            // Each channel present becomes its own track, so a bone with rotation and scale adds
            // two tracks sharing one path.
            if (!bone.contains(key))
                continue;
            AnimationTrack track;
            track.Path = path;
            track.Property = property;
            track.Interpolation = Curve::Smooth;
            std::string error;
            if (!ReadKeys(bone[key], property, track.Keys, error))
                return properties.Fail("bones", "bone \"" + path + "\" " + key + ": " + error);
            // Calling back() on an empty list is undefined.
            if (!track.Keys.empty())
                last = std::max(last, track.Keys.back().Time);
            Cycle.Tracks.push_back(std::move(track));
        }
    }
    // Tracks ending at 2 and 3 give 3, set before "length" is read.
    Cycle.Length = last;
    properties.Read("length", Cycle.Length);
    if (Cycle.Length <= 0)
        properties.Fail("length", "a cycle needs a positive length");
}

} // namespace engine

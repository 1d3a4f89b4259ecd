/*
 * Turns clip JSON into tracks of timed keys and plays them onto scene objects. ReadClip builds the
 * clip through ReadKeys, which guarantees the time order that sampling relies on; Bind then looks
 * up each track's object, and ApplyAt samples every track at one moment and writes the result.
 * Every value travels as four floats, of which a property uses the first one, two or all four.
 * Nothing here keeps the playing time: the caller passes it in, so the same time gives the same
 * pose. Before Bind has run, the tracks have no targets to write to.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// How many numbers a key of the property holds.
size_t Arity(AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::AnchoredPosition:
    case AnimatedProperty::Scale:
        return 2;
    case AnimatedProperty::Color:
        return 4;
    // Rotation, alpha and active hold a single number.
    default:
        return 1;
    }
}

// Matches the exact spelling, case included. On an unknown name out is left as it was.
bool PropertyByName(const std::string& name, AnimatedProperty& out) {
    static const std::pair<const char*, AnimatedProperty> kNames[] = {
        {"position", AnimatedProperty::Position}, {"anchoredPosition", AnimatedProperty::AnchoredPosition},
        {"scale", AnimatedProperty::Scale},       {"rotation", AnimatedProperty::Rotation},
        {"color", AnimatedProperty::Color},       {"alpha", AnimatedProperty::Alpha},
        {"active", AnimatedProperty::Active}};
    for (const auto& [n, p] : kNames)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

} // namespace

// Needs Keys in ascending time order. Times outside the keys hold the first or last value, and a
// track without keys yields zeros.
std::array<float, 4> AnimationTrack::Sample(float time) const {
    if (Keys.empty())
        return {};
    if (time <= Keys.front().Time)
        return Keys.front().Value;
    if (time >= Keys.back().Time)
        return Keys.back().Value;
    // Finds the first key later than time. The two returns above leave only times strictly between
    // the first and last key, so next is neither begin nor end and the key before it exists. With
    // keys at 0, 1 and 3, time 1 gives b at 3 and a at 1. Where two inner keys share a time, the
    // later one in the list becomes a, which makes a clean jump.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Active is a switch: it holds each key's value until the next key.
    if (Interpolation == Curve::Step || Property == AnimatedProperty::Active || b.Time <= a.Time)
        return a.Value;
    // The fraction of the way from a to b. Keys at 1 and 3 with time 1.5 give 0.25; the smooth
    // curve turns that into 0.0625 * 2.5 = 0.15625, a slower start, and leaves 0, 0.5 and 1 where
    // they are.
    float t = (time - a.Time) / (b.Time - a.Time);
    if (Interpolation == Curve::Smooth)
        t = t * t * (3 - 2 * t);
    // All four slots are blended whatever the property is; Apply reads only those it needs.
    std::array<float, 4> value{};
    for (size_t i = 0; i < 4; ++i)
        value[i] = a.Value[i] + (b.Value[i] - a.Value[i]) * t;
    return value;
}

void AnimationTrack::Apply(const std::array<float, 4>& value) const {
    // The handle is resolved on every call, and a track without an object is skipped.
    Object* target = Target.Get();
    if (!target)
        return;
    RectTransform& rect = target->Transform();
    switch (Property) {
    case AnimatedProperty::Position: {
        // Keys hold only x and y, so z is read back first and kept. Scale does the same below.
        Vec3 position = rect.LocalPosition();
        rect.SetLocalPosition({value[0], value[1], position.Z});
        break;
    }
    case AnimatedProperty::AnchoredPosition:
        rect.AnchoredPosition = {value[0], value[1]};
        break;
    case AnimatedProperty::Scale:
        rect.LocalScale = {value[0], value[1], rect.LocalScale.Z};
        break;
    case AnimatedProperty::Rotation:
        rect.Rotation = value[0];
        break;
    case AnimatedProperty::Color:
        // An object without a Graphic is passed over silently, here and for alpha.
        if (auto* graphic = target->GetComponent<Graphic>())
            graphic->SetColor({value[0], value[1], value[2], value[3]});
        break;
    case AnimatedProperty::Alpha:
        if (auto* graphic = target->GetComponent<Graphic>())
            graphic->SetAlpha(value[0]);
        break;
    case AnimatedProperty::Active:
        // Turns the float back into a switch. Boolean keys are stored as exactly 0 or 1, so 0.5
        // divides them with the widest margin.
        target->SetActive(value[0] > 0.5f);
        break;
    }
}

// Stops at the first path that is not found, so the tracks after it keep the targets they had.
std::string AnimationClip::Bind(Object& root) {
    for (AnimationTrack& track : Tracks) {
        track.Target = root.Find(track.Path);
        if (!track.Target)
            return track.Path;
    }
    return {};
}

void AnimationClip::ApplyAt(float time) const {
    // The Length test keeps fmod from dividing by zero, which would give NaN. A looping clip of
    // length 2 shows time 5 as 1, and time 2 as 0 again; one that does not loop stays at 2.
    if (Loop && Length > 0)
        time = std::fmod(time, Length);
    else
        time = std::min(time, Length);
    for (const AnimationTrack& track : Tracks)
        track.Apply(track.Sample(time));
}

// Appends to keys and stops at the first bad entry, with the earlier ones already added. Each
// false return sets error, which ReadClip depends on.
bool ReadKeys(const nlohmann::json& json, AnimatedProperty property, std::vector<Keyframe>& keys,
              std::string& error) {
    if (!json.is_array()) {
        error = "keys must be a list of [time, value]";
        return false;
    }
    const size_t arity = Arity(property);
    for (const auto& entry : json) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number()) {
            error = "a key must be [time, value]";
            return false;
        }
        Keyframe key;
        key.Time = entry[0].get<float>();
        const auto& value = entry[1];
        // True and false are accepted for active only; the number form works for it too, through
        // the next branch.
        if (value.is_boolean() && property == AnimatedProperty::Active) {
            key.Value[0] = value.get<bool>() ? 1.f : 0.f;
        } else if (value.is_number() && arity == 1) {
            key.Value[0] = value.get<float>();
        } else if (value.is_array() && (value.size() == arity || (arity == 4 && value.size() == 3))) {
            // The default for a colour given as three numbers: [1, 0, 0] becomes opaque red. A
            // fourth number overwrites it in the loop.
            key.Value[3] = 1;
            for (size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_number()) {
                    error = "key values must be numbers";
                    return false;
                }
                key.Value[i] = value[i].get<float>();
            }
        } else {
            error =
                "a key's value must have " + std::to_string(arity) + (arity == 1 ? " number" : " numbers");
            return false;
        }
        // Only a step back in time is refused. Equal times are allowed and describe a sudden
        // change of value.
        if (!keys.empty() && key.Time < keys.back().Time) {
            error = "keys must be in time order";
            return false;
        }
        keys.push_back(key);
    }
    return true;
}

// Gives up at the first fault. Messages about a track carry the clip's name, so the author can
// find it in a template with several clips.
Result<AnimationClip> ReadClip(const nlohmann::json& json) {
    if (!json.is_object())
        return Fail("a clip must be an object");
    AnimationClip clip;
    clip.Name = json.value("name", "");
    clip.Loop = json.value("loop", false);
    if (!json.contains("tracks") || !json["tracks"].is_array())
        return Fail("clip \"" + clip.Name + "\" needs \"tracks\"");
    float last = 0;
    for (const auto& entry : json["tracks"]) {
        AnimationTrack track;
        track.Path = entry.value("path", "");
        std::string property = entry.value("property", "");
        if (!PropertyByName(property, track.Property))
            return Fail("clip \"" + clip.Name + "\": unknown property \"" + property + "\"");
        std::string curve = entry.value("curve", "Linear");
        if (curve == "Linear")
            track.Interpolation = Curve::Linear;
        else if (curve == "Smooth")
            track.Interpolation = Curve::Smooth;
        else if (curve == "Step")
            track.Interpolation = Curve::Step;
        else
            return Fail("clip \"" + clip.Name + "\": unknown curve \"" + curve + "\"");
        std::string error;
        // The key reader is not called when "keys" is absent, so an error that is still empty can
        // only mean that case.
        if (!entry.contains("keys") || !ReadKeys(entry["keys"], track.Property, track.Keys, error)) {
            if (error.empty())
                error = "a track needs \"keys\"";
            return Fail("clip \"" + clip.Name + "\": " + error);
        }
        // The last key is also the latest one, because the reader enforces the order.
        if (!track.Keys.empty())
            last = std::max(last, track.Keys.back().Time);
        clip.Tracks.push_back(std::move(track));
    }
    // An explicit length wins, even when shorter or longer than the keys. Otherwise the longest
    // track decides: tracks ending at 1.5 and 2 give a length of 2.
    clip.Length = json.contains("length") && json["length"].is_number() ? json["length"].get<float>() : last;
    return clip;
}

} // namespace engine

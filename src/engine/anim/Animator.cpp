/*
 * Runs a small state machine that chooses which clip poses the object. Configure fills parameters,
 * clips, states and transitions from a template; Awake binds the clips to the object's tree, and
 * OnEnable resets the parameters and enters the default state. Game code then sets parameters by
 * name, and each Update advances the state's time, takes at most one transition whose conditions
 * hold, and applies the clip. States, clips and transitions refer to each other by index into
 * their vectors, so reordering or removing entries after Configure would break those links.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

#include <nlohmann/json.hpp>

namespace engine {

// Adding a name a second time replaces the earlier parameter. The default is stored beside the
// current value so that OnEnable can restore it.
void Animator::AddParameter(std::string name, AnimatorParameterType type, int defaultValue) {
    m_Parameters[std::move(name)] = {type, defaultValue, defaultValue};
}

// A parameter of another type counts as missing, so SetBool on a trigger logs a warning and
// changes nothing.
Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
    auto it = m_Parameters.find(name);
    if (it == m_Parameters.end() || it->second.Type != type) {
        LogWarning("Animator: parameter '" + std::string(name) + "' does not exist on " + GetObject().Path());
        return nullptr;
    }
    return &it->second;
}

// The reading counterpart stays silent: an unknown name simply reads as false or 0 in the getters.
const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    auto it = m_Parameters.find(name);
    return it == m_Parameters.end() || it->second.Type != type ? nullptr : &it->second;
}

// The trigger stays set across frames until a transition that tests it fires, ResetTrigger clears
// it, or the component is enabled again.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger))
        p->Value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger))
        p->Value = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Bool))
        p->Value = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool);
    return p && p->Value != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Int))
        p->Value = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Int);
    return p ? p->Value : 0;
}

const std::string& Animator::CurrentStateName() const {
    // The function returns a reference, so the empty name needs static storage to outlive the
    // call.
    static const std::string kNone;
    return m_State >= 0 && m_State < static_cast<int>(States.size())
               ? States[static_cast<size_t>(m_State)].Name
               : kNone;
}

// Jumps straight to the state without testing any transition and leaves the parameters alone.
// Playing the current state restarts it from time 0, and the first match wins if two states share
// a name.
void Animator::Play(std::string_view state) {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == state) {
            Enter(static_cast<int>(i));
            return;
        }
    LogWarning("Animator: no state '" + std::string(state) + "' on " + GetObject().Path());
}

// A clip with a missing object is reported but kept, and the remaining clips are still bound.
void Animator::Awake() {
    for (AnimationClip& clip : Clips) {
        std::string missing = clip.Bind(GetObject());
        if (!missing.empty())
            LogWarning("Animator: clip '" + clip.Name + "' finds no object '" + missing + "' under " +
                       GetObject().Path());
    }
}

void Animator::OnEnable() {
    // Reset before entering the state, so a trigger left from before the object was disabled
    // cannot fire in the first Update.
    for (auto& [name, parameter] : m_Parameters)
        parameter.Value = parameter.Default;
    Enter(DefaultState);
}

// Says whether the transition may fire now: its exit time, if it has one, must be reached and
// every condition must be true. It changes nothing; Update clears the triggers afterwards.
bool Animator::Holds(const AnimatorTransition& transition) const {
    // A transition with neither conditions nor an exit time would otherwise hold at once and leave
    // its state on the first frame.
    if (transition.Conditions.empty() && transition.ExitTime < 0)
        return false;
    if (transition.ExitTime >= 0) {
        const AnimatorState& state = States[static_cast<size_t>(m_State)];
        // The exit time is a multiple of the clip's length: 0.5 on a clip of 2 seconds is reached
        // at time 1. Update does not wrap m_Time, so an exit time of 2 on a looping clip means
        // after two full rounds. A state without a clip has length 0 and passes immediately.
        float length = state.Clip >= 0 ? Clips[static_cast<size_t>(state.Clip)].Length : 0;
        // A little slack: frame times summed up fall just short of round lengths.
        if (m_Time + 1e-4f < transition.ExitTime * length)
            return false;
    }
    for (const AnimatorCondition& condition : transition.Conditions) {
        // Looks the name up directly, because Find would also need the type, which a condition
        // does not store.
        auto it = m_Parameters.find(condition.Parameter);
        if (it == m_Parameters.end())
            return false;
        const int value = it->second.Value;
        bool ok = false;
        // All parameter types are compared as integers, with triggers and bools as 0 or 1, so If
        // on an Int parameter means "not zero".
        switch (condition.Test) {
        case AnimatorCondition::Mode::If:
            ok = value != 0;
            break;
        case AnimatorCondition::Mode::IfNot:
            ok = value == 0;
            break;
        case AnimatorCondition::Mode::Equals:
            ok = value == condition.Threshold;
            break;
        case AnimatorCondition::Mode::NotEqual:
            ok = value != condition.Threshold;
            break;
        case AnimatorCondition::Mode::Greater:
            ok = value > condition.Threshold;
            break;
        case AnimatorCondition::Mode::Less:
            ok = value < condition.Threshold;
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// An index outside the list is ignored and the present state goes on.
void Animator::Enter(int state) {
    if (state < 0 || state >= static_cast<int>(States.size()))
        return;
    m_State = state;
    // The time must be back at 0 before Apply, so that the new state's first pose shows in the
    // same frame and not the pose at the old state's time.
    m_Time = 0;
    Apply();
}

// Can be const because it writes to the scene objects behind the tracks' handles, not to the
// animator.
void Animator::Apply() const {
    if (m_State < 0 || m_State >= static_cast<int>(States.size()))
        return;
    const AnimatorState& state = States[static_cast<size_t>(m_State)];
    if (state.Clip >= 0)
        Clips[static_cast<size_t>(state.Clip)].ApplyAt(m_Time);
}

void Animator::Update() {
    if (States.empty())
        return;
    // Time moves on before the transitions are tested, so an exit time reached in this frame takes
    // effect in it. Speed scales it: at speed 2, half a second of frame time counts as 1, and exit
    // times come twice as early.
    m_Time += DeltaTime() * States[static_cast<size_t>(m_State)].Speed;
    // Transitions from any state come first, then the current state's, in template order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : Transitions) {
            // The first pass keeps the transitions with a negative From, which stands for any
            // state; the second keeps those that start from the current one. A transition from any
            // state may also lead to the state already playing, which restarts it.
            if ((pass == 0) != (transition.From < 0) || (pass == 1 && transition.From != m_State))
                continue;
            if (!Holds(transition))
                continue;
            // Only the triggers this transition tests are used up; others stay set for a later
            // one. This has to wait until all conditions hold, or a transition that fails would
            // swallow the trigger.
            for (const AnimatorCondition& condition : transition.Conditions) {
                auto it = m_Parameters.find(condition.Parameter);
                if (it != m_Parameters.end() && it->second.Type == AnimatorParameterType::Trigger)
                    it->second.Value = 0;
            }
            // The state being left shows where its clip got to; a state without a clip
            // then keeps that pose.
            Apply();
            // Returning here limits a frame to one transition. The new state starts at exactly 0,
            // and its own transitions are first tested in the next Update.
            Enter(transition.To);
            return;
        }
    }
    Apply();
}

// The order of the sections matters: states look up clips, and transitions look up states and
// parameters, so each must be read after what it names. The first fault is reported through
// properties and ends the reading, with the entries read so far left in place.
void Animator::Configure(TemplateProperties& properties) {
    Component::Configure(properties);
    auto fail = [&](const char* key, const std::string& message) { properties.Fail(key, message); };
    if (const nlohmann::json* parameters = properties.Raw("parameters")) {
        if (!parameters->is_object())
            return fail("parameters", "expected {\"Name\": \"Trigger\" | \"Bool\" | \"Int\"}");
        for (const auto& [name, type] : parameters->items()) {
            std::string kind = type.is_string() ? type.get<std::string>() : "";
            if (kind == "Trigger")
                AddParameter(name, AnimatorParameterType::Trigger);
            else if (kind == "Bool")
                AddParameter(name, AnimatorParameterType::Bool);
            else if (kind == "Int")
                AddParameter(name, AnimatorParameterType::Int);
            else
                return fail("parameters", "parameter \"" + name + "\" has no type Trigger, Bool or Int");
        }
    }
    if (const nlohmann::json* clips = properties.Raw("clips")) {
        if (!clips->is_array())
            return fail("clips", "expected a list of clips");
        for (const auto& entry : *clips) {
            Result<AnimationClip> clip = ReadClip(entry);
            if (!clip)
                return fail("clips", clip.Error());
            Clips.push_back(std::move(clip).Value());
        }
    }
    // Returns the first clip of that name. This and the next lookup use -2 for "not found",
    // because -1 already means "any state" in a transition.
    auto clipIndex = [&](const std::string& name) {
        for (size_t i = 0; i < Clips.size(); ++i)
            if (Clips[i].Name == name)
                return static_cast<int>(i);
        return -2;
    };
    auto stateIndex = [&](const std::string& name) {
        for (size_t i = 0; i < States.size(); ++i)
            if (States[i].Name == name)
                return static_cast<int>(i);
        return -2;
    };
    // The one section that is required; parameters, clips and transitions may be absent.
    const nlohmann::json* states = properties.Raw("states");
    if (!states || !states->is_array() || states->empty())
        return fail("states", "an animator needs a list of states");
    for (const auto& entry : *states) {
        AnimatorState state;
        state.Name = entry.value("name", "");
        state.Speed = entry.value("speed", 1.f);
        // Leaving "clip" out is allowed and gives a state that keeps the pose it finds. Naming a
        // clip that does not exist is an error.
        if (entry.contains("clip")) {
            state.Clip = clipIndex(entry.value("clip", ""));
            if (state.Clip < 0)
                return fail("states", "state \"" + state.Name + "\" names no clip of this animator");
        }
        States.push_back(state);
    }
    std::string defaultState;
    if (properties.Read("defaultState", defaultState)) {
        DefaultState = stateIndex(defaultState);
        if (DefaultState < 0)
            return fail("defaultState", "no state \"" + defaultState + "\"");
    }
    if (const nlohmann::json* transitions = properties.Raw("transitions")) {
        for (const auto& entry : *transitions) {
            AnimatorTransition transition;
            std::string from = entry.value("from", "Any"), to = entry.value("to", "");
            // A missing "from" counts as "Any", and that word is tested before the state names.
            // The check below therefore accepts -1 for From and refuses only -2, while To must be
            // a real state.
            transition.From = from == "Any" ? -1 : stateIndex(from);
            transition.To = stateIndex(to);
            if (transition.From < -1 || transition.To < 0)
                return fail("transitions",
                            "a transition from \"" + from + "\" to \"" + to + "\" names an unknown state");
            // Negative means no exit time, the form that Holds tests for; 0 is a real exit time
            // that is reached at once.
            transition.ExitTime = entry.value("exitTime", -1.f);
            for (const auto& c : entry.value("conditions", nlohmann::json::array())) {
                AnimatorCondition condition;
                // The short form is just the parameter's name and keeps the condition's default
                // test and threshold. The object form can name a mode and a value.
                if (c.is_string()) {
                    condition.Parameter = c.get<std::string>();
                } else {
                    condition.Parameter = c.value("parameter", "");
                    static const std::pair<const char*, AnimatorCondition::Mode> kModes[] = {
                        {"If", AnimatorCondition::Mode::If},
                        {"IfNot", AnimatorCondition::Mode::IfNot},
                        {"Equals", AnimatorCondition::Mode::Equals},
                        {"NotEqual", AnimatorCondition::Mode::NotEqual},
                        {"Greater", AnimatorCondition::Mode::Greater},
                        {"Less", AnimatorCondition::Mode::Less}};
                    std::string mode = c.value("mode", "If");
                    bool known = false;
                    for (const auto& [n, m] : kModes)
                        if (mode == n)
                            condition.Test = m, known = true;
                    if (!known)
                        return fail("transitions", "unknown condition mode \"" + mode + "\"");
                    // Without a "value" the threshold is 0, so {"mode": "Greater"} tests for a
                    // positive number.
                    condition.Threshold = c.value("value", 0);
                }
                // Checked while loading because Holds treats an unknown parameter as a failed
                // condition, and a misspelt name would otherwise only show as a transition that
                // never fires.
                if (!m_Parameters.contains(condition.Parameter))
                    return fail("transitions",
                                "condition on unknown parameter \"" + condition.Parameter + "\"");
                transition.Conditions.push_back(condition);
            }
            Transitions.push_back(std::move(transition));
        }
    }
}

} // namespace engine

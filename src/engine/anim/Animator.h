// Animator: a small state machine of keyframed clips driven by named parameters (triggers,
// booleans, integers), all defined in the template. Each frame it takes the first transition
// whose conditions hold (from the current state, or from any state), consuming the triggers
// it used, then advances the state's clip and applies it. Entering a state restarts its clip;
// a transition with an exit time waits until the clip has played that share of its length.
// Enabling the object starts again from the default state with the default parameters.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    std::string Parameter;
    Mode Test = Mode::If;
    int Threshold = 0;
};

struct AnimatorTransition {
    int From = -1; // -1: any state
    int To = 0;
    std::vector<AnimatorCondition> Conditions;
    float ExitTime = -1; // share of the clip's length; negative: none
};

struct AnimatorState {
    std::string Name;
    int Clip = -1; // -1: a state that animates nothing
    float Speed = 1;
};

class Animator : public Component {
public:
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Jumps to a state by name and restarts its clip.
    void Play(std::string_view state);

    const std::string& CurrentStateName() const;
    // Seconds since the current state began.
    float StateTime() const { return m_Time; }
    bool HasParameter(std::string_view name) const { return m_Parameters.contains(std::string(name)); }

    // Definition (also filled from the template).
    std::vector<AnimationClip> Clips;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    int DefaultState = 0;
    void AddParameter(std::string name, AnimatorParameterType type, int defaultValue = 0);

    void Configure(TemplateProperties& properties) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterType Type;
        int Default = 0;
        int Value = 0;
    };
    Parameter* Find(std::string_view name, AnimatorParameterType type);
    const Parameter* Find(std::string_view name, AnimatorParameterType type) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(int state);
    void Apply() const;

    std::map<std::string, Parameter, std::less<>> m_Parameters;
    int m_State = 0;
    float m_Time = 0;
};

} // namespace engine

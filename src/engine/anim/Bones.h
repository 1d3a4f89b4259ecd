// Bones: a keyframed skeleton that loops on its own. Its bones are objects under it (the
// object tree is the skeleton: a child bone turns with its parent); each bone has smooth
// rotation, position and scale keys over one shared cycle. Enough for a drifting, waving
// background such as the credits'.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Bones : public Component {
public:
    AnimationClip Cycle; // looping, smooth keys
    float Speed = 1;
    float Time() const { return m_Time; }
    void SetTime(float time);

    void Configure(TemplateProperties& properties) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_Time = 0;
};

} // namespace engine

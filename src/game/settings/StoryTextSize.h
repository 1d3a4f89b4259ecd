// StoryTextSize: marks a label as one of the story's texts (a post, a comment, a chat line or
// answer, a notification, a banner, a pop-up's message) and keeps it at the player's text size:
// the label's sizes from its template are multiplied by the comfort setting's scale when the
// label is enabled, and again as soon as the setting changes while it is on screen. The screens
// that place such labels read their laid-out sizes, so they follow.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Object;
}

namespace game {

class StoryTextSize : public engine::Component {
public:
    // Applies the current text size to the label on the same object.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override;

private:
    unsigned m_Generation = 0;
};

// Applies the current text size to every story label under root (root included) now, for a
// screen about to lay them out before their own frame step has seen a change.
void ApplyStoryTextSizes(engine::Object& root);

} // namespace game

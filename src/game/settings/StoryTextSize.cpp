/*
 * Keeps a label at the player's text size by comparing a stored generation number with the comfort
 * setting's own on every Update.
 */
#include "game/settings/StoryTextSize.h"

#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "game/settings/ComfortSettings.h"

namespace game {

void StoryTextSize::Apply() {
    // Stored even when the object has no Text, so Update does not call Apply again every frame.
    m_Generation = comfort::TextSizeGeneration();
    if (engine::Text* text = GetObject().GetComponent<engine::Text>())
        text->SetSizeScale(comfort::TextScale());
}

void StoryTextSize::Update() {
    if (m_Generation != comfort::TextSizeGeneration())
        Apply();
}

void ApplyStoryTextSizes(engine::Object& root) {
    for (StoryTextSize* size : root.GetComponents<StoryTextSize>())
        size->Apply();
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (engine::Object* child = root.Child(i))
            ApplyStoryTextSizes(*child);
}

} // namespace game

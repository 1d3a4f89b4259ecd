/*
 * Decides from the story's state and the screen stack whether a cue belongs on screen, and on
 * every update switches the configured node to match; the rule is a static function, so it can be
 * asked without a component.
 */
#include "game/ui/screens/home/UIStoryCue.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "game/core/PlayerController.h"
#include "game/ui/framework/UIController.h"

namespace game {

bool UIStoryCue::Shows(StoryCueKind kind, const PlayerController* story, const UIController& screens) {
    if (!story)
        return false;
    // A finished story rules out the day-end cue even while NextDay is set, so the two kinds can't
    // both show for the same state.
    if (kind == StoryCueKind::DayEnd)
        return story->gameData.NextDay && !story->IsStoryFinished() &&
               !screens.StackContain(UITAG::NextDayPopup) && !screens.StackContain(UITAG::NextDayTransition);
    return story->IsStoryFinished() && !screens.StackContain(UITAG::EndingTransition) &&
           !screens.StackContain(UITAG::Credits) && !screens.StackContain(UITAG::TextPopup);
}

void UIStoryCue::Configure(engine::TemplateProperties& properties) {
    properties.ReadEnum("Kind", Kind,
                        {{"DayEnd", StoryCueKind::DayEnd}, {"StoryEnd", StoryCueKind::StoryEnd}});
    properties.Read("Cue", Cue);
}

void UIStoryCue::Update() {
    engine::Object* cue = Cue.Get();
    const UIController* screens = UIController::Instance();
    if (!cue || !screens)
        return;
    const bool visible = Shows(Kind, PlayerController::Active(), *screens);
    if (cue->ActiveSelf() != visible)
        cue->SetActive(visible);
}

} // namespace game

#include "game/ui/screens/day/UINextDayPopup.h"

#include "game/core/PlayerController.h"
#include "game/ui/framework/UIController.h"

namespace game {

void UINextDayPopup::OnClickNextDay() {
    PlayerController* story = PlayerController::Active();
    if (story)
        story->NextStoryDay();
    Close();
    if (story && story->gameData.StroyDay < kLastTransitionDay)
        if (UIControllerBasic* transition = Controller().GetController(UITAG::NextDayTransition))
            transition->Show();
}

void UINextDayPopup::OnClickLater() {
    Close();
}

} // namespace game

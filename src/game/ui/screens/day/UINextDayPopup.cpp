#include "game/ui/screens/day/UINextDayPopup.h"

#include "game/core/PlayerController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/day/UINextDayTransition.h"

#include <utility>

namespace game {

void UINextDayPopup::OnClickNextDay() {
    PlayerController* story = PlayerController::Active();
    if (!story) {
        Close();
        return;
    }
    FlagMap endedDayFlags = story->gameData.Flags;
    story->NextStoryDay();
    Close();
    if (story->gameData.StroyDay <= kLastTransitionDay) {
        if (auto* transition = Controller().GetController<UINextDayTransition>(UITAG::NextDayTransition))
            transition->ShowAfterDay(std::move(endedDayFlags));
    }
}

void UINextDayPopup::OnClickLater() {
    Close();
}

} // namespace game

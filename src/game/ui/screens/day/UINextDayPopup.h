// UINextDayPopup: offered when a story day is over and the feed is read; confirming it moves
// the story to the next day and, before day 20, plays the night-to-morning desk transition.
// Depends on the story engine and the screen stack.
#pragma once

#include "game/ui/framework/UIControllerBasic.h"

namespace game {

class UINextDayPopup : public UIControllerBasic {
public:
    // From this day on confirming shows no transition.
    static constexpr int kLastTransitionDay = 20;

    void OnClickNextDay();
    void OnClickLater();
};

} // namespace game

// UINextDayPopup: offered when a story day is over and the feed is read; confirming it moves
// the story to the next day and, up to the story's last day (20), plays the night-to-morning
// desk transition.
// Depends on the story engine and the screen stack.
#pragma once

#include "game/ui/framework/UIControllerBasic.h"

namespace game {

class UINextDayPopup : public UIControllerBasic {
public:
    // The last story day that opens on the desk transition: the story's last day has its own
    // morning like every other (its date page is drawn), so a day beyond it is the first without.
    static constexpr int kLastTransitionDay = 20;

    void OnClickNextDay();
    void OnClickLater();
};

} // namespace game

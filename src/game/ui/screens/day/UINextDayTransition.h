// UINextDayTransition: the desk drawn as the night of the day that ended and as the morning of
// the new one. Which props, calendar page, month page and date page each half shows follows the
// story flags at the end of the day that ended and the new day's number; a tap after four seconds hands over
// to the newsfeed. Depends on the story engine's flags and the screen stack.
#pragma once

#include "engine/scene/Handle.h"
#include "game/core/FlagMap.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Object;
} // namespace engine

namespace game {

// The desk elements (by template name, "postcard_night") that the new day d and the flags
// decide, with whether each is shown. The date pages are left to DatePageShown.
std::vector<std::pair<std::string, bool>> NextDayElementRules(int d, const std::function<bool(int)>& flag);
// Dates 4, 5, 6, 12, 18 and 19 are printed red.
bool IsRedDate(int date);
// Whether page k (for date k + 1) of a half's date list shows: the night half shows date
// d - 1, the day half date d.
bool DatePageShown(int k, int d, bool night);

class UINextDayTransition : public UIControllerBasic {
public:
    static constexpr float kTapDelay = 4.0f;
    // The names of the prop, calendar and month elements the screen sets (each half's).
    static const std::vector<std::string>& ElementNames();

    // Template elements by name; the date lists are the children of the two date groups.
    std::map<std::string, engine::Handle<engine::Object>> Elements;
    engine::Handle<engine::Object> DayImage;
    engine::Handle<engine::Object> NightImage;
    engine::Handle<engine::Object> date_night;
    engine::Handle<engine::Object> date_day;

    void Show() override;
    // Shows the desk for the day that just began, its props following the flags as they stood
    // when the ended day was over: the new day's first events (a conversation walked up to its
    // first answer) may raise flags already, and neither the night that ended nor the morning
    // before the player has lived any of it shows what they bring.
    void ShowAfterDay(FlagMap endedDayFlags);
    void Close() override;
    void OnClick();
    float AnimationTimerValue() const { return AnimationTimer; }

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    float AnimationTimer = 0;
    std::optional<FlagMap> m_EndedDayFlags;
};

} // namespace game

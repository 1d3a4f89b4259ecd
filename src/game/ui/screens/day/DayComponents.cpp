/*
 * Registers the day screens with the click handlers their templates refer to by name, and links
 * the story's endings to the ending screen. The same ShowEnding serves both the story's handler
 * and the "ending" command, so an ending started by command takes the same path from there on.
 */
#include "game/ui/screens/day/DayComponents.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/core/PlayerController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/day/UICredits.h"
#include "game/ui/screens/day/UIDemoEndPopup.h"
#include "game/ui/screens/day/UIEndingTransition.h"
#include "game/ui/screens/day/UINextDayPopup.h"
#include "game/ui/screens/day/UINextDayTransition.h"

#include <charconv>
#include <optional>
#include <ostream>

namespace game {
namespace {

std::optional<int> Number(const std::string& word) {
    return engine::ParseInteger<int>(word);
}

// Does nothing when there is no UI controller or the ending screen is not available.
void ShowEnding(int id) {
    if (UIController* controller = UIController::Instance())
        if (auto* ending = controller->GetController<UIEndingTransition>(UITAG::EndingTransition))
            ending->Show(id);
}

} // namespace

void RegisterDayComponents(engine::ComponentRegistry& registry) {
    registry.Register<UINextDayPopup>("UINextDayPopup")
        .Handler("OnClickNextDay", &UINextDayPopup::OnClickNextDay)
        .Handler("OnClickLater", &UINextDayPopup::OnClickLater);
    registry.Register<UINextDayTransition>("UINextDayTransition")
        .Handler("OnClick", &UINextDayTransition::OnClick);
    registry.Register<UIEndingTransition>("UIEndingTransition")
        .Handler("OnClick", &UIEndingTransition::OnClick);
    registry.Register<UICredits>("UICredits").Handler("Close", &UICredits::Close);
    registry.Register<UIDemoEndPopup>("UIDemoEndPopup")
        .Handler("OnClickLink", &UIDemoEndPopup::OnClickLink)
        .Handler("Close", &UIDemoEndPopup::Close);
}

// Needs an active PlayerController at the time of the call; without one no handler is set.
void ConnectEndingTransition() {
    if (PlayerController* story = PlayerController::Active())
        story->SetEndingHandler(ShowEnding);
}

// The result tells whether the command was recognised, not whether it worked: an unknown tag or a
// bad number prints a message and still returns true.
bool RunDayFlowCommand(const std::vector<std::string>& words, std::ostream& out) {
    if (words.size() != 2 || (words[0] != "special" && words[0] != "show" && words[0] != "ending"))
        return false;
    UIController* controller = UIController::Instance();
    if (words[0] == "show") {
        const std::optional<UITAG> tag = UITagFromName(words[1]);
        // An unknown tag and a missing controller both end as a null screen, so one message covers
        // them.
        UIControllerBasic* screen = tag && controller ? controller->GetController(*tag) : nullptr;
        if (!screen) {
            out << "no screen " << words[1] << '\n';
            return true;
        }
        // Credits are shown in viewing mode explicitly, so that closing them does not ask about a
        // restart.
        if (auto* credits = dynamic_cast<UICredits*>(screen))
            credits->Show(false);
        else
            screen->Show();
        return true;
    }
    const std::optional<int> id = Number(words[1]);
    if (!id) {
        out << "not a number: " << words[1] << '\n';
        return true;
    }
    if (words[0] == "ending") {
        ShowEnding(*id);
    } else if (PlayerController* story = PlayerController::Active()) {
        story->InvokeSpecial(*id);
    }
    return true;
}

} // namespace game

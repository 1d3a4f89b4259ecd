/*
 * Passes the feedback address to the installed opener and logs a warning when there is none or it
 * reports failure.
 */
#include "game/ui/screens/day/UIDemoEndPopup.h"

#include "engine/core/Log.h"

namespace game {

// Returns a reference, so assigning to the result installs the opener.
std::function<bool(const std::string&)>& UIDemoEndPopup::UrlOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

void UIDemoEndPopup::OnClickLink() {
    const std::function<bool(const std::string&)>& opener = UrlOpener();
    if (!opener) {
        engine::LogWarning(std::string("UIDemoEndPopup: no URL opener for ") + kFeedbackUrl);
        return;
    }
    if (!opener(kFeedbackUrl))
        engine::LogWarning(std::string("UIDemoEndPopup: could not open ") + kFeedbackUrl);
}

} // namespace game

// UIDemoEndPopup: a small screen whose button opens the feedback form in the platform's browser.
// The form's address is a setting of the build; the browser is reached through the URL opener
// that the application installs.
#pragma once

#include "game/ui/framework/UIControllerBasic.h"

#include <functional>
#include <string>

#ifndef PHONETALE_FEEDBACK_URL
#define PHONETALE_FEEDBACK_URL "https://example.org/phonetale/feedback"
#endif

namespace game {

class UIDemoEndPopup : public UIControllerBasic {
public:
    // The feedback form; a build may set another.
    static constexpr const char* kFeedbackUrl = PHONETALE_FEEDBACK_URL;
    // The platform's URL opener; unset, the address is only written to the log.
    static std::function<bool(const std::string&)>& UrlOpener();

    void OnClickLink();
};

} // namespace game

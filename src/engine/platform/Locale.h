// The desktop's preferred languages, best first, as locale names ("zh_TW", "en", "fr_CA"):
// the user's language settings (on Linux, LANG and then the LANGUAGE list), with encodings and
// modifiers taken off. Empty when the platform names none.
#pragma once

#include <string>
#include <vector>

namespace engine::platform {

std::vector<std::string> PreferredLocales();

} // namespace engine::platform

/*
 * Copies SDL's list of locales, which ends at an entry with a null language, into strings such as
 * "fr_CA", or "en" where no country is given.
 */
#include "engine/platform/Locale.h"

#include <SDL.h>

namespace engine::platform {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> names;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales)
        return names;
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        std::string name = locale->language;
        if (locale->country)
            name.append("_").append(locale->country);
        names.push_back(std::move(name));
    }
    SDL_free(locales);
    return names;
}

} // namespace engine::platform

/*
 * Reads and writes SDL's clipboard once its video subsystem is running, and otherwise a string
 * held for the life of the process. The choice is made on each call, and text is not carried
 * between the two.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace engine::Clipboard {
namespace {
std::string& RunClipboard() {
    static std::string text;
    return text;
}
bool HasSystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

std::string GetText() {
    if (!HasSystemClipboard())
        return RunClipboard();
    std::string text;
    if (SDL_HasClipboardText()) {
        char* clipboard = SDL_GetClipboardText();
        text = clipboard ? clipboard : "";
        // SDL hands over an allocated copy, which the caller must free.
        SDL_free(clipboard);
    }
    return text;
}

void SetText(const std::string& text) {
    if (!HasSystemClipboard()) {
        RunClipboard() = text;
        return;
    }
    SDL_SetClipboardText(text.c_str());
}

} // namespace engine::Clipboard

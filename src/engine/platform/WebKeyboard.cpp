/*
 * Carries the wanted state of the on-screen keyboard out to the page and brings the page's queued
 * events back to Input. SetWebKeyboard sends only changes, which it finds by comparing with two
 * globals. DeliverWebKeyboardEvents copies the queued JSON into a buffer of its own and passes it
 * to ApplyWebKeyboardEvents, which uses nothing of the browser and so works in every build.
 */
#include "engine/platform/WebKeyboard.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side lives in tools/web/keyboard.js (Module.phonetaleKeyboard).
// clang-format off
EM_JS(void, phonetale_keyboard_set, (int shown, int x, int y, int w, int h), {
    if (Module["phonetaleKeyboard"]) Module["phonetaleKeyboard"].set(shown, x, y, w, h);
});
EM_JS(int, phonetale_keyboard_pending_bytes, (), {
    return Module["phonetaleKeyboard"] ? Module["phonetaleKeyboard"].pendingBytes() : 0;
});
EM_JS(void, phonetale_keyboard_take, (char* buffer, int size), {
    Module["phonetaleKeyboard"].take(buffer, size);
});
// clang-format on
#endif

namespace engine::platform {

namespace {
bool g_Shown = false;
Rect g_Caret;
} // namespace

void SetWebKeyboard(bool shown, const Rect& caret) {
    // While the box is hidden a moved caret is no change; while it is shown, the new place is sent
    // on.
    if (shown == g_Shown && (!shown || caret == g_Caret))
        return;
    g_Shown = shown;
    g_Caret = caret;
#ifdef __EMSCRIPTEN__
    phonetale_keyboard_set(shown, int(std::lround(caret.X)), int(std::lround(caret.Y)),
                           int(std::lround(caret.Width)), int(std::lround(caret.Height)));
#endif
}

int DeliverWebKeyboardEvents([[maybe_unused]] Input& input) {
#ifdef __EMSCRIPTEN__
    const int bytes = phonetale_keyboard_pending_bytes();
    // The buffer is read below as a null-terminated string, so a single byte leaves no room for
    // text.
    if (bytes <= 1)
        return 0;
    std::vector<char> buffer(size_t(bytes), '\0');
    phonetale_keyboard_take(buffer.data(), bytes);
    return ApplyWebKeyboardEvents(std::string_view(buffer.data()), input);
#else
    return 0;
#endif
}

int ApplyWebKeyboardEvents(std::string_view json, Input& input) {
    // With exceptions turned off, a parse error gives a discarded value, which is no array and
    // ends in the warning.
    const nlohmann::json events = nlohmann::json::parse(json, nullptr, false);
    if (!events.is_array()) {
        LogWarning("Keyboard: the page's events are not a list");
        return 0;
    }
    int given = 0;
    for (const nlohmann::json& event : events) {
        if (!event.is_object())
            continue;
        if (auto text = event.find("text"); text != event.end() && text->is_string()) {
            // The first matching name decides: {"text": "", "key": "return"} gives nothing, since
            // the text branch is taken and empty text is dropped.
            if (!text->get_ref<const std::string&>().empty()) {
                input.TextTyped(text->get<std::string>());
                ++given;
            }
        } else if (auto composition = event.find("composition");
                   composition != event.end() && composition->is_string()) {
            const std::string& composed = composition->get_ref<const std::string&>();
            // Without a cursor the end of the composition is used, counted in bytes.
            const int cursor = event.value("cursor", int(composed.size()));
            input.TextEditing(composed, cursor);
            ++given;
        } else if (auto name = event.find("key"); name != event.end() && name->is_string()) {
            Key key;
            if (KeyFromName(name->get<std::string>(), key)) {
                input.KeyPressed(key);
                ++given;
            }
        }
    }
    return given;
}

} // namespace engine::platform

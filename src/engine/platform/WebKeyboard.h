// The phone's on-screen keyboard in a browser. A page has no keyboard of its own to open: a
// hidden text box (tools/web/keyboard.js) is focused while a text field of the game is
// selected, so that the phone opens its keyboard, and blurred when none is. What is typed or
// composed in the box (an input method's composition included) comes back as a list of events
// that the frame hands to the scene's input, as SDL's text events would be. Outside a browser
// nothing is shown and no event comes.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Input;
}

namespace engine::platform {

// Shows (focuses) or hides the hidden box; `caret` is the selected field's caret in the page's
// CSS pixels from the canvas's top-left corner, where the box is placed (the input method's
// candidate window opens beside it).
void SetWebKeyboard(bool shown, const Rect& caret);
// Gives the box's events since the last call to `input`. Returns how many were given.
int DeliverWebKeyboardEvents(Input& input);

// The events as the page queues them, a JSON array of objects: {"text": T} typed or committed
// text, {"composition": T, "cursor": N} an input method's composition (empty: it ended),
// {"key": NAME} an editing key (the script driver's key names: backspace, return, left...).
// Unknown or malformed entries are skipped. Returns how many were given.
int ApplyWebKeyboardEvents(std::string_view json, Input& input);

} // namespace engine::platform

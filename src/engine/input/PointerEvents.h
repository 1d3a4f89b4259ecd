// Pointer, tap, drag, scroll and text events, and the receiver interfaces components derive
// from to get them. The input system delivers each event to the nearest object up the tree
// from the widget under the pointer that has a receiver of that kind, and there to every
// receiver of that kind (so a scroll view and a drag receiver on one object both get drags).
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {

class Object;

// The mouse is pointer -1; touches are 0, 1, ... by finger order.
constexpr int kMousePointerId = -1;

struct PointerEvent {
    int PointerId = kMousePointerId;
    // Screen pixels, Y up, origin at the bottom-left of the game viewport.
    Vec2 Position;
    // Movement since the previous event of this pointer. The end of a drag carries the
    // movement of the drag's last frame (zero when the pointer stood still before it let go),
    // which is what tells a flick from a slow drag.
    Vec2 Delta;
    Vec2 PressPosition;
    // The widget the raycast found under the pointer, and the object that got the press.
    Object* Hit = nullptr;
    Object* Pressed = nullptr;
    bool Dragging = false;
    // Wheel notches of scroll events: y positive when the wheel turns away from the player (to
    // see what is above), x positive to the right.
    Vec2 ScrollDelta;
};

class PointerDownReceiver {
public:
    virtual ~PointerDownReceiver() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};
class PointerUpReceiver {
public:
    virtual ~PointerUpReceiver() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};
// The moves of a pointer that pressed this object, until it is released or a drag elsewhere
// takes it. A tap detector hears the finger move this way without owning the drag, so the
// scroll view around it still scrolls.
class PointerMoveReceiver {
public:
    virtual ~PointerMoveReceiver() = default;
    virtual void OnPointerMove(const PointerEvent& event) = 0;
};
// A tap: released over the object that received the press, without a drag in between.
class PointerClickReceiver {
public:
    virtual ~PointerClickReceiver() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};
class PointerEnterReceiver {
public:
    virtual ~PointerEnterReceiver() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class PointerExitReceiver {
public:
    virtual ~PointerExitReceiver() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};
// Sent at press time to the drag receiver that will get this pointer's drag (a scroll view
// stops its inertia here).
class InitializeDragReceiver {
public:
    virtual ~InitializeDragReceiver() = default;
    virtual void OnInitializeDrag(const PointerEvent& event) = 0;
};
class BeginDragReceiver {
public:
    virtual ~BeginDragReceiver() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};
class DragReceiver {
public:
    virtual ~DragReceiver() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};
class EndDragReceiver {
public:
    virtual ~EndDragReceiver() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};
class ScrollReceiver {
public:
    virtual ~ScrollReceiver() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

enum class Key {
    Backspace,
    Delete,
    Return,
    Left,
    Right,
    Home,
    End,
    Back,
    Paste,
    Copy,
    Cut,
    SelectAll,
    Tab,
    BackTab, // Shift+Tab
    Up,
    Down,
    Space,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// The key's name in driver scripts ("tab", "shift+tab", "ctrl+a", "1"), and back.
const char* KeyName(Key key);
bool KeyFromName(std::string_view name, Key& key);

// Text entry for the selected object (the last one pressed that has such a receiver).
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(Key key) = 0;
    // An input method's composition in progress (empty when it ends); cursor in code points.
    virtual void OnTextEditing(const std::string& composition, int cursor) {
        (void)composition;
        (void)cursor;
    }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

} // namespace engine

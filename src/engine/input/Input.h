// The input system of a scene: pointers (the mouse is -1, fingers 0, 1, ...), the list of
// current touches, the back key and typed text. The window loop and the headless driver feed
// raw events in; the scene's frame dispatches them at its input step, raycasting to the
// topmost raycast-target widget and sending pointer, tap and drag events to the nearest
// receivers up the tree (see PointerEvents.h).
#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Handle.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int FingerId = 0;
    Vec2 Position;
    Vec2 Delta;
    TouchPhase Phase = TouchPhase::Began;
};

class Input {
public:
    explicit Input(Scene& scene) : m_Scene(scene) {}

    // Raw events in screen pixels (Y up, viewport origin), queued until the frame's input step.
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    void Wheel(Vec2 position, Vec2 delta);
    void TextTyped(std::string utf8);
    // The input method's composition (SDL_TEXTEDITING): the text being composed and the
    // cursor in it; an empty text ends the composition.
    void TextEditing(std::string composition, int cursor);
    void KeyPressed(Key key);

    // The pointers that are down (and those released this frame, phase Ended), in press order.
    const std::vector<Touch>& Touches() const { return m_Touches; }
    size_t TouchCount() const { return m_Touches.size(); }
    // Whether the back key (Escape) went down this frame.
    bool BackPressed() const { return m_BackPressed; }
    // The other keys that went down this frame and that no selected text field took (a field
    // takes its editing keys; Tab, Up and Down always pass it by), in order.
    const std::vector<Key>& KeysPressed() const { return m_Keys; }
    bool WasPressed(Key key) const;

    // Where the selected text field's caret is (viewport pixels, Y up), so the input method
    // opens its candidate window there; set by the field while it is selected.
    void SetTextInputRect(const Rect& rect) { m_TextInputRect = rect; }
    const Rect& TextInputRect() const { return m_TextInputRect; }
    // The last known position of a pointer (the mouse moves without a press).
    Vec2 PointerPosition(int id = kMousePointerId) const;
    // Whether a raycast-target widget is under the pointer (or under this screen point).
    bool IsPointerOverWidget(int id = kMousePointerId) const;
    Object* WidgetUnderPointer(int id = kMousePointerId) const;
    bool IsPointerDown(int id) const { return m_Pointers.contains(id) && m_Pointers.at(id).Down; }

    // The object that receives typed text (the last pressed one with a text receiver).
    Object* Selected() const { return m_Selected.Get(); }
    void Select(Object* object);

    // How far a pointer moves before a drag begins (pixels).
    float DragThreshold = 10;

    // Runs the queued events; called by the scene's frame.
    void Dispatch();

private:
    enum class EventKind { Down, Move, Up, Wheel, Text, Key, Editing };
    struct RawEvent {
        EventKind Kind = EventKind::Move;
        int Id = 0;
        Vec2 Position;
        Vec2 Delta;
        std::string Text;
        Key KeyCode = Key::Back;
    };
    struct Pointer {
        bool Down = false;
        Vec2 Position;
        Vec2 PressPosition;
        Handle<Object> Pressed;
        Handle<Object> ClickTarget;
        Handle<Object> DragTarget;
        Handle<Object> Hovered;
        bool Dragging = false;
        bool EligibleForClick = false;
        // The movement within the last frame in which the pointer moved, and that frame.
        Vec2 FrameDelta;
        uint64_t MoveFrame = 0;
    };

    void Queue(EventKind kind, int id, Vec2 position, Vec2 delta = {}, std::string text = {},
               Key key = Key::Back);
    void Down(int id, Vec2 position);
    void Move(int id, Vec2 position);
    void Up(int id, Vec2 position);
    void UpdateHover(int id, Pointer& pointer, Object* hit, const PointerEvent& event);
    PointerEvent MakeEvent(int id, const Pointer& pointer, Vec2 delta, Object* hit) const;
    void UpdateTouch(int id, Vec2 position, Vec2 delta, TouchPhase phase);

    Scene& m_Scene;
    std::vector<RawEvent> m_Queue;
    std::map<int, Pointer> m_Pointers;
    std::vector<Touch> m_Touches;
    Handle<Object> m_Selected;
    bool m_BackPressed = false;
    std::vector<Key> m_Keys;
    Rect m_TextInputRect;
    uint64_t m_Frame = 0;
};

// The nearest object from `from` upwards with a component of this capability, or null.
Object* FindReceiver(Object* from, uint32_t capability);

} // namespace engine

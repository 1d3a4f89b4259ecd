/*
 * Turns raw pointer, wheel, text and key events into calls on scene components. The public entry
 * points only append to a queue; Dispatch clears the last frame's results and replays the queue in
 * order. Pointer events update a record per pointer id, raycast, walk up from the hit with
 * FindReceiver and call components through Send. What a press finds (pressed object, click target,
 * drag target) stays in that record as handles, and later moves and the release are sent to those
 * objects. Text and editing keys skip the raycast and go to the selected object.
 */
#include "engine/input/Input.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {
// Both lookups below scan this table, so a Key without a row here gets an empty name and cannot be
// found by name.
constexpr std::pair<Key, const char*> kKeyNames[] = {
    {Key::Backspace, "backspace"},
    {Key::Delete, "delete"},
    {Key::Return, "return"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Home, "home"},
    {Key::End, "end"},
    {Key::Back, "back"},
    {Key::Paste, "ctrl+v"},
    {Key::Copy, "ctrl+c"},
    {Key::Cut, "ctrl+x"},
    {Key::SelectAll, "ctrl+a"},
    {Key::Tab, "tab"},
    {Key::BackTab, "shift+tab"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Space, "space"},
    {Key::Digit1, "1"},
    {Key::Digit2, "2"},
    {Key::Digit3, "3"},
    {Key::Digit4, "4"},
    {Key::Digit5, "5"},
    {Key::Digit6, "6"},
    {Key::Digit7, "7"},
    {Key::Digit8, "8"},
    {Key::Digit9, "9"},
};
} // namespace

const char* KeyName(Key key) {
    for (const auto& [k, name] : kKeyNames)
        if (k == key)
            return name;
    return "";
}

bool KeyFromName(std::string_view name, Key& key) {
    for (const auto& [k, known] : kKeyNames)
        if (name == known) {
            key = k;
            return true;
        }
    return false;
}

// A mask of several flags matches an object that has at least one of them, so the nearest such
// object wins whichever flag it has. The search starts at from itself, and a null from gives null.
Object* FindReceiver(Object* from, uint32_t capability) {
    for (Object* o = from; o; o = o->Parent())
        if (o->Capabilities() & capability)
            return o;
    return nullptr;
}

namespace {
// Calls every enabled receiver of one kind on an object. Receivers may destroy or disable
// things; the object itself stays alive until the end of the frame.
template <class Receiver, class Call> void Send(Object* object, uint32_t capability, Call call) {
    if (!object || !object->ActiveInHierarchy())
        return;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        // The state is tested just before each call, so a component that an earlier receiver
        // disabled is skipped. The capability bit has to mean that the component derives from
        // Receiver, as the cast result is used without a null test.
        if ((c->Capabilities() & capability) && c->IsActiveAndEnabled() && !c->IsDestroying())
            call(*dynamic_cast<Receiver*>(c));
    }
}
} // namespace

void Input::Queue(EventKind kind, int id, Vec2 position, Vec2 delta, std::string text, Key key) {
    RawEvent event;
    event.Kind = kind;
    event.Id = id;
    event.Position = position;
    event.Delta = delta;
    event.Text = std::move(text);
    event.KeyCode = key;
    m_Queue.push_back(std::move(event));
}

void Input::PointerDown(int id, Vec2 position) {
    Queue(EventKind::Down, id, position);
}
void Input::PointerMove(int id, Vec2 position) {
    Queue(EventKind::Move, id, position);
}
void Input::PointerUp(int id, Vec2 position) {
    Queue(EventKind::Up, id, position);
}
void Input::Wheel(Vec2 position, Vec2 delta) {
    Queue(EventKind::Wheel, kMousePointerId, position, delta);
}
void Input::TextTyped(std::string utf8) {
    Queue(EventKind::Text, 0, {}, {}, std::move(utf8));
}
void Input::TextEditing(std::string composition, int cursor) {
    Queue(EventKind::Editing, cursor, {}, {}, std::move(composition));
}
void Input::KeyPressed(Key key) {
    Queue(EventKind::Key, 0, {}, {}, {}, key);
}

bool Input::WasPressed(Key key) const {
    return std::find(m_Keys.begin(), m_Keys.end(), key) != m_Keys.end();
}

Vec2 Input::PointerPosition(int id) const {
    auto it = m_Pointers.find(id);
    return it == m_Pointers.end() ? Vec2{} : it->second.Position;
}

Object* Input::WidgetUnderPointer(int id) const {
    auto it = m_Pointers.find(id);
    if (it == m_Pointers.end())
        return nullptr;
    return m_Scene.Raycast(it->second.Position);
}

bool Input::IsPointerOverWidget(int id) const {
    return WidgetUnderPointer(id) != nullptr;
}

void Input::Select(Object* object) {
    Object* previous = m_Selected.Get();
    if (previous == object)
        return;
    // The new selection is stored before either call, so a receiver that asks Selected() already
    // sees it; the old object hears of its loss first.
    m_Selected = object;
    Send<TextInputReceiver>(previous, CapTextInput, [](TextInputReceiver& r) { r.OnDeselect(); });
    Send<TextInputReceiver>(object, CapTextInput, [](TextInputReceiver& r) { r.OnSelect(); });
}

void Input::UpdateTouch(int id, Vec2 position, Vec2 delta, TouchPhase phase) {
    auto it =
        std::find_if(m_Touches.begin(), m_Touches.end(), [&](const Touch& t) { return t.FingerId == id; });
    if (it == m_Touches.end()) {
        m_Touches.push_back({id, position, delta, phase});
        return;
    }
    it->Position = position;
    it->Delta = delta;
    it->Phase = phase;
}

PointerEvent Input::MakeEvent(int id, const Pointer& pointer, Vec2 delta, Object* hit) const {
    PointerEvent event;
    event.PointerId = id;
    event.Position = pointer.Position;
    event.Delta = delta;
    event.PressPosition = pointer.PressPosition;
    event.Hit = hit;
    event.Pressed = pointer.Pressed.Get();
    event.Dragging = pointer.Dragging;
    return event;
}

void Input::Dispatch() {
    // Counting starts at 1 for the first dispatch, which leaves 0 in MoveFrame free to mean that
    // the pointer has not moved since its press.
    ++m_Frame;
    m_BackPressed = false;
    m_Keys.clear();
    // Touches released last frame leave the list; the others stand still until they move.
    std::erase_if(m_Touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended; });
    for (Touch& t : m_Touches) {
        t.Phase = TouchPhase::Stationary;
        t.Delta = {};
    }
    // Events that receivers queue during the loop land in the emptied m_Queue and wait for the
    // next dispatch, and they cannot invalidate this iteration.
    auto queue = std::move(m_Queue);
    m_Queue.clear();
    for (const RawEvent& event : queue) {
        switch (event.Kind) {
        case EventKind::Down:
            Down(event.Id, event.Position);
            break;
        case EventKind::Move:
            Move(event.Id, event.Position);
            break;
        case EventKind::Up:
            Up(event.Id, event.Position);
            break;
        case EventKind::Wheel: {
            Pointer& pointer = m_Pointers[kMousePointerId];
            pointer.Position = event.Position;
            Object* hit = m_Scene.Raycast(event.Position);
            PointerEvent e = MakeEvent(kMousePointerId, pointer, {}, hit);
            e.ScrollDelta = event.Delta;
            Send<ScrollReceiver>(FindReceiver(hit, CapScroll), CapScroll,
                                 [&](ScrollReceiver& r) { r.OnScroll(e); });
            break;
        }
        case EventKind::Text:
            Send<TextInputReceiver>(m_Selected.Get(), CapTextInput,
                                    [&](TextInputReceiver& r) { r.OnTextInput(event.Text); });
            break;
        case EventKind::Editing:
            Send<TextInputReceiver>(m_Selected.Get(), CapTextInput,
                                    [&](TextInputReceiver& r) { r.OnTextEditing(event.Text, event.Id); });
            break;
        case EventKind::Key: {
            const Key key = event.KeyCode;
            if (key == Key::Back) {
                m_BackPressed = true;
                break;
            }
            Object* field = m_Selected.Get();
            const bool passesFields =
                key == Key::Tab || key == Key::BackTab || key == Key::Up || key == Key::Down;
            // An active selected object uses up the key even when none of its receivers is
            // enabled; an inactive one lets it through to m_Keys.
            if (field && field->ActiveInHierarchy() && !passesFields)
                Send<TextInputReceiver>(field, CapTextInput, [&](TextInputReceiver& r) { r.OnKey(key); });
            else
                m_Keys.push_back(key);
            break;
        }
        }
    }
}

// Enter and exit share one target, so moving between children of the same receiver sends nothing.
// A null hit gives a null target and thus at most an exit.
void Input::UpdateHover(int id, Pointer& pointer, Object* hit, const PointerEvent& event) {
    Object* target = FindReceiver(hit, CapPointerEnter | CapPointerExit);
    Object* previous = pointer.Hovered.Get();
    if (target == previous)
        return;
    (void)id;
    pointer.Hovered = target;
    Send<PointerExitReceiver>(previous, CapPointerExit,
                              [&](PointerExitReceiver& r) { r.OnPointerExit(event); });
    Send<PointerEnterReceiver>(target, CapPointerEnter,
                               [&](PointerEnterReceiver& r) { r.OnPointerEnter(event); });
}

void Input::Down(int id, Vec2 position) {
    Pointer& pointer = m_Pointers[id];
    // A second press without a release first finishes the old one at its last position, so its
    // receivers still get their up and, if dragging, their drag end.
    if (pointer.Down)
        Up(id, pointer.Position); // a lost release
    Vec2 delta = position - pointer.Position;
    // Hovered survives the reset so that UpdateHover can still send the exit to the old widget.
    // Clearing MoveFrame keeps movement of an earlier press out of this release's delta.
    pointer = Pointer{true, position, position, {}, {}, {}, pointer.Hovered, false, true, {}, 0};
    UpdateTouch(id, position, {}, TouchPhase::Began);
    Object* hit = m_Scene.Raycast(position);
    PointerEvent event = MakeEvent(id, pointer, delta, hit);
    UpdateHover(id, pointer, hit, event);

    Object* pressed = FindReceiver(hit, CapPointerDown);
    Object* clickTarget = FindReceiver(hit, CapPointerClick);
    // A widget that takes clicks but no presses still counts as pressed, though only a real down
    // receiver gets OnPointerDown.
    pointer.Pressed = pressed ? pressed : clickTarget;
    pointer.ClickTarget = clickTarget;
    event.Pressed = pointer.Pressed.Get();
    Send<PointerDownReceiver>(pressed, CapPointerDown,
                              [&](PointerDownReceiver& r) { r.OnPointerDown(event); });

    Object* dragTarget = FindReceiver(hit, CapDrag | CapBeginDrag | CapEndDrag);
    pointer.DragTarget = dragTarget;
    Send<InitializeDragReceiver>(dragTarget, CapInitializeDrag,
                                 [&](InitializeDragReceiver& r) { r.OnInitializeDrag(event); });

    Select(FindReceiver(hit, CapTextInput));
}

void Input::Move(int id, Vec2 position) {
    Pointer& pointer = m_Pointers[id];
    Vec2 delta = position - pointer.Position;
    pointer.Position = position;
    if (!pointer.Down) {
        if (id == kMousePointerId) {
            Object* hit = m_Scene.Raycast(position);
            UpdateHover(id, pointer, hit, MakeEvent(id, pointer, delta, hit));
        }
        return;
    }
    // A repeat of the same position is dropped before it can mark the touch as Moved or reset
    // FrameDelta in a new frame, which would wipe out the movement a release still needs.
    if (delta.X == 0 && delta.Y == 0)
        return;
    UpdateTouch(id, position, delta, TouchPhase::Moved);
    if (pointer.MoveFrame != m_Frame) {
        pointer.MoveFrame = m_Frame;
        pointer.FrameDelta = {};
    }
    // Steps within one frame add up: moves of 3 and 4 pixels to the right give a FrameDelta of 7,
    // while each event still carries its own step.
    pointer.FrameDelta += delta;
    Object* hit = m_Scene.Raycast(position);
    PointerEvent event = MakeEvent(id, pointer, delta, hit);
    UpdateHover(id, pointer, hit, event);
    Send<PointerMoveReceiver>(pointer.Pressed.Get(), CapPointerMove,
                              [&](PointerMoveReceiver& r) { r.OnPointerMove(event); });

    Object* dragTarget = pointer.DragTarget.Get();
    // The distance is taken from the press point: at the default threshold of 10, moves of 6 and 4
    // pixels in one direction start the drag on the second. The click is then lost even if the
    // pointer returns. Without a drag target, distance does not cancel the click.
    if (dragTarget && !pointer.Dragging && Distance(position, pointer.PressPosition) >= DragThreshold) {
        pointer.Dragging = true;
        pointer.EligibleForClick = false;
        event.Dragging = true;
        Send<BeginDragReceiver>(dragTarget, CapBeginDrag,
                                [&](BeginDragReceiver& r) { r.OnBeginDrag(event); });
        // The pressed widget lets go when a drag elsewhere takes the pointer.
        Object* pressed = pointer.Pressed.Get();
        if (pressed && pressed != dragTarget) {
            Send<PointerUpReceiver>(pressed, CapPointerUp,
                                    [&](PointerUpReceiver& r) { r.OnPointerUp(event); });
            pointer.Pressed = nullptr;
            pointer.ClickTarget = nullptr;
        }
    }
    if (pointer.Dragging)
        Send<DragReceiver>(pointer.DragTarget.Get(), CapDrag, [&](DragReceiver& r) { r.OnDrag(event); });
}

void Input::Up(int id, Vec2 position) {
    Pointer& pointer = m_Pointers[id];
    if (!pointer.Down)
        return;
    // A release at a new position counts as a move first, which may still start a drag and cancel
    // the click.
    if (!(position == pointer.Position))
        Move(id, position);
    Pointer& p = m_Pointers[id];
    p.Down = false;
    UpdateTouch(id, position, {}, TouchPhase::Ended);
    Object* hit = m_Scene.Raycast(position);
    // A release right after a move ends a flick: the end carries that last frame's movement.
    const bool movedJustNow = p.MoveFrame != 0 && m_Frame - p.MoveFrame <= 1;
    // For a last move in frame 41, a release in frame 41 or 42 carries FrameDelta and one in frame
    // 43 carries zero.
    PointerEvent event = MakeEvent(id, p, movedJustNow ? p.FrameDelta : Vec2{}, hit);
    Object* pressed = p.Pressed.Get();
    Send<PointerUpReceiver>(pressed, CapPointerUp, [&](PointerUpReceiver& r) { r.OnPointerUp(event); });
    Object* clickTarget = p.ClickTarget.Get();
    // The click receivers are compared, not the hit widgets, so a press on one child of a button
    // and a release on another still click.
    if (p.EligibleForClick && clickTarget && clickTarget == FindReceiver(hit, CapPointerClick))
        Send<PointerClickReceiver>(clickTarget, CapPointerClick,
                                   [&](PointerClickReceiver& r) { r.OnPointerClick(event); });
    if (p.Dragging)
        Send<EndDragReceiver>(p.DragTarget.Get(), CapEndDrag,
                              [&](EndDragReceiver& r) { r.OnEndDrag(event); });
    p.Pressed = nullptr;
    p.ClickTarget = nullptr;
    p.DragTarget = nullptr;
    p.Dragging = false;
    // A lifted finger hovers over nothing, so its hovered widget gets the exit; the mouse is still
    // there and keeps its hover.
    if (id != kMousePointerId) {
        UpdateHover(id, p, nullptr, event);
    }
}

} // namespace engine

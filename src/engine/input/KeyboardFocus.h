// KeyboardFocus: which control the keys act on, for keyboard play (and, later, for reading the
// focused control out loud). The focusable controls are the active, interactable buttons and
// the text fields under the scope's objects (the top screen, and what shows beneath it), in
// tree order. Tab and Down go to the next one (scrolled into view in a list), Shift+Tab and Up to the
// previous one (both wrap around), Return and Space press the focused one; a text field that gains the focus
// is selected, so typing goes there. The component draws a ring around the focused control, shown once the
// keys have moved the focus and hidden again by a touch or a click; put it on an object above the interface
// (the last child of the canvas) that fills its parent.
#pragma once

#include "engine/core/Callback.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace engine {

class KeyboardFocus : public Graphic {
public:
    KeyboardFocus() { RaycastTarget = false; }
    KeyboardFocus(const KeyboardFocus& other) : Graphic(other), RingWidth(other.RingWidth) {}

    // The objects whose controls the keys move over, first to last; empty: nothing to focus.
    std::function<std::vector<Object*>()> Scope;
    // Called with the control that gained the focus (null when the focus was lost).
    Callback<void(Object*)> OnFocusChanged;
    // The ring's thickness in the units of this object.
    float RingWidth = 8;

    Object* Focused() const { return m_Focused.Get(); }
    bool RingShown() const { return m_RingShown && Focused(); }
    void SetFocus(Object* control);
    // Moves by `step` places (1 the next, -1 the previous) among the focusable controls.
    void MoveFocus(int step);
    // Presses the focused control as a tap would; false when nothing is focused.
    bool PressFocused();
    // Acts on a navigation key (Tab, Shift+Tab, Up, Down, Return, Space); false for other keys.
    bool HandleKey(Key key);
    std::vector<Object*> Focusables() const;
    static bool IsFocusable(const Object& object);

    void OnDraw(DrawContext& context) override;
    void Describe(Description& out) const override;

protected:
    void Update() override;

private:
    Handle<Object> m_Focused;
    bool m_HadFocus = false;
    bool m_RingShown = false;
};

} // namespace engine

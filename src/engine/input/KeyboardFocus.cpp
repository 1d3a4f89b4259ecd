/*
 * Moves a focus over the buttons and text fields under Scope's objects and presses the focused
 * one. HandleKey maps keys to MoveFocus and PressFocused; the list of controls is rebuilt from the
 * tree on each use, and only the focused object is remembered, as a handle. MoveFocus changes the
 * focus through SetFocus, which also moves the text selection in Input and raises OnFocusChanged.
 * Update drops a focus whose control is no longer in the list, and OnDraw outlines the focused one
 * while the ring is shown.
 */
#include "engine/input/KeyboardFocus.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/text/InputField.h"
#include "engine/widgets/Button.h"

#include <algorithm>

namespace engine {
namespace {

// Parents come before their children and siblings keep their order, which is the order Tab
// follows. An inactive object hides its whole subtree.
void Collect(Object& object, std::vector<Object*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    if (KeyboardFocus::IsFocusable(object))
        out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Collect(*object.Child(i), out);
}

} // namespace

bool KeyboardFocus::IsFocusable(const Object& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroying())
        return false;
    // A button decides alone: if it is disabled or not interactable, a text field on the same
    // object does not make it focusable.
    if (const Button* button = object.GetComponent<Button>())
        return button->IsActiveAndEnabled() && button->Interactable();
    if (const InputField* field = object.GetComponent<InputField>())
        return field->IsActiveAndEnabled();
    return false;
}

std::vector<Object*> KeyboardFocus::Focusables() const {
    std::vector<Object*> controls;
    if (Scope)
        for (Object* root : Scope())
            if (root)
                Collect(*root, controls);
    return controls;
}

void KeyboardFocus::SetFocus(Object* control) {
    if (control == m_Focused.Get())
        return;
    m_Focused = control;
    m_HadFocus = control != nullptr;
    // Typing goes to a focused text field, and leaves one that lost the focus.
    if (Scene* scene = GetScene()) {
        Input& input = scene->GetInput();
        const bool field = control && control->GetComponent<InputField>();
        if (field)
            input.Select(control);
        else if (input.Selected() && input.Selected()->GetComponent<InputField>())
            input.Select(nullptr);
    }
    OnFocusChanged(control);
}

void KeyboardFocus::MoveFocus(int step) {
    const std::vector<Object*> controls = Focusables();
    if (controls.empty()) {
        SetFocus(nullptr);
        return;
    }
    const auto at = std::find(controls.begin(), controls.end(), m_Focused.Get());
    const int count = static_cast<int>(controls.size());
    int index;
    // With no focus in the list, forward starts at the first control and backward at the last.
    // Otherwise the double remainder keeps the index in range for negative steps: from index 0 of
    // 3 with step -1, -1 % 3 is -1, and adding 3 gives 2, the last one.
    if (at == controls.end())
        index = step >= 0 ? 0 : count - 1;
    else
        index = ((static_cast<int>(at - controls.begin()) + step) % count + count) % count;
    Object* control = controls[static_cast<size_t>(index)];
    SetFocus(control);
    // A control in a list comes into view, through every list it is in.
    for (Object* o = control->Parent(); o; o = o->Parent())
        if (ScrollRect* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            scroll->ScrollIntoView(*control);
}

bool KeyboardFocus::PressFocused() {
    Object* control = m_Focused.Get();
    if (!control || !IsFocusable(*control))
        return false;
    if (Button* button = control->GetComponent<Button>()) {
        button->Press();
        return true;
    }
    // SetFocus does nothing for a control that already has the focus, so a field that lost the
    // selection to a click elsewhere is selected again here.
    if (Scene* scene = GetScene())
        scene->GetInput().Select(control);
    return true;
}

bool KeyboardFocus::HandleKey(Key key) {
    switch (key) {
    case Key::Tab:
    case Key::Down:
        MoveFocus(1);
        m_RingShown = true;
        return true;
    case Key::BackTab:
    case Key::Up:
        MoveFocus(-1);
        m_RingShown = true;
        return true;
    case Key::Return:
    case Key::Space:
        m_RingShown = m_RingShown || Focused();
        return PressFocused();
    default:
        return false;
    }
}

void KeyboardFocus::Update() {
    Scene* scene = GetScene();
    if (!scene)
        return;
    // A touch or a click means the player is not on the keys: the ring goes.
    for (const Touch& touch : scene->GetInput().Touches())
        if (touch.Phase == TouchPhase::Began)
            m_RingShown = false;
    // A control that went away (hidden, closed screen) loses the focus.
    if (Object* control = m_Focused.Get()) {
        const std::vector<Object*> controls = Focusables();
        if (std::find(controls.begin(), controls.end(), control) == controls.end())
            SetFocus(nullptr);
    } else if (m_HadFocus) {
        // SetFocus(nullptr) would return early, as the handle already reads null, so the loss is
        // reported from here, once.
        m_HadFocus = false; // destroyed with its screen
        OnFocusChanged(nullptr);
    }
    // Above every screen, whatever opened since.
    if (Object* parent = GetObject().Parent(); parent && parent->LastChild() != &GetObject())
        GetObject().SetAsLastSibling();
}

void KeyboardFocus::OnDraw(DrawContext& context) {
    Object* control = m_Focused.Get();
    if (!m_RingShown || !control)
        return;
    // The control's screen rectangle in this object's space, grown by the ring.
    const Affine2 toLocal = Transform().WorldMatrix().Inverse();
    Rect rect = control->Transform().ScreenRect();
    const Vec2 low = toLocal.Apply({rect.X, rect.Y});
    const Vec2 high = toLocal.Apply({rect.X + rect.Width, rect.Y + rect.Height});
    const float w = RingWidth;
    const float x0 = std::min(low.X, high.X) - w, y0 = std::min(low.Y, high.Y) - w;
    const float x1 = std::max(low.X, high.X) + w, y1 = std::max(low.Y, high.Y) + w;
    const Color color = DrawColor();
    // The side bars leave out the corners, which the two horizontal bars cover, so a translucent
    // color is not laid twice: for a 100 by 40 control and a width of 8, the horizontal bars are
    // 116 by 8 and the sides 8 by 40.
    context.AddRect({x0, y0, x1 - x0, w}, color);
    context.AddRect({x0, y1 - w, x1 - x0, w}, color);
    context.AddRect({x0, y0 + w, w, y1 - y0 - 2 * w}, color);
    context.AddRect({x1 - w, y0 + w, w, y1 - y0 - 2 * w}, color);
}

void KeyboardFocus::Describe(Description& out) const {
    if (const Object* control = m_Focused.Get())
        out.emplace_back("focus", control->Name());
    out.emplace_back("ring", RingShown() ? "shown" : "hidden");
}

} // namespace engine

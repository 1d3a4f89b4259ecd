// Keyboard focus over a small screen: Tab and the arrows walk the controls in tree order and
// wrap, skipping hidden and disabled ones; Return and Space press the focused one; a focused
// text field takes the typing and lets Tab pass on; a touch hides the ring.
#include "engine/input/KeyboardFocus.h"

#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/text/InputField.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// Each test gets this small tree: Name (a text field), Confirm, and a Panel holding Hidden,
// Disabled and Like. The walk the tests expect is therefore Name, Confirm, Like. OnClick handlers
// write the button's name into pressed, so a test can tell which button was pressed and in what
// order.
struct KeyboardFocusTest : ::testing::Test {
    Scene scene{{400, 400}};
    Object* screen = nullptr;
    KeyboardFocus* focus = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> pressed;

    // The click handler keeps the pointer, not a copy of the text, so name must outlive the
    // button; the string literals passed here do. It also means that a later SetName on the object
    // does not change what is pushed.
    Object& AddButton(Object& parent, const char* name, float y) {
        Object& object = parent.AddChild(name);
        object.Transform().AnchoredPosition = {0, y};
        object.Transform().SizeDelta = {200, 40};
        object.AddComponent<Image>();
        object.AddComponent<Button>().OnClick = [this, name] { pressed.push_back(name); };
        return object;
    }
    void SetUp() override {
        screen = &scene.Root().AddChild("Screen");
        screen->Transform().SetStretch();
        Object& name = screen->AddChild("Name");
        name.Transform().AnchoredPosition = {0, 120};
        name.Transform().SizeDelta = {200, 40};
        name.AddComponent<Image>();
        field = &name.AddComponent<InputField>();
        field->TextComponent = &name.AddChild("Text").AddComponent<Text>();
        AddButton(*screen, "Confirm", 60);
        Object& panel = screen->AddChild("Panel");
        // Hidden and Disabled stand between Confirm and Like in tree order, so a walk that failed
        // to skip either would stop there before reaching Like.
        AddButton(panel, "Hidden", 0).SetActive(false);
        AddButton(panel, "Disabled", -20).GetComponent<Button>()->SetInteractable(false);
        AddButton(panel, "Like", -60);
        Object& ring = scene.Root().AddChild("KeyboardFocus");
        ring.Transform().SetStretch();
        focus = &ring.AddComponent<KeyboardFocus>();
        // The scope holds the Screen subtree alone. The ring's own object is a sibling of Screen
        // under the root and so stays out of the walk.
        focus->Scope = [this] { return std::vector<Object*>{screen}; };
        scene.Frame(1 / 60.f);
    }
    std::string Focused() const { return focus->Focused() ? focus->Focused()->Name() : "-"; }
    // Follows the order of a running frame: the scene sees the key first, so a focused text field
    // can act on it, and then the keys that KeysPressed() reports after the frame go to the focus.
    void Press(engine::Key key) {
        scene.GetInput().KeyPressed(key);
        scene.Frame(1 / 60.f);
        for (engine::Key k : scene.GetInput().KeysPressed())
            focus->HandleKey(k);
    }
};

TEST_F(KeyboardFocusTest, TabAndArrowsWalkTheControlsInTreeOrderAndWrap) {
    std::vector<std::string> seen;
    focus->OnFocusChanged = [&](Object* control) { seen.push_back(control ? control->Name() : "-"); };
    EXPECT_FALSE(focus->RingShown());
    for (engine::Key key : {Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::BackTab, Key::Up, Key::Down})
        Press(key);
    // Name, Confirm, Like, then round to Name; back to Like, Confirm; on to Like.
    EXPECT_EQ(seen, (std::vector<std::string>{"Name", "Confirm", "Like", "Name", "Like", "Confirm", "Like"}));
    EXPECT_TRUE(focus->RingShown());
    // The walk ended on Like, so Return presses Like; BackTab steps back to Confirm, and Space
    // presses that.
    Press(Key::Return);
    Press(Key::BackTab);
    Press(Key::Space);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Like", "Confirm"}));

    // A control that goes away loses the focus; a touch hides the ring.
    screen->Find("Confirm")->SetActive(false);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(Focused(), "-");
    // Focus is set again first, so that the ring is showing and the touch below has something to
    // hide.
    Press(Key::Tab);
    EXPECT_TRUE(focus->RingShown());
    scene.GetInput().PointerDown(0, {390, 390});
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(focus->RingShown());
}

TEST_F(KeyboardFocusTest, AFocusedFieldTakesTheTypingAndTabPassesItOn) {
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "Name");
    EXPECT_TRUE(field->IsFocused());
    // The text is only queued here; the frame inside the next Press delivers it to the field
    // together with the Space key.
    scene.GetInput().TextTyped("Mia");
    Press(Key::Space); // a field's key: no press
    // The caret stands at 3 after "Mia", and Left takes it to 2. If the focus took Left as a step,
    // the caret would stay and the focus would leave the field.
    Press(Key::Left);
    EXPECT_EQ(field->GetText(), "Mia");
    EXPECT_EQ(field->CaretPosition(), 2) << "the caret keys stay the field's";
    EXPECT_TRUE(pressed.empty());
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Confirm");
    EXPECT_FALSE(field->IsFocused()) << "the typing leaves with the focus";
    // Return goes to Confirm now, which shows that the field no longer holds the keys.
    Press(Key::Return);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Confirm"}));
}

TEST_F(KeyboardFocusTest, AControlFurtherDownAListScrollsIntoView) {
    // A list 100 high with six buttons of 40 one under the other: the last ones start hidden.
    Object& list = screen->AddChild("List");
    list.Transform().AnchoredPosition = {0, -150};
    list.Transform().SizeDelta = {200, 100};
    list.AddComponent<Image>();
    list.AddComponent<RectMask>();
    Object& content = list.AddChild("Content");
    RectTransform& t = content.Transform();
    // Content hangs from the list's top edge and spans its width. Its height of 240 is six rows of
    // 40, so 140 of it lies outside the 100 high view.
    t.AnchorMin = {0, 1};
    t.AnchorMax = {1, 1};
    t.Pivot = {0.5f, 1};
    t.SizeDelta = {0, 240};
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.Content = &content;
    for (int i = 0; i < 6; ++i) {
        Object& row = AddButton(content, "Row", 0);
        RectTransform& r = row.Transform();
        r.AnchorMin = r.AnchorMax = {0.5f, 1};
        r.Pivot = {0.5f, 1};
        // Offsets run down from the content's top: Row5 begins at -200 and ends at -240, the
        // content's lower edge.
        r.AnchoredPosition = {0, -40.f * float(i)};
        row.SetName("Row" + std::to_string(i));
    }
    scene.Frame(1 / 60.f);
    // List was added to Screen after Panel, so Like is the last control before the rows. Six Tabs
    // from there land on Row0 to Row5 in turn.
    focus->SetFocus(screen->Find("Panel/Like"));
    for (int i = 0; i < 6; ++i)
        Press(Key::Tab);
    ASSERT_EQ(Focused(), "Row5");
    // Both rectangles are in screen space, so they can be compared directly; half a unit is
    // allowed for rounding.
    const Rect view = list.Transform().ScreenRect();
    const Rect row = focus->Focused()->Transform().ScreenRect();
    EXPECT_GE(row.Y, view.Y - 0.5f);
    EXPECT_LE(row.Y + row.Height, view.Y + view.Height + 0.5f);
    // Position 0 is the lower end of the scroll range. Row5 ends exactly where the content ends,
    // so bringing it fully into view means scrolling the whole 140.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-3) << "the list's end, no further";
}

} // namespace
} // namespace engine

// The text field through the engine's input: selecting by a press, typing, the caret keys,
// the character limit, a Chinese composition in progress and its commit, and Return.
#include "engine/text/InputField.h"

#include "engine/scene/Scene.h"
#include "engine/text/Graphemes.h"
#include "engine/widgets/Image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Drives one InputField through the input of a 600 by 400 scene and checks its value, its
// displayed text and its callbacks. SetUp builds the field with a label and a placeholder, then
// selects it, so every test begins with the field focused and empty. Type and Press each hand over
// one event and run one frame, so the checks after them see the state once that frame is done. The
// value and the label's text are checked separately because they differ while a composition is in
// progress.
struct InputFieldFixture : ::testing::Test {
    Scene scene{{600, 400}};
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> ended;
    std::vector<std::string> submitted;

    void SetUp() override {
        Object& object = scene.Root().AddChild("Name");
        object.Transform().SizeDelta = {500, 100};
        object.AddComponent<Image>();
        field = &object.AddComponent<InputField>();
        Object& label = object.AddChild("Text");
        // Anchors at the parent's two opposite corners with no extra size make the label as large
        // as the field, 500 wide, which the scrolling test depends on.
        label.Transform().AnchorMin = {0, 0};
        label.Transform().AnchorMax = {1, 1};
        label.Transform().SizeDelta = {0, 0};
        text = &label.AddComponent<Text>();
        text->SetAlignment(TextAnchor::MiddleLeft);
        Object& hint = object.AddChild("Placeholder");
        placeholder = &hint.AddComponent<Text>();
        placeholder->SetText("Your name");
        field->TextComponent = text;
        field->Placeholder = placeholder;
        // Both callbacks append rather than overwrite, so a test can tell how often each one fired
        // as well as with what value.
        field->OnEndEdit = [this](const std::string& value) { ended.push_back(value); };
        field->OnSubmit = [this](const std::string& value) { submitted.push_back(value); };
        scene.Frame(1 / 60.f);
        // A press on the field selects it.
        scene.GetInput().PointerDown(0, {300, 200});
        // The release comes at the same point, the middle of the scene, with no frame in between.
        scene.GetInput().PointerUp(0, {300, 200});
        scene.Frame(1 / 60.f);
    }
    void Type(const std::string& s) {
        scene.GetInput().TextTyped(s);
        scene.Frame(1 / 60.f);
    }
    void Press(Key key) {
        scene.GetInput().KeyPressed(key);
        scene.Frame(1 / 60.f);
    }
};

TEST_F(InputFieldFixture, TypingEditsAtTheCaret) {
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(placeholder->GetObject().ActiveSelf());
    Type("小明ab");
    EXPECT_EQ(field->GetText(), "小明ab");
    EXPECT_EQ(text->GetText(), "小明ab");
    EXPECT_FALSE(placeholder->GetObject().ActiveSelf());
    // The caret starts after "b"; two steps left put it between 明 and "a", so Backspace takes 明
    // and Delete then takes "a".
    Press(Key::Left);
    Press(Key::Left);
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "小ab");
    Press(Key::Delete);
    EXPECT_EQ(field->GetText(), "小b");
    Press(Key::Home);
    Type("<b>");
    EXPECT_EQ(field->GetText(), "<b>小b");
    EXPECT_EQ(text->LineCount(), 1u);
    // Three quads for the tag's characters and two for 小 and "b".
    EXPECT_EQ(text->Quads().size(), 5u) << "a field shows markup as typed";
    Type("\n");
    EXPECT_EQ(field->GetText(), "<b>小b") << "one line only";
}

TEST_F(InputFieldFixture, CharacterLimitCutsTypedAndPastedText) {
    field->CharacterLimit = 4;
    Type("abc");
    // Insert changes the value at once, without a frame. Three of the four places are taken, so
    // only 小 goes in.
    field->Insert("小明你好");
    EXPECT_EQ(field->GetText(), "abc小");
}

TEST_F(InputFieldFixture, CompositionShowsAtTheCaretUntilCommitted) {
    Type("我是");
    // Puts the caret between 我 and 是, so the composition has to appear inside the value and not at
    // its end.
    Press(Key::Left);
    scene.GetInput().TextEditing("ㄒㄧㄠˇ", 4);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(field->GetText(), "我是") << "the value waits for the commit";
    EXPECT_EQ(text->GetText(), "我ㄒㄧㄠˇ是");
    Press(Key::Backspace); // belongs to the input method while composing
    EXPECT_EQ(field->GetText(), "我是");
    // The commit arrives as an empty composition followed by ordinary typed text, both before the
    // same frame.
    scene.GetInput().TextEditing("", 0);
    Type("小");
    EXPECT_EQ(field->GetText(), "我小是");
    EXPECT_EQ(text->GetText(), "我小是");
    EXPECT_TRUE(field->Composition().empty());
}

TEST_F(InputFieldFixture, ALongValueScrollsToKeepTheCaretInView) {
    text->SetFontSize(40);
    // 27 full-width characters at size 40 need about 1080 units, more than twice the field's
    // width.
    Type("這是一個很長很長的名字，長到欄位放不下為止還要再長一點");
    const Rect rect = text->Transform().GetRect();
    const CharQuad& last = text->Quads().back();
    // Corners run clockwise from the upper left, so index 1 is the right edge of the last
    // character.
    EXPECT_LE(last.Corners()[1].X, rect.X + rect.Width + 0.01f) << "the end shows";
    EXPECT_LT(text->Quads().front().Corners()[0].X, rect.X) << "the start is scrolled out";
    Press(Key::Home);
    EXPECT_NEAR(text->Quads().front().Corners()[3].X, rect.X, 4) << "back at the start";
    EXPECT_EQ(text->ContentOffset(), Vec2{});
}

TEST_F(InputFieldFixture, ReturnEndsTheEditing) {
    Type("Amy");
    Press(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    // Comparing the whole list also fails if the callback fires twice.
    EXPECT_EQ(ended, (std::vector<std::string>{"Amy"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"Amy"})) << "Return submits";
    Type("x");
    EXPECT_EQ(field->GetText(), "Amy") << "an unselected field gets no text";
}

TEST_F(InputFieldFixture, TheLimitCountsCharactersAsSeenAndNeverSplitsOne) {
    // Twelve characters, whatever they are made of; the thirteenth does not go in, and one that
    // would be cut in half stays out whole.
    field->CharacterLimit = 4;
    Type("e\u0301\U0001F44D\U0001F3FD");                // é (e + mark), thumbs up with a skin tone: 2
    Type("\U0001F469\u200D\U0001F469\u200D\U0001F467"); // a family: 3
    Type("\U0001F1F9\U0001F1FC");                       // a flag: 4
    EXPECT_EQ(field->GetText(),
              "e\u0301\U0001F44D\U0001F3FD\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F1F9\U0001F1FC");
    Type("x");
    Type("\U0001F1EF\U0001F1F5");
    // These four characters are eleven code points, so a limit on code points would have cut the
    // text much earlier.
    EXPECT_EQ(CountGraphemes(field->GetText()), 4u) << "full: nothing more goes in";
    // The keys move over and erase whole characters.
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "e\u0301\U0001F44D\U0001F3FD\U0001F469\u200D\U0001F469\u200D\U0001F467");
    // Left passes the whole family, five code points, so Backspace removes the thumbs up together
    // with its skin tone.
    Press(Key::Left);
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "e\u0301\U0001F469\u200D\U0001F469\u200D\U0001F467");
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(field->GetText(), "\U0001F469\u200D\U0001F469\u200D\U0001F467");
    // A paste past the limit keeps what fits, in whole characters.
    field->SetText("");
    // "e" with its two marks counts once: a, b, e and c fill the four places and "d" stays out.
    field->Insert("abe\u0301\u0301cd");
    EXPECT_EQ(field->GetText(), "abe\u0301\u0301c");
}

TEST_F(InputFieldFixture, SelectAllCopyCutAndPaste) {
    Type("小明 Mia");
    Press(Key::SelectAll);
    EXPECT_EQ(field->SelectedText(), "小明 Mia");
    Press(Key::Copy);
    Press(Key::Right); // the selection collapses to its end
    EXPECT_EQ(field->SelectedText(), "");
    Press(Key::Paste);
    EXPECT_EQ(field->GetText(), "小明 Mia小明 Mia");
    Press(Key::SelectAll);
    // The clipboard now holds the doubled value, which the last paste below brings back; the
    // typing in between leaves it alone.
    Press(Key::Cut);
    EXPECT_EQ(field->GetText(), "");
    Type("Amy");
    Press(Key::SelectAll);
    Type("Bo"); // typing replaces the selection
    EXPECT_EQ(field->GetText(), "Bo");
    Press(Key::Paste);
    EXPECT_EQ(field->GetText(), "Bo小明 Mia小明 Mia") << "the cut text is on the clipboard";
    Press(Key::SelectAll);
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "");
}

TEST_F(InputFieldFixture, TheInputMethodWindowOpensAtTheCaret) {
    Type("Mia");
    // Kept as a copy, so the typing that follows cannot change it.
    const Rect at = scene.GetInput().TextInputRect();
    Type("Mia Mia");
    const Rect further = scene.GetInput().TextInputRect();
    // From here on "field" is the label's rectangle on the screen and hides the fixture's pointer
    // of that name.
    const Rect field = text->Transform().ScreenRect();
    EXPECT_GT(further.X, at.X) << "it follows the caret";
    EXPECT_GT(at.X, field.X);
    EXPECT_LT(further.X, field.X + field.Width);
    EXPECT_GT(at.Height, 10);
    // One unit of slack above and below lets the caret's rectangle reach slightly past the label.
    EXPECT_GE(at.Y, field.Y - 1);
    EXPECT_LE(at.Y + at.Height, field.Y + field.Height + 1);
}

} // namespace
} // namespace engine

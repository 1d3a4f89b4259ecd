/*
 * Drives a text popup by calling its answer handlers directly and counts how often each callback
 * runs. Show takes the text, the yes and no callbacks and three flags: whether an answer closes
 * the popup, whether the single button is shown in place of the yes button, and whether a
 * background tap closes it. An answer or a background tap drops the stored callbacks, so one Show
 * leads to at most one callback.
 */
#include "game/ui/screens/popup/UITextPopUp.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/ui/framework/UIController.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A text popup with its label and three buttons under a screen stack.
class UITextPopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIController::ResetStatus();
        engine::Object& root = m_Scene.Root().AddChild("TextPopup");
        m_Popup = &root.AddComponent<UITextPopUp>();
        m_Popup->uiType = UIType::PopUp;
        m_Popup->content = &root.AddChild("Content").AddComponent<engine::Text>();
        m_Popup->yesButton = &root.AddChild("Yes").AddComponent<engine::Button>();
        m_Popup->noButton = &root.AddChild("No").AddComponent<engine::Button>();
        m_Popup->OneButton = &root.AddChild("One").AddComponent<engine::Button>();
        // Starts closed, so finding it open later proves that Show activated the object.
        root.SetActive(false);
    }

    bool Open() const { return m_Popup->GetObject().ActiveSelf(); }
    static bool Shown(const engine::Handle<engine::Button>& b) { return b->GetObject().ActiveSelf(); }

    UIController m_Controller;
    engine::Scene m_Scene;
    UITextPopUp* m_Popup = nullptr;
    int m_Yes = 0;
    int m_No = 0;
};

TEST_F(UITextPopUpTest, AnAnswerClosesCallsItsCallbackOnceAndDropsBoth) {
    m_Popup->Show(
        "Sure?", [this] { ++m_Yes; }, [this] { ++m_No; }, true, false, true);
    EXPECT_TRUE(Open());
    EXPECT_EQ(m_Popup->content->GetText(), "Sure?");
    EXPECT_TRUE(Shown(m_Popup->yesButton));
    EXPECT_TRUE(Shown(m_Popup->noButton));
    EXPECT_FALSE(Shown(m_Popup->OneButton));
    m_Popup->YesActionFunc();
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_Yes, 1);
    EXPECT_EQ(m_No, 0);
    EXPECT_FALSE(m_Popup->yesAction);
    EXPECT_FALSE(m_Popup->noAction);
}

TEST_F(UITextPopUpTest, WithoutAutoCloseTheAnswerLeavesItOpenAndFurtherTapsDoNothing) {
    m_Popup->Show(
        "Sure?", [this] { ++m_Yes; }, [this] { ++m_No; }, false, false, true);
    m_Popup->NoActionFunc();
    // The first no has dropped both callbacks, so this second no and the yes after it find nothing
    // to call although the popup is still open.
    m_Popup->NoActionFunc();
    m_Popup->YesActionFunc();
    EXPECT_TRUE(Open());
    EXPECT_EQ(m_No, 1);
    EXPECT_EQ(m_Yes, 0);
}

TEST_F(UITextPopUpTest, TheBackgroundClosesOnlyWhenAllowedButAlwaysDropsTheCallbacks) {
    m_Popup->Show(
        "Sure?", [this] { ++m_Yes; }, nullptr, true, true, false);
    EXPECT_FALSE(Shown(m_Popup->yesButton));
    EXPECT_TRUE(Shown(m_Popup->OneButton));
    m_Popup->OnClickBackground();
    EXPECT_TRUE(Open());
    // The background tap left the popup open but dropped the yes callback: this answer still
    // closes it, by the auto-close flag, and m_Yes stays 0.
    m_Popup->YesActionFunc();
    EXPECT_EQ(m_Yes, 0);
    EXPECT_FALSE(Open());

    m_Popup->Show(
        "Again?", [this] { ++m_Yes; }, nullptr, true, false, true);
    m_Popup->OnClickBackground();
    EXPECT_FALSE(Open());
    // A no without a no callback just closes.
    m_Popup->Show(
        "Once more?", [this] { ++m_Yes; }, nullptr, true, false, true);
    m_Popup->NoActionFunc();
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_Yes, 0);
}

TEST_F(UITextPopUpTest, ACallbackThatReopensThePopupLosesItsNewCallbacksWhenItReturns) {
    m_Popup->Show(
        "First?",
        [this] {
            m_Popup->Show(
                "Second?", [this] { ++m_Yes; }, nullptr, true, false, true);
        },
        nullptr, true, false, true);
    // The popup closes before the callback runs, so the reopening by the inner Show lasts. The
    // callbacks are dropped after the callback returns, which takes the inner ones with them.
    m_Popup->YesActionFunc();
    EXPECT_TRUE(Open());
    EXPECT_EQ(m_Popup->content->GetText(), "Second?");
    EXPECT_FALSE(m_Popup->yesAction);
    m_Popup->YesActionFunc();
    EXPECT_EQ(m_Yes, 0);
}

} // namespace
} // namespace game

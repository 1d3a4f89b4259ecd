/*
 * Takes the onboarding screen through confirming a name and confirming an avatar, and checks the
 * story data, the phase and the screens asked for. The screen is put together by hand from the few
 * objects these steps touch. GameController gets a ShowScreen service that appends each tag to
 * m_Shown, so the switch to gameplay can be compared as a list.
 */
#include "game/ui/screens/home/UILoading.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "game/core/GameController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/framework/UIPageView.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The onboarding screen's steps over a story engine whose table has the greeting, with a game
// controller that records the switch to gameplay.
class UILoadingTest : public ::testing::Test {
protected:
    // The greeting row has to be in the content before the story is built from it. This relies on
    // m_Content being declared ahead of m_Story, since members are constructed in declaration
    // order.
    UILoadingTest() : m_Story(WithGreeting(m_Content)) {}

    static testing::StoryContent& WithGreeting(testing::StoryContent& content) {
        return content.Row("LocalizationText", "10018,歡迎{0}。,Welcome {0}.");
    }

    void SetUp() override {
        UIController::ResetStatus();
        GameController::ResetStatus();
        GameController::Services services;
        services.ShowScreen = [this](UITAG tag) { m_Shown.push_back(tag); };
        m_Game.SetServices(services);

        engine::Object& root = m_Scene.Root().AddChild("Loading");
        m_Screen = &root.AddComponent<UILoading>();
        engine::Object& input = root.AddChild("NameInput");
        engine::Object& inputText = input.AddChild("Text");
        inputText.AddComponent<engine::Text>();
        m_Input = &input.AddComponent<engine::InputField>();
        m_Input->TextComponent = inputText.GetComponent<engine::Text>();
        m_Screen->NameInput = m_Input;
        m_Screen->HelloWorld = &root.AddChild("HelloWorld").AddComponent<engine::Text>();
    }

    testing::StoryContent m_Content;
    testing::Story m_Story;
    UIController m_Controller;
    GameController m_Game;
    std::vector<UITAG> m_Shown;
    engine::Scene m_Scene;
    UILoading* m_Screen = nullptr;
    engine::InputField* m_Input = nullptr;
};

TEST_F(UILoadingTest, TheNameIsTakenAsShownAndASecondConfirmChangesNothing) {
    // The two leading spaces are kept, so the greeting has three spaces in a row: one from the
    // table text and two from the name.
    m_Input->SetText("  Ann");
    m_Screen->OnClickConfirmName();
    EXPECT_EQ(m_Story.Data().PlayerName, "  Ann");
    EXPECT_EQ(m_Screen->HelloWorld->GetText(), "Welcome   Ann.");
    EXPECT_EQ(m_Screen->CurrentPhase(), LoadingPhase::Phase2);

    // The screen is in Phase2 by now, so this confirm must leave both the stored name and the
    // greeting alone.
    m_Input->SetText("Bob");
    m_Screen->OnClickConfirmName();
    EXPECT_EQ(m_Story.Data().PlayerName, "  Ann");
    EXPECT_EQ(m_Screen->HelloWorld->GetText(), "Welcome   Ann.");
}

TEST_F(UILoadingTest, TheAvatarIsThePageNumberAndPlayBegins) {
    engine::Object& view = m_Screen->GetObject().AddChild("AvatarPageView");
    view.Transform().Pivot = {0, 1};
    view.Transform().SizeDelta = {720, 720};
    auto& pages = view.AddComponent<UIPageView>();
    pages.content = &view.AddChild("Content");
    engine::Object& prototype = view.AddChild("PageTemplate");
    pages.gridPrototype = &prototype;
    pages.SetMaxPage(UILoading::kAvatarCount);
    m_Screen->AvatarPageView = &pages;

    // Pages count from 0 and stored avatars from 1, so page 11 becomes avatar 12 and page 0
    // becomes avatar 1.
    pages.MoveToPage(11);
    m_Screen->OnClickConfirmAvatar();
    EXPECT_EQ(m_Story.Data().PlayerAvatarIndex, 12);
    EXPECT_EQ(m_Screen->CurrentPhase(), LoadingPhase::Phase3);
    // Compares the order as well as the tags: Main comes first, then Newsfeed, then
    // PushNotification.
    EXPECT_EQ(m_Shown, (std::vector<UITAG>{UITAG::Main, UITAG::Newsfeed, UITAG::PushNotification}));

    // Unlike the name, the avatar can be confirmed again after its phase has passed, and the new
    // choice replaces the stored one.
    pages.MoveToPage(0);
    m_Screen->OnClickConfirmAvatar();
    EXPECT_EQ(m_Story.Data().PlayerAvatarIndex, 1);
}

} // namespace
} // namespace game

#include "game/ui/screens/home/UIMain.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "game/ui/framework/UIController.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A home screen with its five buttons, and a screen stack that a stand-in screen is put on.
class UIMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIController::ResetStatus();
        engine::Object& root = m_Scene.Root().AddChild("Main");
        m_Main = &root.AddComponent<UIMain>();
        const auto button = [&root](const char* name) {
            return &root.AddChild(name).AddComponent<engine::Button>();
        };
        m_Main->NotificationButton = button("NotificationButton");
        m_Main->SettingButton = button("SettingButton");
        m_Main->MessageButton = button("MessageButton");
        m_Main->NewsfeedButton = button("NewsfeedButton");
        m_Main->ProfileButton = button("ProfileButton");
        m_Open.uiType = UIType::StackedNormal;
    }

    std::vector<bool> Enabled() const {
        return {m_Main->NotificationButton->Interactable(), m_Main->SettingButton->Interactable(),
                m_Main->MessageButton->Interactable(), m_Main->NewsfeedButton->Interactable(),
                m_Main->ProfileButton->Interactable()};
    }

    UIController m_Controller;
    engine::Scene m_Scene;
    UIMain* m_Main = nullptr;
    UIControllerBasic m_Open;
};

TEST_F(UIMainTest, TheButtonOfTheOpenScreenIsDisabledAndTheOthersEnabled) {
    m_Main->MessageButton->SetInteractable(false);
    m_Open.uiTag = UITAG::MessageList;
    m_Controller.PushToUIStack(&m_Open);
    m_Main->UpdateButtonState();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, true, true}));

    // The list replaced by the newsfeed: its button comes back, the feed's goes.
    m_Controller.RemoveFromStack();
    m_Open.uiTag = UITAG::Newsfeed;
    m_Controller.PushToUIStack(&m_Open);
    m_Main->UpdateButtonState();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false, true}));
}

TEST_F(UIMainTest, TheFirstSecondKeepsTheTemplateStateThenEveryFrameRefreshes) {
    m_Open.uiTag = UITAG::Setting;
    m_Controller.PushToUIStack(&m_Open);
    m_Main->Tick(0.6f);
    m_Main->Tick(0.4f); // exactly one second: not yet above it
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true, true}));
    m_Main->Tick(0.01f);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, true, true}));
    m_Controller.RemoveFromStack();
    m_Main->Tick(0.01f);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_GT(m_Main->UpdateTimerValue(), 1.0f);
}

// A screen stand-in on a host that only records visibility.
class StandIn : public UIControllerBasic, public ScreenHost {
public:
    StandIn() { AttachHost(this); }
    void SetActive(bool active) override { Active = active; }
    bool IsActive() const override { return Active; }
    void SetAsFirstSibling() override {}
    void SetAsLastSibling() override {}
    void Destroy() override {}
    bool Active = false;
};

class UIMainNewsfeedTest : public UIMainTest {
protected:
    void SetUp() override {
        UIMainTest::SetUp();
        m_Controller.SetScreenFactory([this](UITAG tag, const std::string&) -> UIControllerBasic* {
            m_Screens.push_back(std::make_unique<StandIn>());
            m_Screens.back()->uiType = tag == UITAG::NextDayPopup ? UIType::PopUp : UIType::StackedNormal;
            m_Opened.push_back(tag);
            return m_Screens.back().get();
        });
        m_Story.Data().NextDay = true;
    }
    testing::StoryContent m_Content;
    testing::Story m_Story{m_Content};
    std::vector<std::unique_ptr<StandIn>> m_Screens;
    std::vector<UITAG> m_Opened;
};

TEST_F(UIMainNewsfeedTest, AFinishedDayOffersTheNextOneOnlyWhenTheFeedHadNothingUnread) {
    m_Main->OnClickNewsfeed();
    EXPECT_EQ(m_Opened, (std::vector<UITAG>{UITAG::Newsfeed, UITAG::NextDayPopup}));
    EXPECT_TRUE(m_Controller.StackContain(UITAG::NextDayPopup));
}

// The dots are right on the first frame, before the one-second timer has run out, and then
// follow the story every frame; the buttons keep their template state until the timer.
TEST_F(UIMainNewsfeedTest, TheRedDotsAreRightFromTheFirstFrame) {
    m_Story.Data().NextDay = false; // only the post marks the feed
    engine::Object& dot = m_Scene.Root().AddChild("NewsfeedReddot");
    dot.SetActive(false); // as the template has it
    m_Main->NewsfeedReddot = &dot;
    auto post = std::make_shared<PostData>();
    post->ID = 101;
    m_Story.Data().PostList.push_back(post);
    m_Main->Tick(1 / 60.f);
    EXPECT_TRUE(dot.ActiveSelf());
    post->IsRead = true;
    m_Main->Tick(1 / 60.f);
    EXPECT_TRUE(dot.ActiveSelf()) << "the per-frame refresh waits for the timer";
    m_Main->Tick(1.0f);
    EXPECT_FALSE(dot.ActiveSelf());
}

TEST_F(UIMainNewsfeedTest, AnUnreadPostKeepsThePopupAway) {
    auto post = std::make_shared<PostData>();
    post->ID = 101;
    m_Story.Data().PostList.push_back(post);
    m_Main->OnClickNewsfeed();
    EXPECT_EQ(m_Opened, std::vector<UITAG>{UITAG::Newsfeed});
}

} // namespace
} // namespace game

/*
 * Drives the push banner's queue with hand-stepped frames and checks when each notification pops,
 * what a tap opens and which swipe sends the banner away. Raise() appends to the story's list,
 * StepQueue() collects new entries into the banner's own queue and pops them one at a time, and
 * Run() records each change of Popped() with its time. The random delay is replaced by a fixed
 * sequence, so the pop times can be worked out in advance. Time and the position in that sequence
 * carry on through a test, so later calls build on earlier ones.
 */
#include "game/ui/screens/notifications/UIPushNotification.h"

#include "engine/anim/Animator.h"
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/GameScene.h"
#include "game/core/GlobalDefine.h"
#include "game/ui/framework/UIController.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace game {
namespace {

// Twenty frames a second. The timing checks allow one and a half frames, 0.075 s, because a pop
// can only fall on a frame.
constexpr float kFrame = 0.05f;

// A banner layer over a story engine whose notifications a test raises, with the delays it
// draws given by the test.
class UIPushNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIController::ResetStatus();
        RegisterGameComponents(m_Context.Components());
        m_Content.Row("LocalizationText", "7001,喵,Meow");
        m_Story.emplace(m_Content);
        engine::Object& root = m_Scene.Root().AddChild("PushNotification");
        m_Banner = &root.AddComponent<UIPushNotification>();
        m_Banner->uiType = UIType::Standalone;
        m_Banner->MessageText = &root.AddChild("MessageText").AddComponent<engine::Text>();
        m_Banner->avatar = &root.AddChild("Avatar").AddComponent<engine::Image>();
        engine::Animator& animator = root.AddComponent<engine::Animator>();
        // The animator is built by hand, so the parameters have to be declared here. The tests
        // read "End" back to see whether the banner was sent away.
        animator.AddParameter("Push", engine::AnimatorParameterType::Trigger);
        animator.AddParameter("End", engine::AnimatorParameterType::Bool);
        animator.States.push_back({"Idle", -1, 1});
        m_Banner->PushAnimator = &animator;
        // Checks the range the banner asks for, then hands out m_Delays in turn and starts over
        // after the last one. The list must not be empty, as its size is the divisor.
        m_Banner->RandomRange = [this](float min, float max) {
            EXPECT_EQ(min, 0.5f);
            EXPECT_EQ(max, 3.0f);
            const float delay = m_Delays.at(m_Drawn % m_Delays.size());
            ++m_Drawn;
            return delay;
        };
    }

    // Returns the shared entry, so a test can compare it with Popped() by identity and watch its
    // flags.
    std::shared_ptr<NotificationData> Raise(NotificationType type = NotificationType::Message) {
        auto entry = std::make_shared<NotificationData>(type, 20102, 7001, IdList{}, 0);
        m_Story->Data().Notifications.push_back(entry);
        return entry;
    }
    // Steps frames until `until` seconds have passed, noting when each notification popped.
    void Run(float until) {
        // `until` is counted from the start of the test, not from the last call: Run(1) and then
        // Run(1.5f) steps half a second. The half frame taken off absorbs rounding in the summed
        // time, so Run(kFrame) steps exactly one frame.
        for (; m_Time < until - kFrame / 2; m_Time += kFrame) {
            const auto before = m_Banner->Popped();
            m_Banner->StepQueue(kFrame);
            // A pop is seen as a change of pointer and noted with the time at which its frame
            // began.
            if (m_Banner->Popped() != before)
                m_Pops.emplace_back(m_Banner->Popped(), m_Time);
        }
    }
    float PopTime(const std::shared_ptr<NotificationData>& entry) const {
        for (const auto& [popped, time] : m_Pops)
            if (popped == entry)
                return time;
        ADD_FAILURE() << "never popped";
        return -1;
    }

    UIController m_Controller;
    engine::EngineContext m_Context;
    engine::Scene m_Scene;
    testing::StoryContent m_Content;
    std::optional<testing::Story> m_Story;
    UIPushNotification* m_Banner = nullptr;
    // Delays in the order they are drawn. The first two are the ends of the allowed range.
    std::vector<float> m_Delays = {0.5f, 3.0f, 1.0f, 2.0f};
    std::size_t m_Drawn = 0;
    float m_Time = 0;
    std::vector<std::pair<std::shared_ptr<NotificationData>, float>> m_Pops;
};

// Worked through: a pops at about 0.55 s, b 5.5 s later at about 6.05 s, and c 3.5 s after that at
// about 9.55 s, all within the 12 seconds run below.
TEST_F(UIPushNotificationTest, NotificationsPopInListOrderEachAfterTheBannerBeforeAndItsOwnDelay) {
    const auto a = Raise(), b = Raise(), c = Raise();
    Run(kFrame);
    // Collected in the first frame, cleared of their new mark, none popped yet.
    ASSERT_EQ(m_Banner->NotificationMessage.size(), 3u);
    EXPECT_FALSE(a->IsNew || b->IsNew || c->IsNew);
    EXPECT_EQ(m_Banner->Popped(), nullptr);

    Run(12);
    ASSERT_EQ(m_Pops.size(), 3u);
    EXPECT_EQ(m_Pops[0].first, a);
    EXPECT_EQ(m_Pops[1].first, b);
    EXPECT_EQ(m_Pops[2].first, c);
    // The head's delay loads on the second frame (0.5 s, the lowest draw, is valid).
    EXPECT_NEAR(PopTime(a), kFrame + 0.5f, kFrame * 1.5f);
    // 2.5 seconds of banner, then the next delay (3 s, the highest draw).
    EXPECT_NEAR(PopTime(b) - PopTime(a), 2.5f + 3.0f, kFrame * 1.5f);
    EXPECT_NEAR(PopTime(c) - PopTime(b), 2.5f + 1.0f, kFrame * 1.5f);
    EXPECT_EQ(m_Banner->MessageText->GetText(), GlobalDefine::GenerateNotificationText(*c));
}

// The first banner pops at about 0.55 s and ends at about 3.05 s, so the late one is due at about
// 6.05 s. Were its 3 s counted from its collection just after 1.5 s, it would pop at about 4.55 s
// and fail the check.
TEST_F(UIPushNotificationTest, ANotificationRaisedDuringABannerIsCollectedAtOnceButWaitsForIt) {
    const auto first = Raise();
    Run(1);
    ASSERT_EQ(m_Banner->Popped(), first);
    const float shown = PopTime(first);
    Run(1.5f);
    const auto late = Raise();
    Run(1.5f + kFrame);
    EXPECT_FALSE(late->IsNew) << "collected while the banner is on show";
    // The popped entry has already left the queue, so the one left is the late arrival.
    ASSERT_EQ(m_Banner->NotificationMessage.size(), 1u);
    Run(8);
    // The second draw is 3 s: it counts from the end of the first banner.
    EXPECT_NEAR(PopTime(late) - shown, 2.5f + 3.0f, kFrame * 1.5f);
}

TEST_F(UIPushNotificationTest, ATapOpensTheNotificationThatPoppedEvenWhenNewerOnesArrived) {
    const auto shown = Raise(NotificationType::Battery);
    m_Banner->OnClick();
    EXPECT_FALSE(shown->IsRead) << "a tap before any banner opens nothing";
    Run(1);
    ASSERT_EQ(m_Banner->Popped(), shown);
    // Two more arrive while it is on show (one collected, one waiting for the queue).
    const auto next = Raise(NotificationType::Battery);
    Run(1.2f);
    const auto newest = Raise(NotificationType::Battery);
    // At 1.2 s the first banner is still up. `next` has been collected, but no frame has run since
    // `newest` was raised, so the tap is tried against both a queued entry and an uncollected one.
    m_Banner->OnClick();
    EXPECT_TRUE(shown->IsRead);
    EXPECT_FALSE(next->IsRead);
    EXPECT_FALSE(newest->IsRead);
    EXPECT_TRUE(m_Banner->PushAnimator->GetBool("End")) << "the banner goes up as it opens";
}

TEST_F(UIPushNotificationTest, OnlyAQuickUpwardSwipeOffTheBannerSendsItAway) {
    struct Case {
        float Movement;
        bool Pressed; // a finger down, or a mouse merely passing
        bool Dismissed;
    };
    // Upward movement is positive and 30 is the lowest that counts: 29 falls short, -60 goes down,
    // and 60 without a press is only a pointer passing over.
    const std::vector<Case> cases = {{30, true, true},   {29, true, false}, {45.5f, true, true},
                                     {-60, true, false}, {0, true, false},  {60, false, false}};
    for (const Case& c : cases) {
        // Each case gets a fresh log and a cleared "End". Otherwise a dismissal would carry over
        // and make the next case look dismissed too.
        engine::LogCapture log;
        m_Banner->PushAnimator->SetBool("End", false);
        engine::PointerEvent exit;
        exit.Delta = {0, c.Movement};
        exit.Pressed = c.Pressed ? &m_Banner->GetObject() : nullptr;
        m_Banner->OnPointerExit(exit);
        EXPECT_EQ(m_Banner->PushAnimator->GetBool("End"), c.Dismissed) << c.Movement << " " << c.Pressed;
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Trigger"), c.Dismissed)
            << c.Movement << " " << c.Pressed;
    }
}

TEST_F(UIPushNotificationTest, ANotificationWithoutAPictureHidesTheImageAndAGonePostIsLogged) {
    engine::LogCapture log;
    // No post 77 is in the story, so the lookup gives an invalid picture and names the ID in the
    // error. The battery kind below also gives none, without needing a post.
    const NotificationData gone(NotificationType::Post, 20102, 7001, IdList{}, 77);
    EXPECT_FALSE(UIPushNotification::GetPushNotificationAvatar(gone).IsValid());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pData not exist : 77"));
    const NotificationData battery(NotificationType::Battery, 0, 7001, IdList{}, 0);
    EXPECT_FALSE(UIPushNotification::GetPushNotificationAvatar(battery).IsValid());

    engine::Image* picture = m_Banner->avatar.Get();
    // An empty picture switches the Image component off, so the result is read from Enabled() and
    // not from the object's active flag.
    UIPushNotification::SetPicture(picture, {});
    EXPECT_FALSE(picture->Enabled()) << "no blank square in place of a picture";
}

} // namespace
} // namespace game

/*
 * Fills a notification list from a story's notifications and reads the rows back to check their
 * order, their tint and their text. The fixture builds the list and its row template by hand, a
 * test appends notifications to the story and calls Init() or UpdatePage(), and Rows() turns the
 * layout into pairs of notification index and unread tint. Filling also marks the notifications as
 * read, so the same entry looks different on the next fill and the order of the calls matters. A
 * separate test asks the push banner's picture lookup about the battery kind.
 */
#include "game/ui/screens/notifications/UINotificationList.h"

#include "engine/context/EngineContext.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/GameScene.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/notifications/UIPushNotification.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

// The two colours must differ: Rows() takes a row as unread when its background equals this one
// exactly, and as read otherwise.
const engine::Color kUnread{0.9f, 0.95f, 1.0f, 1.0f};
const engine::Color kRead{1.0f, 1.0f, 1.0f, 1.0f};

// A notification list with a row template over a story engine whose notifications a test sets.
class UINotificationListTest : public ::testing::Test {
protected:
    // Components are registered before any row is copied from the template, and the text row is in
    // the content before the story is built from it.
    void SetUp() override {
        UIController::ResetStatus();
        RegisterGameComponents(m_Context.Components());
        m_Content.Row("LocalizationText", "7001,喵,Meow");
        m_Story.emplace(m_Content);
        engine::Object& root = m_Scene.Root().AddChild("NotificationList");
        m_List = &root.AddComponent<UINotificationList>();
        m_List->uiType = UIType::StackedNormal;
        m_List->NotifScrollLayout = &root.AddChild("Layout");
        engine::Object& prototype = root.AddChild("RowTemplate");
        // The background first, as in the row template: handles follow a copy to what precedes.
        engine::Image& background = prototype.AddComponent<engine::Image>();
        engine::Text& content = prototype.AddChild("Content").AddComponent<engine::Text>();
        engine::Image& picture = prototype.AddChild("Picture").AddComponent<engine::Image>();
        UINotificationComponent& row = prototype.AddComponent<UINotificationComponent>();
        row.UnreadColor = kUnread;
        row.ReadColor = kRead;
        row.background = &background;
        row.content = &content;
        row.AccountImage = &picture;
        // The template hangs under the root and not under the layout, so Rows() does not see it.
        prototype.SetActive(false);
        m_List->RowTemplate = &row;
    }

    // Entries of one type are alike in every argument, so only the object's identity tells their
    // rows apart.
    void Add(NotificationType type) {
        m_Story->Data().Notifications.push_back(
            std::make_shared<NotificationData>(type, 20102, 7001, IdList{}, 0));
    }
    // Each row's notification index and whether it is tinted unread, top to bottom.
    std::vector<std::pair<int, bool>> Rows() const {
        std::vector<std::pair<int, bool>> rows;
        const engine::Object& layout = *m_List->NotifScrollLayout.Get();
        const auto& all = m_Story->Player->gameData.Notifications;
        for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
            const auto* row = layout.Child(i)->GetComponent<UINotificationComponent>();
            const auto* background = layout.Child(i)->GetComponent<engine::Image>();
            // A good copy has its background handle pointing at its own Image. A handle still
            // pointing at the template's Image fails here, and the row is left out of the result.
            if (!row || !background || row->background.Get() != background) {
                ADD_FAILURE() << "row " << i << " is not a copy of the template " << (row != nullptr)
                              << (background != nullptr);
                continue;
            }
            // Stays at -1 when the row's notification is not in the story's list, which matches no
            // expected pair.
            int index = -1;
            for (std::size_t n = 0; n < all.size(); ++n)
                if (all[n] == row->nd)
                    index = int(n);
            rows.emplace_back(index, background->GetColor() == kUnread);
        }
        return rows;
    }

    UIController m_Controller;
    engine::EngineContext m_Context;
    engine::Scene m_Scene;
    testing::StoryContent m_Content;
    // Optional, so that the story can be constructed in SetUp() after the content has its text
    // row.
    std::optional<testing::Story> m_Story;
    UINotificationList* m_List = nullptr;
};

TEST_F(UINotificationListTest, NewNotificationsShowUnreadOnceNewestFirstThenRead) {
    m_List->Init();
    EXPECT_TRUE(Rows().empty());

    Add(NotificationType::Message);
    Add(NotificationType::Message);
    m_List->Init();
    // Index 1 was added last and stands on top. Both rows are tinted unread although the entries
    // are already marked read below: the tint keeps the state from before this fill.
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, bool>>{{1, true}, {0, true}}));
    for (const auto& notification : m_Story->Data().Notifications)
        EXPECT_TRUE(notification->IsRead);
    // The row carries the notification's text (after the sender's name line).
    const std::string text = m_List->NotificationObjectList[0]->content->GetText();
    EXPECT_TRUE(text.ends_with("\nMeow")) << text;

    // A third arrives: only it is unread on the next fill, and the rows are reused.
    Add(NotificationType::Post);
    m_List->UpdatePage();
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, bool>>{{2, true}, {1, false}, {0, false}}));
    // Three rows for three notifications: the two from the earlier fill were not added a second
    // time, which would have made five.
    EXPECT_EQ(m_List->NotificationObjectList.size(), 3u);
}

// A plain TEST builds no story and no engine context, so the answer for this kind has to come
// without a lookup in either.
TEST(UINotificationPictureTest, TheBatteryKindHasNoPicture) {
    const NotificationData battery(NotificationType::Battery, 0, 7001, IdList{}, 0);
    EXPECT_FALSE(UIPushNotification::GetPushNotificationAvatar(battery).IsValid());
}

} // namespace
} // namespace game

/*
 * Drives PlayerController through triggers, inserted posts and messages, flags, achievements and
 * day changes. Each test describes its content first, builds a Story from it, calls the controller
 * and reads the outcome from the live game state. Inserting a post or raising a flag walks the
 * trigger rows of that event, and those rows can insert or raise more, so the order of posts and
 * notifications reveals how the walks nest. Log and analytics recorders are created before the
 * calls whose output they collect.
 */
#include "game/core/PlayerController.h"

#include "engine/core/Log.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::AnalyticsRecorder;
using testing::Story;
using testing::StoryContent;

// A script of one non-player line that ends there.
std::string OneLine(int scriptId, int account, int tid) {
    // The single node is both head and end: IsHead is true and Links is empty, so playing the
    // script yields exactly one text line, the one with this TID.
    return R"({"ID":)" + std::to_string(scriptId) + R"(,"Contents":[{"Account":)" + std::to_string(account) +
           R"(,"NodeID":1,"TID":)" + std::to_string(tid) + R"(,"Links":[],"Frame":"Normal","IsHead":true}]})";
}

// The walk inserts post 1, then post 2 in front of it, hence 2, 1. Post 3 stays out because both
// of its flags would have to be set and 901 is not.
TEST(PlayerControllerTest, RowsFireOnTheirEventWhenTheirFlagsAreSet) {
    StoryContent content;
    content.Post(1, 30001).Post(2, 30001).Post(3, 30001);
    content.Trigger("SPECIAL", 60005, "POST", 1);           // no conditions
    content.Trigger("SPECIAL", 60005, "POST", 2, 900);      // first condition set
    content.Trigger("SPECIAL", 60005, "POST", 3, 900, 901); // second condition unset
    content.Trigger("SPECIAL", 60006, "POST", 1);           // another event
    Story story(content);
    // Written straight into the state, so no FLAG event is walked for it.
    story.Data().Flags.Add(900, true);
    story.Player->InvokeTrigger(TriggerType::SPECIAL, 60005);
    EXPECT_EQ(story.PostIds(), (std::vector<int>{2, 1}));
}

TEST(PlayerControllerTest, AFlagRaisedByAnEarlierRowCountsForLaterRowsOfTheSameWalk) {
    // Conditions are checked when the walk reaches a row, not when it starts. With the flag row
    // first, one walk is enough to insert the post; with the post row first, it takes a second
    // walk, when flag 77 is already set.
    for (const bool flagRowFirst : {true, false}) {
        StoryContent content;
        content.Post(1, 30001);
        if (flagRowFirst) {
            content.Trigger("SPECIAL", 60005, "FLAG", 77);
            content.Trigger("SPECIAL", 60005, "POST", 1, 77);
        } else {
            content.Trigger("SPECIAL", 60005, "POST", 1, 77);
            content.Trigger("SPECIAL", 60005, "FLAG", 77);
        }
        Story story(content);
        story.Player->InvokeTrigger(TriggerType::SPECIAL, 60005);
        EXPECT_EQ(story.PostIds().size(), flagRowFirst ? 1u : 0u) << flagRowFirst;
        story.Player->InvokeTrigger(TriggerType::SPECIAL, 60005);
        // Both orders end with one post. Where the first walk had already inserted it, the second
        // insert moves it instead of adding a copy.
        EXPECT_EQ(story.PostIds().size(), 1u) << flagRowFirst;
    }
}

// Raising flag 50 walks its rows while the flag still counts as unset, so the row that requires
// flag 50 is passed over. The second SPECIAL event finds the flag already recorded and starts no
// walk.
TEST(PlayerControllerTest, AFlagIsRecordedAfterItsOwnWalkAndRaisedOnce) {
    StoryContent content;
    content.Post(1, 30001).Post(2, 30001);
    content.Trigger("FLAG", 50, "POST", 1, 50); // needs itself: never fires
    content.Trigger("FLAG", 50, "POST", 2);
    content.Trigger("SPECIAL", 60005, "FLAG", 50);
    Story story(content);
    story.Player->InvokeTrigger(TriggerType::SPECIAL, 60005);
    story.Player->InvokeTrigger(TriggerType::SPECIAL, 60005);
    EXPECT_EQ(story.PostIds(), std::vector<int>{2});
    EXPECT_TRUE(story.Player->GetFlag(50));
    EXPECT_FALSE(story.Player->GetFlag(51));
    // The post list could not show a repeated walk, since inserting post 2 again leaves one copy;
    // a second notification would.
    EXPECT_EQ(story.Data().Notifications.size(), 1u);
}

TEST(PlayerControllerTest, InsertingAPostAgainMovesItToTheFrontWithItsReactionsReset) {
    StoryContent content;
    // The 0 in the middle of the tag list is dropped, which is why the notification below carries
    // just 30002 and 30003.
    content.Post(5, 30001, "2026/12/01 09:00", "30002,0,30003").Post(6, 30001);
    content.Trigger("POST", 5, "POST", 6);
    Story story(content);
    story.Player->InsertPost(5);
    auto first = story.Player->GetPostByID(5);
    ASSERT_TRUE(first);
    // All three marks are set by hand so that the second insert has something to reset.
    first->IsLike = first->FirstLike = first->IsRead = true;
    story.Player->InsertPost(5);
    // Post 5 went to the front, then its walk put post 6 before it again; one of each.
    EXPECT_EQ(story.PostIds(), (std::vector<int>{6, 5}));
    // Fetched again rather than reusing the earlier pointer, so the check looks at whatever the
    // list holds now.
    const auto again = story.Player->GetPostByID(5);
    EXPECT_FALSE(again->IsLike || again->FirstLike || again->IsRead);
    // Each insert: the nested walk's notification (post 6) comes before the post's own.
    std::vector<int> notified;
    for (const auto& entry : story.Data().Notifications)
        notified.push_back(entry->PostID);
    EXPECT_EQ(notified, (std::vector<int>{6, 5, 6, 5}));
    // Entry 0 belongs to post 6 from the nested walk, so index 1 is the first entry of post 5
    // itself.
    const NotificationData& entry = *story.Data().Notifications[1];
    EXPECT_EQ(entry.Type, NotificationType::Post);
    EXPECT_EQ(entry.AccountID, 30001);
    EXPECT_EQ(entry.TextID, 1005);
    EXPECT_EQ(entry.Tags, (IdList{30002, 30003}));
    EXPECT_TRUE(entry.IsNew);
    EXPECT_TRUE(story.Player->isPostDataDirty);
}

// Account 20101 is the player. Posts 7 and 8 are held back, newest first, and while they wait
// neither their rows are walked nor a notification is made, so post 9 does not appear yet.
TEST(PlayerControllerTest, ThePlayersOwnPostsWaitInPlayerPostUntilPublished) {
    StoryContent content;
    content.Post(7, 20101).Post(8, 20101).Post(9, 30001);
    content.Trigger("POST", 7, "POST", 9);
    Story story(content);
    story.Player->InsertPost(7);
    story.Player->InsertPost(8);
    ASSERT_EQ(story.Data().PlayerPost.size(), 2u);
    EXPECT_EQ(story.Data().PlayerPost[0]->ID, 8);
    EXPECT_TRUE(story.PostIds().empty());
    EXPECT_TRUE(story.Data().Notifications.empty());
    // Index 1 is post 7, because 8 was inserted later and stands in front. Publishing runs the
    // held-back walk, which puts post 9 before it.
    story.Player->InsertPlayerPost(story.Data().PlayerPost[1]);
    // Empties the waiting list after the choice is made; post 8 is gone without being published,
    // which is why account 20101 has one post below.
    story.Player->ClearPlayerPostData();
    EXPECT_EQ(story.PostIds(), (std::vector<int>{9, 7}));
    EXPECT_TRUE(story.Data().PlayerPost.empty());
    EXPECT_EQ(story.Player->GetPostsByAccountID(20101).size(), 1u);
    EXPECT_EQ(story.Player->GetPostsByAccountID(30001).size(), 1u);
}

TEST(PlayerControllerTest, AScriptContinuesItsAccountsConversationAfterASeparator) {
    StoryContent content;
    content.Conversation(401, 30001, "A1", OneLine(401, 30001, 7001));
    content.Conversation(402, 30002, "B1", OneLine(402, 30002, 7002));
    content.Conversation(403, 30001, "A2", OneLine(403, 30001, 7003));
    Story story(content);
    story.Player->InsertMessage(401);
    story.Player->InsertMessage(402);
    EXPECT_TRUE(story.Data().Notifications.empty()) << "a new conversation notifies nothing";
    ASSERT_EQ(story.Data().MessageList.size(), 2u);
    // The conversation touched last stands first, so account 30002 precedes 30001 until script 403
    // arrives.
    EXPECT_EQ(story.Data().MessageList[0]->AccountID, 30002);

    story.Player->InsertMessage(403);
    ASSERT_EQ(story.Data().MessageList.size(), 2u);
    const MessageData& continued = *story.Data().MessageList[0];
    EXPECT_EQ(continued.AccountID, 30001);
    // One line from script 401, the separator, and one line from script 403.
    ASSERT_EQ(continued.HistoryMessage.size(), 3u);
    EXPECT_EQ(continued.HistoryMessage[1].Frame, MessageFrameType::Period);
    // The separator has an image name that is present but empty, which differs from having none;
    // the save format keeps the two apart.
    EXPECT_EQ(continued.HistoryMessage[1].ImageName, std::optional<std::string>(""));
    EXPECT_EQ(continued.HistoryMessage[2].MessageContent, 7003);
    ASSERT_EQ(story.Data().Notifications.size(), 1u);
    EXPECT_EQ(story.Data().Notifications[0]->Type, NotificationType::Message);
    EXPECT_EQ(story.Data().Notifications[0]->AccountID, 30001);
    EXPECT_EQ(story.Data().Notifications[0]->TextID, 7003);
}

TEST(PlayerControllerTest, AFirstScriptThatChainsTheNextOfItsAccountMakesOneConversation) {
    // Script 401's last node fires MESSAGEOPTION 2, whose row starts script 402 of the same
    // account: the chained script continues the conversation that 401 opened.
    StoryContent content;
    content.Conversation(401, 30001, "A1",
                         R"({"ID":401,"Contents":[
                              {"Account":30001,"NodeID":1,"TID":1,"Links":[2],"Frame":"Normal","IsHead":true},
                              {"Account":30001,"NodeID":2,"TID":2,"Links":[],"Frame":"Normal"}]})");
    content.Conversation(402, 30001, "A2", OneLine(402, 30001, 3));
    content.Conversation(403, 30009, "Z", OneLine(403, 30009, 9));
    content.Trigger("MESSAGEOPTION", 2, "MESSAGE", 402);
    Story story(content);
    // An unrelated conversation is put in first, so the test also shows that the chained one moves
    // ahead of it and leaves it alone.
    story.Player->InsertMessage(403);
    story.Player->InsertMessage(401);
    ASSERT_EQ(story.Data().MessageList.size(), 2u);
    const MessageData& chat = *story.Data().MessageList[0];
    EXPECT_EQ(chat.AccountID, 30001);
    std::vector<int> lines;
    for (const History& line : chat.HistoryMessage)
        lines.push_back(line.MessageContent);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(chat.CurrentCID, 0);
    EXPECT_EQ(story.Data().MessageList[1]->AccountID, 30009);
}

TEST(PlayerControllerTest, SpecialEventsEndDaysAwardAchievementsAndStartEndings) {
    StoryContent content;
    content.Post(1, 30001).Post(2, 30001);
    content.Trigger("SPECIAL", 60041, "POST", 1);
    content.Trigger("SPECIAL", 60101, "POST", 2);
    content.Trigger("SPECIAL", 60002, "POST", 2);
    Story story(content);
    AnalyticsRecorder analytics;
    // Ends the day and still walks the rows of its event, so post 1 appears.
    story.Player->InvokeSpecial(60041);
    EXPECT_TRUE(story.Data().NextDay);
    EXPECT_EQ(story.PostIds(), std::vector<int>{1});

    story.Player->InvokeSpecial(60101);
    EXPECT_EQ(story.Endings, std::vector<int>{1});
    // The recorder lists events in the order they were sent: the ending first, then the date.
    EXPECT_EQ(analytics.Events, (std::vector<std::string>{"Ending endingid=1", "Date nthday=21"}));
    EXPECT_EQ(story.PostIds(), std::vector<int>{1}) << "an ending walks no rows";

    story.Player->InvokeSpecial(60002);
    EXPECT_EQ(story.PostIds(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(story.Player->GetAchievement(1));
    // The walk for 60002 inserted post 2 and its notification first, so the achievement being last
    // shows that it is awarded after the rows have run.
    EXPECT_EQ(story.Data().Notifications.back()->Type, NotificationType::Achievement);
    // Both checked ends of the range fit the event id minus 60078: 60080 gives 2 and 60094 gives
    // 16. Just past it the answer is 0, meaning no achievement.
    EXPECT_EQ(PlayerController::AchievementOfSpecial(60080), 2);
    EXPECT_EQ(PlayerController::AchievementOfSpecial(60094), 16);
    EXPECT_EQ(PlayerController::AchievementOfSpecial(60095), 0);
}

TEST(PlayerControllerTest, AnAchievementNotifiesOnceAndOutlivesTheGameState) {
    StoryContent content;
    Story story(content);
    story.Player->SetAchievement(4, true);
    story.Player->SetAchievement(4, true);
    EXPECT_EQ(story.Data().Notifications.size(), 1u);
    const NotificationData& entry = *story.Data().Notifications[0];
    // For an achievement the account field carries the achievement's id, and there is neither a
    // text nor a tag list.
    EXPECT_EQ(entry.AccountID, 4);
    EXPECT_EQ(entry.TextID, 0);
    EXPECT_EQ(entry.Tags, std::nullopt);
    // The achievement is kept in the preferences and not in the game state, so it can still be
    // found after Init.
    EXPECT_EQ(story.Preferences.GetInt("Achievement004"), 1);
    story.Player->Init();
    EXPECT_TRUE(story.Player->GetAchievement(4));
    EXPECT_FALSE(story.Player->GetAchievement(5));
    story.Player->SetAchievement(4, false);
    EXPECT_EQ(story.Preferences.GetInt("Achievement004"), 0);
    // The number is padded to three digits, and a longer one is written in full.
    EXPECT_EQ(PlayerController::AchievementKey(16), "Achievement016");
    EXPECT_EQ(PlayerController::AchievementKey(1234), "Achievement1234");
}

// Event 60004 belongs to the start of a day. Post 1 is waiting when the day changes and gone
// afterwards, while post 2, inserted by that event, remains; clearing the waiting list after the
// event would lose post 2 as well.
TEST(PlayerControllerTest, TheNextDayRunsItsStartEventBeforeReportingTheDate) {
    StoryContent content;
    content.Post(1, 20101).Post(2, 20101);
    content.Trigger("SPECIAL", 60004, "POST", 2);
    Story story(content);
    AnalyticsRecorder analytics;
    story.Data().StroyDay = 3;
    story.Data().NextDay = true;
    story.Player->InsertPost(1);
    story.Player->NextStoryDay();
    EXPECT_EQ(story.Data().StroyDay, 4);
    EXPECT_FALSE(story.Data().NextDay);
    ASSERT_EQ(story.Data().PlayerPost.size(), 1u);
    EXPECT_EQ(story.Data().PlayerPost[0]->ID, 2);
    EXPECT_EQ(analytics.Events, std::vector<std::string>{"Date nthday=4"});
}

TEST(PlayerControllerTest, QueriesAnswerFromTheLiveState) {
    StoryContent content;
    content.Post(1, 30001).Post(2, 30002);
    content.Conversation(401, 30026, "Bot", OneLine(401, 30026, 1));
    Story story(content);
    EXPECT_FALSE(story.Player->IsNewsfeedUnread());
    story.Player->InsertPost(1);
    story.Player->InsertPost(2);
    EXPECT_TRUE(story.Player->IsNewsfeedUnread());
    story.Player->GetPostByID(2)->IsRead = true;
    // One unread post is enough: post 1 has not been read yet.
    EXPECT_TRUE(story.Player->IsNewsfeedUnread());
    story.Player->GetPostByID(1)->IsRead = true;
    EXPECT_FALSE(story.Player->IsNewsfeedUnread());
    EXPECT_EQ(story.Player->GetPostByID(3), nullptr);
    EXPECT_TRUE(story.Player->IsNotificationUnread());
    // The notifications have to be marked as read explicitly; reading the posts above did not do
    // it.
    story.Player->SetAllNotificationRead();
    EXPECT_FALSE(story.Player->IsNotificationUnread());
    story.Player->InsertMessage(401);
    EXPECT_FALSE(story.Player->IsMessageUnread()) << "account 30026 never counts as unread";
    story.Player->SetMusic(false);
    EXPECT_FALSE(story.Player->GetMusic());
    EXPECT_TRUE(story.Player->GetSoundEffect());
}

TEST(PlayerControllerTest, MissingContentLogsItsLineAndChangesNothing) {
    StoryContent content;
    // The Message row exists but names a file that the content does not provide, so the failure
    // comes at loading and not at the row lookup.
    content.Row("Message", "401,30001,NoSuchFile");
    content.Trigger("SPECIAL", 60005, "POST", 5);
    content.Trigger("SPECIAL", 60005, "MESSAGE", 401);
    content.Trigger("SPECIAL", 60005, "FLAG", 9);
    Story story(content);
    engine::LogCapture log;
    story.Player->InvokeTrigger(TriggerType::SPECIAL, 60005);
    // The lines follow the row order: one for the missing post, then two for the missing file, one
    // about the file and one naming the script that asked for it.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Empty NewsfeedData, ID:5", "File not exist : NoSuchFile",
                                        "file not exist, Filename:NoSuchFile, Trigger by:401"}));
    EXPECT_TRUE(story.PostIds().empty());
    EXPECT_TRUE(story.Data().MessageList.empty());
    EXPECT_TRUE(story.Player->GetFlag(9)) << "the walk goes on after a failed row";
}

// Each insert of post 5 triggers the next one, and the depth limit of 1000 breaks the chain. One
// copy of the post remains because every insert replaces the one before.
TEST(PlayerControllerTest, ContentLoopsAreStoppedWithOneErrorLine) {
    StoryContent content;
    content.Post(5, 30001);
    content.Trigger("POST", 5, "POST", 5); // a post that inserts itself
    Story story(content);
    engine::LogCapture log;
    story.Player->InsertPost(5);
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Event chain deeper than 1000 events: POST 5 is not run"), std::string::npos)
        << errors[0];
    EXPECT_EQ(story.PostIds(), std::vector<int>{5});
}

TEST(PlayerControllerTest, DeepButFiniteChainsRunToTheEnd) {
    // 900 flags raising each other in a line, as a long story day might chain its events.
    StoryContent content;
    // Starts the chain at flag 1; the loop then links each flag to the next, the last row being
    // 899 to 900. That stays below the limit of 1000, so no error may be logged.
    content.Trigger("SPECIAL", 1, "FLAG", 1);
    for (int i = 1; i < 900; ++i)
        content.Trigger("FLAG", i, "FLAG", i + 1);
    Story story(content);
    engine::LogCapture log;
    story.Player->InvokeTrigger(TriggerType::SPECIAL, 1);
    // A flag is recorded after its own walk, so flag 900 is stored first and flag 1 last. A count
    // of 900 means the whole chain ran and returned.
    EXPECT_EQ(story.Data().Flags.Size(), 900u);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

} // namespace
} // namespace game

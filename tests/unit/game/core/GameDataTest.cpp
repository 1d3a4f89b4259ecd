/*
 * Checks how GameData sorts posts, trims new notifications and picks a starting language, and how
 * PostData answers from the content tables. A post object is built with little more than an id and
 * a read state; its time, text and comments are found by that id, so the sorting tests need a live
 * Story whose content has a row for each post. The fixture supplies those rows, a test may add
 * more, and only then is the Story built. The notification and language tests work on plain values
 * without a Story.
 */
#include "game/core/GameData.h"

#include "engine/core/Log.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::Story;
using testing::StoryContent;

class GameDataTest : public ::testing::Test {
protected:
    // By time the posts run 2, 1, 3, so an ascending sort by id would not give the order the
    // forward test expects.
    GameDataTest() {
        content.Post(1, 30001, "2026/12/01 10:00")
            .Post(2, 30001, "2026/12/01 09:00")
            .Post(3, 30001, "2026/12/01 11:00");
        // Post 4 has two bodies (the later one counts) and comments of other orders.
        content.Row("Post", "4,30002,2026/12/02,0,,Pic4");
        // The third column tells bodies from comments: rows 40 and 42 hold 1 and are bodies, while
        // 41, 43 and 44, with 2, 0 and -1, come back as comments.
        content.Row("PostContext", "40,4,1,30002,900,0,0,0");
        content.Row("PostContext", "41,4,2,30001,901,0,0,0");
        // As the last body in the table this row supplies content 902 and tag 30001. Row 40 has
        // 900 and 0 in those places, so picking the first body would be noticed.
        content.Row("PostContext", "42,4,1,30002,902,30001,0,0");
        content.Row("PostContext", "43,4,0,30003,903,0,0,0");
        content.Row("PostContext", "44,4,-1,30003,904,0,0,0");
    }
    // Sets only the id and the read state. An id used in a sort needs a Post row, because the
    // compared time comes from there.
    std::shared_ptr<PostData> Post(int id, bool read) {
        auto post = std::make_shared<PostData>();
        post->ID = id;
        post->IsRead = read;
        return post;
    }
    std::vector<int> Order(const GameData& data) {
        std::vector<int> ids;
        for (const auto& post : data.PostList)
            ids.push_back(post->ID);
        return ids;
    }
    StoryContent content;
};

// Post 1 (10:00) is newer than post 2 (09:00) yet ends up last, because it is read and both unread
// posts go ahead of it.
TEST_F(GameDataTest, SortingBackwardPutsUnreadFirstAndNewestFirstWithinEach) {
    Story story(content);
    GameData& data = story.Data();
    data.PostList = {Post(1, true), Post(2, false), Post(3, false)};
    data.SortNewsfeedList(false);
    EXPECT_EQ(Order(data), (std::vector<int>{3, 2, 1}));
}

TEST_F(GameDataTest, SortingForwardRunsOldestFirstWhateverTheReadState) {
    Story story(content);
    GameData& data = story.Data();
    data.PostList = {Post(3, true), Post(2, false), Post(1, true)};
    data.SortNewsfeedList(true);
    EXPECT_EQ(Order(data), (std::vector<int>{2, 1, 3}));
}

TEST_F(GameDataTest, TiesComeOutAsTheExchangeSortLeavesThem) {
    // Two posts at the same time and a later one behind them: the swap with the later post
    // turns the equal pair around (5, 6 become 6, 5), which a stable sort would not do.
    content.Post(5, 30001, "2026/12/01 10:00").Post(6, 30001, "2026/12/01 10:00");
    // Built after posts 5 and 6 were added, so that their times can be found during the sort.
    Story story(content);
    GameData& data = story.Data();
    data.PostList = {Post(5, false), Post(6, false), Post(3, false)};
    data.SortNewsfeedList(false);
    EXPECT_EQ(Order(data), (std::vector<int>{3, 6, 5}));
    // Here the equal pair keeps its order: 3 changes places with 5, then with 6, so 3, 5, 6
    // becomes 5, 3, 6 and then 5, 6, 3.
    data.PostList = {Post(3, false), Post(5, false), Post(6, false)};
    data.SortNewsfeedList(true);
    EXPECT_EQ(Order(data), (std::vector<int>{5, 6, 3}));
    // Four posts take three swaps: 3 with 2, then 3 with 5, then 3 with 6, which moves the latest
    // post to the end one place at a time.
    data.PostList = {Post(3, false), Post(2, false), Post(5, false), Post(6, false)};
    data.SortNewsfeedList(true);
    EXPECT_EQ(Order(data), (std::vector<int>{2, 5, 6, 3}));
}

TEST_F(GameDataTest, APostFindsItsRowsByItsId) {
    Story story(content);
    // This post is in no list of the game state; the id alone leads to its rows.
    PostData post;
    post.ID = 4;
    EXPECT_EQ(post.AccountID(), 30002);
    EXPECT_EQ(post.ContentID(), 902) << "the last body row in file order";
    EXPECT_EQ(post.TagName(), IdList{30001});
    EXPECT_EQ(post.ImageName(), "Pic4");
    EXPECT_EQ(post.Like(), 0);
    // The row gives a date without a time, which reads as midnight.
    EXPECT_EQ(post.Time(), DateTime::FromCivil(2026, 12, 2));
    std::vector<int> comments;
    for (const auto* row : post.GetCommentDataList())
        comments.push_back(row->Id);
    EXPECT_EQ(comments, (std::vector<int>{41, 43, 44}));
}

TEST_F(GameDataTest, APostWithoutARowHasTheDefaultsAndSaysSoOnce) {
    Story story(content);
    // Must exist before the first lookup, since that is where the missing row is reported.
    engine::LogCapture log;
    PostData post;
    post.ID = 77;
    EXPECT_EQ(post.AccountID(), 0);
    EXPECT_EQ(post.ContentID(), 0);
    EXPECT_TRUE(post.TagName().empty());
    EXPECT_EQ(post.ImageName(), "");
    EXPECT_EQ(post.Like(), 0);
    // The clock cannot be pinned to an exact value here, so a date safely in the past serves as
    // the lower bound.
    EXPECT_GT(post.Time(), DateTime::FromCivil(2020, 1, 1)) << "the current time";
    // Six lookups ran, and comparing the whole list makes a second error line fail the test.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Data not exist, _PostDataTable , ID = 77"});
}

TEST(GameDataNotificationsTest, OnlyTheNewestFewNewNotificationsStayNew) {
    // An old save: every notification still new, except two the banner had taken.
    GameData data(10);
    const std::vector<bool> isNew = {true, true, true, false, true, true, false, true};
    for (bool entry : isNew) {
        auto notification = std::make_shared<NotificationData>(NotificationType::Post, 1, 2, IdList{}, 3);
        notification->IsNew = entry;
        data.Notifications.push_back(notification);
    }
    // Entry 0 is one of those that lose their new mark, so it shows that trimming leaves the read
    // state alone.
    data.Notifications[0]->IsRead = true;
    // The newest entries are at the back. Of the six new ones (0, 1, 2, 4, 5, 7) the last three,
    // 4, 5 and 7, stay new; entries 3 and 6 were not new and use up none of the three.
    data.KeepNewestNotificationsNew(3);
    std::vector<bool> after;
    for (const auto& notification : data.Notifications)
        after.push_back(notification->IsNew);
    EXPECT_EQ(after, (std::vector<bool>{false, false, false, false, true, true, false, true}));
    // The read states are the player's and stay as they were.
    EXPECT_TRUE(data.Notifications[0]->IsRead);
    EXPECT_FALSE(data.Notifications[7]->IsRead);
    // With fewer new ones than kept, nothing changes.
    data.KeepNewestNotificationsNew(5);
    EXPECT_TRUE(data.Notifications[4]->IsNew);
}

TEST(GameDataLanguageTest, AFreshGameSpeaksTraditionalChineseOnAnyChineseDevice) {
    struct Case {
        const char* Locale;
        int32_t Language;
    };
    const Case cases[] = {{"zh_CN.UTF-8", 41}, {"zh_TW", 41}, {"zh", 41}, {"fr_FR.UTF-8", 10},
                          {"en_US", 10},       {"C", 10},     {"", 10}};
    for (const Case& c : cases)
        EXPECT_EQ(DefaultLanguageFor(SystemLanguageFromLocale(c.Locale)), c.Language) << c.Locale;
    // The code in between is finer than the final language: a script or region decides between
    // simplified and traditional, both separators work, and an encoding suffix is ignored.
    struct Code {
        const char* Locale;
        int32_t System;
    };
    const Code codes[] = {{"zh_CN", SystemLanguageCode::ChineseSimplified},
                          {"zh_TW", SystemLanguageCode::ChineseTraditional},
                          {"zh_HK", SystemLanguageCode::ChineseTraditional},
                          {"zh_Hant", SystemLanguageCode::ChineseTraditional},
                          {"zh-Hant-TW", SystemLanguageCode::ChineseTraditional},
                          {"zh_Hans_CN", SystemLanguageCode::ChineseSimplified},
                          {"zh_SG.GB2312", SystemLanguageCode::ChineseSimplified},
                          {"zh", SystemLanguageCode::Chinese},
                          {"fr_FR", SystemLanguageCode::French},
                          {"hu_HU", SystemLanguageCode::Unknown}};
    for (const Code& c : codes)
        EXPECT_EQ(SystemLanguageFromLocale(c.Locale), c.System) << c.Locale;
    // A decoded save falls back on several of these values for fields it lacks, so changing one
    // also changes how such saves load.
    const GameData fresh(10);
    EXPECT_EQ(fresh.StroyDay, 1);
    EXPECT_TRUE(fresh.Music && fresh.SoundEffect);
    EXPECT_EQ(fresh.SaveTime, DateTime::Min());
    EXPECT_FALSE(fresh.PlayerName);
}

// The desktop's list, best first: the first language the game has texts for decides.
TEST(GameDataLanguageTest, TheFirstPreferredLocaleWithOurTextsDecides) {
    struct Case {
        std::vector<std::string> Locales;
        int32_t Language;
    };
    // Order matters: en_GB before zh_TW gives 10, while fr_FR is passed over and zh_HK behind it
    // gives 41. With no match or an empty list the result is 10.
    const Case cases[] = {{{"zh_TW", "en"}, 41},
                          {{"en_GB", "zh_TW"}, 10},
                          {{"fr_FR", "zh_HK"}, 41},
                          {{"de", "ja", "en"}, 10},
                          {{"hu"}, 10},
                          {{}, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(DefaultLanguageFor(SystemLanguageFromLocales(c.Locales)), c.Language)
            << ::testing::PrintToString(c.Locales);
    EXPECT_EQ(SystemLanguageFromLocales({"fr_FR", "zh_HK"}), SystemLanguageCode::ChineseTraditional);
}

} // namespace
} // namespace game

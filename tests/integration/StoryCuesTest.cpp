// The story's cues in the real game, headless. A finished day shows a cue at the foot of a chat,
// on the home dock and as the newsfeed's red dot; the cue leads to the newsfeed, which offers the next day
// only when nothing in it was unread. A finished story, once the player has said no to starting over, shows
// its own cue, in this session and the next; it plays the credits again and their question starts a fresh
// game on yes.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

const std::string kScreens = "Canvas/UIController/";

std::string Tap(const std::string& path) {
    return "tap " + kScreens + path + "\n";
}

std::string Shot(const std::string& name) {
    return "screenshot " + (GameDriver::ScreenshotDir() / (name + ".png")).string() + "\n";
}

const std::string kOnboarding = kNewPlayerOnHome;

const std::string kConversation = "MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102";
const std::string kChatHint = "Message/BottomBar/DayEndHint/Label";

TEST(StoryCuesTest, AFinishedDayIsCuedOnTheDockAndTheCueLeadsToTheNextDayOnlyThroughAReadFeed) {
    GameDriver driver;
    const DriverRun run =
        driver.Run(kOnboarding + "expect Main.DayEndCue hidden\n" + "expect Main.StoryEndCue hidden\n" +
                   "expect Main.NewsfeedReddot hidden\n" +
                   // The day ends while the player is in a chat: its foot says so, and back on the list the
                   // dock does.
                   "tap Main.MessageButton\n" + "frames 30\n" + Tap(kConversation) + "frames 36\n" +
                   "expect " + kScreens + kChatHint + " hidden\n" + "special 60041\n" + "frames 2\n" +
                   "expect " + kScreens + kChatHint + " visible\n" + Shot("cue-day-end-chat-en") +
                   Tap("Message/Header/BackButton") + "frames 40\n" + "expect Main.DayEndCue visible\n" +
                   "expect Main.NewsfeedReddot visible\n" + Shot("cue-day-end-en") +
                   // Posts arrive that nobody has read: the cue opens the feed and no more.
                   "special 60002\n" + "frames 2\n" + "tap Main.DayEndCue\n" + "frames 3\n" + "dump stack\n" +
                   // Now the feed has been read: the cue offers the next day, and hides behind its pop-up.
                   "tap Main.DayEndCue\n" + "frames 3\n" + "dump stack\n" + "expect Main.DayEndCue hidden\n" +
                   // Put off, the cue comes back; taken, the day moves on and the cue goes.
                   Tap("NextDayPopup/Dialog/LaterButton") + "frames 2\n" + "expect Main.DayEndCue visible\n" +
                   "tap Main.DayEndCue\n" + "frames 3\n" + Tap("NextDayPopup/Dialog/NextDayButton") +
                   "frames 2\n" + "expect Main.DayEndCue hidden\n" + "dump state\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.Output;
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Main", "Newsfeed", "NextDayPopup"])"));
    EXPECT_EQ(dumps[2]["StroyDay"], 2) << dumps[2];
    EXPECT_EQ(dumps[2]["NextDay"], false) << dumps[2];
}

using Language = Locale;

class StoryEndTest : public ::testing::TestWithParam<Language> {};

TEST_P(StoryEndTest, NoAfterTheCreditsLeavesAFinishedStoryWithItsCueUntilTheQuestionIsAnsweredYes) {
    const Language& language = GetParam();
    // The story reaches ending 2 and it is tapped through to the credits.
    const std::string playEnding = PlayEndingTwo("special 60102");
    GameDriver driver;
    const DriverRun first = driver.Run(
        kOnboarding + playEnding + "dump stack\n" + "expect Main.StoryEndCue hidden\n" +
            Tap("Credits/CloseButton") + "frames 2\n" + Tap("TextPopup/Dialog/NoButton") + "frames 2\n" +
            "dump stack\n" + "expect Main.StoryEndCue visible\n" +
            Shot(std::string("story-finished-") + language.Name) +
            // A chat says it too, in place of the day's hint.
            "tap Main.MessageButton\n" + "frames 30\n" + Tap(kConversation) + "frames 36\n" + "expect " +
            kScreens + "Message/BottomBar/StoryEndHint/Label visible\n" + "expect " + kScreens + kChatHint +
            " hidden\n" + Shot(std::string("story-finished-chat-") + language.Name) + "seconds 1.2\n",
        "", language.Environment);
    ASSERT_EQ(first.ExitCode, 0) << first.Log;
    auto dumps = first.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << first.Output;
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed", "Credits"])"));
    // No: the credits close and the game stays where it was.
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));

    // The next start finds the story still finished; the cue plays the credits again, whose
    // question answered no leaves the cue, and answered yes starts over with no save.
    const DriverRun second =
        driver.Run("seconds 1.2\n"
                   "expect Main.StoryEndCue visible\n"
                   "expect Main.DayEndCue hidden\n"
                   "tap Main.StoryEndCue\n"
                   "frames 3\n"
                   "dump stack\n" +
                       Tap("Credits/CloseButton") + "frames 2\n" + Tap("TextPopup/Dialog/NoButton") +
                       "frames 2\n" + "expect Main.StoryEndCue visible\n" +
                       "tap Main.StoryEndCue\n"
                       "frames 3\n" +
                       Tap("Credits/CloseButton") + "frames 2\n" +
                       Shot(std::string("story-finished-question-") + language.Name) +
                       Tap("TextPopup/Dialog/YesButton") + "frames 3\n" + "dump stack\n" + "dump prefs\n",
                   "", language.Environment);
    ASSERT_EQ(second.ExitCode, 0) << second.Log;
    dumps = second.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << second.Output;
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed", "Credits"])"));
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Loading"])"));
    EXPECT_FALSE(dumps[2].contains("Save")) << dumps[2];
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StoryEndTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test

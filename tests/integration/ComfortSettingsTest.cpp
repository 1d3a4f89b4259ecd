// The comfort section of the settings screen in the real game, headless: scrolled into view
// under the other rows, its choices shown at once, stored under their own preference keys (the
// save untouched) and shown again after a restart, in both languages.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

// Each node the comfort checks touch lies under this path. The tests copy it into a std::string
// first, because two plain literals cannot be joined with +.
constexpr const char* kComfort = "Canvas/UIController/Setting/Rows/Content/Comfort";

// An aggregate with a base: the Locale comes first in the braces, then the two texts the screen
// must show in that language.
struct Language : Locale {
    const char* Title;
    const char* Quick;
};

constexpr Language kEnglish{kEnglishLocale, "Comfort", "Quick"};
// The hex escapes hold the raw bytes, so the comparison does not depend on the encoding the
// compiler assumes for this source.
constexpr Language kChinese{kChineseLocale, "\xE8\x88\x92\xE9\x81\xA9\xE8\xA8\xAD\xE5\xAE\x9A",
                            "\xE5\xBF\xAB\xE9\x80\x9F"};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Language. Without it a failing case could print the struct as raw bytes.
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.Name;
}

class ComfortSettingsTest : public ::testing::TestWithParam<Language> {};

// Changes each setting once, then checks it at three points: on the screen, in the preferences
// dumped after the restart, and on the reopened screen.
TEST_P(ComfortSettingsTest, ChoicesShowAtOnceAndLastIntoTheNextStart) {
    const Language& language = GetParam();
    const std::string comfort = kComfort;
    // The language name is part of the file name, so the two instances do not overwrite each
    // other's picture.
    const std::string shot =
        (GameDriver::ScreenshotDir() / ("comfort-" + std::string(language.Name) + ".png")).string();
    // The order matters: the state is dumped after the taps but before the restart, and the
    // preferences only after it, so they show what outlived the first session. The checks after
    // the restart open the settings again without scrolling, since they only read nodes and tap
    // nothing there. Two Down taps must leave the music at 80, while Up on the sound must leave it
    // at 100.
    const std::string script = kNewPlayerOnHome +
                               "tap Main.SettingButton\n"
                               "frames 3\n"
                               "wheel Canvas/UIController/Setting/Rows -10\n"
                               "seconds 1\n"
                               "expect " +
                               comfort + "/Title text=" + language.Title +
                               "\n"
                               "tap " +
                               comfort +
                               "/PacingButton\n"
                               "expect " +
                               comfort + "/PacingButton/Value text=" + language.Quick +
                               "\n"
                               "tap " +
                               comfort +
                               "/MusicLevelRow/Down\n"
                               "tap " +
                               comfort +
                               "/MusicLevelRow/Down\n"
                               "tap " +
                               comfort +
                               "/SoundLevelRow/Up\n" // already at the top
                               "tap " +
                               comfort +
                               "/MotionRow/MotionToggle\n"
                               "frames 1\n"
                               "screenshot " +
                               shot +
                               "\n"
                               "mark state-before\n"
                               "dump state\n"
                               "restart\n"
                               "frames 2\n"
                               "mark comfort-prefs\n"
                               "dump prefs\n"
                               "tap Main.SettingButton\n"
                               "frames 3\n"
                               "expect " +
                               comfort + "/PacingButton/Value text=" + language.Quick +
                               "\n"
                               "expect " +
                               comfort +
                               "/MusicLevelRow/Level text=80\n"
                               "expect " +
                               comfort +
                               "/SoundLevelRow/Level text=100\n"
                               "mark motion-toggle-after-restart\n"
                               "dump tree " +
                               comfort + "/MotionRow/MotionToggle\n";
    // A new driver brings an empty data folder, so no preference from another test can be mistaken
    // for a stored choice.
    GameDriver driver;
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // Checked before any lookup by name: Dump answers a missing mark with a null value, and at()
    // on that throws instead of failing with a readable message.
    ASSERT_EQ(run.Dumps().size(), 3u) << run.Output;
    // The game state's switches stay the mute: the levels do not touch them.
    EXPECT_EQ(run.Dump("state-before").at("Music"), true);
    EXPECT_EQ(run.Dump("state-before").at("SoundEffect"), true);
    // One tap on the pacing button both shows the Quick text and stores the number 2, so the text
    // and the number are checked as a pair.
    EXPECT_EQ(run.Dump("comfort-prefs").at("comfort.pacing"), 2) << run.Dump("comfort-prefs");
    EXPECT_EQ(run.Dump("comfort-prefs").at("comfort.musicLevel"), 80) << run.Dump("comfort-prefs");
    EXPECT_EQ(run.Dump("comfort-prefs").at("comfort.soundLevel"), 100) << run.Dump("comfort-prefs");
    // Stored as the number 1; a JSON true would not compare equal to it.
    EXPECT_EQ(run.Dump("comfort-prefs").at("comfort.reducedMotion"), 1) << run.Dump("comfort-prefs");
    // The toggle has no text to expect, so its picture in the dumped tree tells whether it came
    // back switched on.
    EXPECT_EQ(run.Dump("motion-toggle-after-restart").at("picture"), "UI/ToggleOn")
        << run.Dump("motion-toggle-after-restart");
}

// The last argument names the instances by language instead of by index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ComfortSettingsTest, ::testing::Values(kEnglish, kChinese),
                         NamedByLanguage());

// Switches reduced motion on through the settings screen, then opens a conversation and looks at
// where the chat area lies almost at once.
TEST(ReducedMotionTest, TheChatIsInPlaceAfterOneFrameInsteadOfSliding) {
    const std::string comfort = kComfort;
    GameDriver driver;
    // The wait of two frames after the conversation is tapped is the point of the test: a longer
    // one could let a slide finish and pass even with the motion still on. The earlier waits, a
    // second after closing the settings and 30 frames on the message list, come before that and
    // may be longer.
    const DriverRun run = driver.Run(kNewPlayerOnHome +
                                     "tap Main.SettingButton\n"
                                     "frames 3\n"
                                     "wheel Canvas/UIController/Setting/Rows -10\n"
                                     "seconds 1\n"
                                     "tap " +
                                     comfort +
                                     "/MotionRow/MotionToggle\n"
                                     "tap Canvas/UIController/Setting/Header/CloseButton\n"
                                     "seconds 1\n"
                                     "tap Main.MessageButton\n"
                                     "frames 30\n"
                                     "tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/"
                                     "Conversation20102\n"
                                     "frames 2\n"
                                     "dump stack\n"
                                     "dump tree Canvas/UIController/Message/ChatArea\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // This script sets no marks, so the dumps are read by position: 0 is the stack, 1 the chat
    // tree.
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.Output;
    // The last stack entry is the top screen. This shows that the chat did open, so the position
    // below is that of an open chat.
    EXPECT_EQ(dumps[0].back(), "Message") << dumps[0];
    // Sliding, the chat would be far to the right two frames in.
    EXPECT_EQ(dumps[1].at("rect").at(0), 0) << dumps[1].at("rect");
}

} // namespace
} // namespace phonetale_test

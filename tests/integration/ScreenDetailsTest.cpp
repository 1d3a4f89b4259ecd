// Small things a player sees, in the real game headless: conversation previews cut with "…",
// text-only posts on the player's own profile shown by their first words, the back key on the
// newsfeed asking before it leaves the game, and the ending's text band leaving the props in view.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

using Language = Locale;
const std::string kOnboarding = kNewPlayerOnHome;

// The result goes straight into a script after "screenshot". Callers put the language's name into
// the file name, so the two runs of a test keep separate pictures.
std::string Shot(const std::string& name) {
    return (GameDriver::ScreenshotDir() / name).string();
}

// Holds no state of its own: each test starts its own driver and takes from the parameter the
// environment that sets the game's language and the name for its screenshot.
class ScreenDetailsTest : public ::testing::TestWithParam<Language> {};

// Works on geometry alone: the right edge of each wide label is compared with the end of its last
// drawn character, so the same checks serve both languages.
TEST_P(ScreenDetailsTest, ConversationPreviewsThatDoNotFitEndInAnEllipsis) {
    GameDriver driver;
    const DriverRun run =
        driver.Run(std::string(kOnboarding) + "tap Main.MessageButton\nseconds 1\nscreenshot " +
                       Shot(std::string("message-list-") + GetParam().Name + ".png") +
                       "\ndump glyphs Canvas/UIController/MessageList\n",
                   "", GetParam().Environment);
    // Checked before the dumps are looked at, so a script that failed part way is reported with
    // its log and not as a wrong number of dumps.
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.Output;
    // Both counts are checked after the loop, since a list without wide labels, or without a cut
    // one, would otherwise pass with nothing compared.
    int previews = 0, cut = 0;
    for (const nlohmann::json& label : dumps[0]) {
        const nlohmann::json& glyphs = label["glyphs"];
        // Previews are the labels of one line that are wider than half the row.
        if (glyphs.empty() || label["rect"][2].get<int>() < 250)
            continue;
        ++previews;
        // Rectangles are [x, y, width, height]. A label at x 20 and 300 wide ends at 320: its last
        // character may end at 321 at most, or at 316 when the label is marked as cut.
        const double right = label["rect"][0].get<double>() + label["rect"][2].get<double>();
        const nlohmann::json& last = glyphs.back()["rect"];
        EXPECT_LE(last[0].get<double>() + last[2].get<double>(), right + 1) << label["text"];
        if (label["ellipsis"] == true) {
            ++cut;
            // Room was made: the ellipsis (about a third of an em) fits after the last character.
            EXPECT_LE(last[0].get<double>() + last[2].get<double>(), right - 4) << label["text"];
        }
    }
    EXPECT_GE(previews, 3);
    EXPECT_GE(cut, 1) << "the long first lines of the day are cut with an ellipsis";
}

TEST_P(ScreenDetailsTest, TextOnlyPostsOnTheOwnProfileShowTheirFirstWords) {
    GameDriver driver;
    // Nothing is chosen between opening the post panel and posting, so the post goes out as the
    // panel offers it. The waits of 30 frames let each screen come up before the next tap.
    const DriverRun run = driver.Run(std::string(kOnboarding) +
                                         "tap Newsfeed.PostButton\n"
                                         "frames 30\n"
                                         "tap Canvas/UIController/PlayerPost/Panel/PostButton\n"
                                         "frames 30\n"
                                         "tap Main.ProfileButton\n"
                                         "frames 30\n"
                                         "screenshot " +
                                         Shot(std::string("profile-text-tile-") + GetParam().Name + ".png") +
                                         "\n"
                                         "dump glyphs Canvas/UIController/Profile/Scrollview\n",
                                     "", GetParam().Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.Output;
    // Must stop the test when it fails, because the first label is read right after. It also shows
    // that the new player's profile held no other labelled tile.
    ASSERT_EQ(dumps[0].size(), 1u) << "one tile, with one label";
    const nlohmann::json& tile = dumps[0][0];
    EXPECT_GE(tile["glyphs"].size(), 8u) << tile["text"];
    // The label sits inside its tile, which fills a grid cell of the 450-pixel-wide screen.
    EXPECT_GT(tile["rect"][2].get<int>(), 100);
    // Both bounds are exclusive. A third of the screen's width, 150, passes, while half of it,
    // 225, would fail.
    EXPECT_LT(tile["rect"][2].get<int>(), 160);
}

// Both answers are tried in one run: No has to lead back to the newsfeed, then a second press of
// the back key and Yes have to end the game.
TEST_P(ScreenDetailsTest, TheBackKeyOnTheNewsfeedAsksBeforeLeavingTheGame) {
    GameDriver driver;
    const std::string dialog = "Canvas/UIController/TextPopup/Dialog";
    const DriverRun run = driver.Run(std::string(kOnboarding) +
                                         "key back\n"
                                         "frames 5\n"
                                         "mark asked\n"
                                         "dump stack\n"
                                         "screenshot " +
                                         Shot(std::string("quit-question-") + GetParam().Name + ".png") +
                                         "\n"
                                         "tap " +
                                         dialog +
                                         "/NoButton\n"
                                         "frames 20\n"
                                         "mark stayed\n"
                                         "dump stack\n"
                                         "key back\n"
                                         "frames 5\n"
                                         "tap " +
                                         dialog +
                                         "/YesButton\n"
                                         "frames 5\n"
                                         "dump stack\n", // never reached: the game has ended
                                     "", GetParam().Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // Two dumps out of the three in the script are the proof that Yes ended the game: had it gone
    // on, the last "dump stack" would have added a third.
    ASSERT_EQ(run.Dumps().size(), 2u) << run.Output;
    // The last entry of the stack is the screen on top, so the question has to be above everything
    // else.
    EXPECT_EQ(run.Dump("asked").back(), "TextPopup") << run.Dump("asked");
    EXPECT_NE(run.Dump("stayed").back(), "TextPopup") << run.Dump("stayed");
    // The newsfeed is looked for anywhere in the stack, so its exact place does not matter.
    EXPECT_NE(std::find(run.Dump("stayed").begin(), run.Dump("stayed").end(), "Newsfeed"),
              run.Dump("stayed").end())
        << run.Dump("stayed");
}

// The screen rectangle ([x, y, width, height], y up) of the named child of a node, or null.
const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    // Looks at direct children only and returns the first match as a whole node, with its activity
    // and children as well as its rectangle. The pointer leads into the given node, which has to
    // outlive it.
    if (!node.contains("children"))
        return nullptr;
    for (const auto& child : node["children"])
        if (child["name"] == name)
            return &child;
    return nullptr;
}

// Takes three snapshots of one ending: before any tap, with the calendar's text up, and with the
// train's texts up. The first must show no band; in the other two the band's top is compared with
// the foot of each prop.
TEST_P(ScreenDetailsTest, TheEndingTextBandIsAsTallAsItsTextsAndLeavesThePropsInView) {
    const std::string screen = "Canvas/UIController/EndingTransition";
    const std::string tap = "tap " + screen + "/TapArea\n";
    GameDriver driver;
    // The order matters: the first tap folds the calendar away and the second brings its text,
    // then the gate's card has to be dragged before the taps that lead to the train's texts. The
    // 2.1 seconds after a tap let its change finish before the next one.
    const DriverRun run = driver.Run(
        std::string(kOnboarding) + "ending 2\nframes 2\n" + NamedDump("calendar", "tree " + screen) + tap +
            "seconds 2.1\n" + tap + "seconds 2.1\n" + NamedDump("calendar-text", "tree " + screen) + tap +
            "frames 2\n" + "drag " + screen + "/Scenes/GateScene/Card -32 422 20\nframes 2\n" + tap +
            "seconds 2.1\n" + tap + "seconds 2.1\n" + tap + "seconds 2.1\n" + "screenshot " +
            Shot(std::string("ending-train-band-") + GetParam().Name + ".png") + "\n" +
            NamedDump("train-texts", "tree " + screen),
        "", GetParam().Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 3u) << run.Output;
    const nlohmann::json* calendar = Child(run.Dump("calendar"), "TextShade");
    ASSERT_NE(calendar, nullptr) << run.Dump("calendar");
    EXPECT_FALSE(calendar->at("active").get<bool>()) << "no band before a text shows";

    const nlohmann::json& calendarText = run.Dump("calendar-text");
    // The pairs hold pointers to the dumps, so the address tells further down which scene is being
    // checked.
    for (const auto& [dump, sceneName] :
         {std::pair{&calendarText, "CalenderScene"}, std::pair{&run.Dump("train-texts"), "TrainScene"}}) {
        const nlohmann::json& shade = *Child(*dump, "TextShade");
        ASSERT_TRUE(shade["active"].get<bool>()) << sceneName;
        // With y up, the top is the foot plus the height: a band at y 20 that is 80 high reaches
        // 100, and a prop passes if its foot is at 99 or higher.
        const double bandTop = shade["rect"][1].get<double>() + shade["rect"][3].get<double>();
        const nlohmann::json* scene = Child(*Child(*dump, "Scenes"), sceneName);
        ASSERT_NE(scene, nullptr) << sceneName;
        ASSERT_TRUE(scene->at("active").get<bool>()) << sceneName;
        int props = 0;
        for (const auto& prop : scene->at("children")) {
            if (prop["name"] == "Picture" || !prop["active"].get<bool>())
                continue;
            // Counts only what was compared, after the scene's "Picture" and inactive children are
            // passed over.
            ++props;
            EXPECT_LE(bandTop, prop["rect"][1].get<double>() + 1) << prop["name"] << " in " << sceneName;
        }
        // Without this, a scene whose props were all hidden or renamed would pass unchecked.
        EXPECT_GT(props, 0) << sceneName;
        // Only as tall as the texts it holds: one text of a line or two, not a fixed block.
        if (dump == &calendarText) {
            // The limit holds for the calendar's single text only; the train scene shows several
            // texts, so there only the band's position is checked.
            EXPECT_LT(shade["rect"][3].get<double>(), 90) << shade;
        }
    }
}

// Runs each of the four tests once per language, eight cases in all, with the language in the
// case's name.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenDetailsTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test

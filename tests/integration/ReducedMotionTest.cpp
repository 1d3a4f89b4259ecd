// Reduced motion in the real game, headless, beyond the chat's slide: the banner shows and goes
// in place, and the ending's calendar fades where it folded, its next label stays its size and
// its texts stand where they rise. Each case runs with the setting off (the movement is there)
// and on (no frame moves), so the comparison shows the switch at work.
#include "integration/GameDriver.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace phonetale_test {
namespace {

const std::string kTurnOn = "tap Main.SettingButton\n"
                            "frames 3\n"
                            "wheel Canvas/UIController/Setting/Rows -10\n"
                            "seconds 1\n"
                            "tap Canvas/UIController/Setting/Rows/Content/Comfort/MotionRow/MotionToggle\n"
                            "tap Canvas/UIController/Setting/Header/CloseButton\n"
                            "seconds 1\n";

// `count` dumps of the widget at path, one every `every` frames.
std::string Sample(const std::string& path, int count, int every) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "frames " + std::to_string(every) + "\ndump tree " + path + "\n";
    return lines;
}

using Box = std::vector<int>;

// The distinct boxes the widget had in the samples where it was on screen, how many those
// samples were, and the last box.
struct Seen {
    std::set<Box> Boxes;
    int Active = 0;
    Box Last;
};

Seen Boxes(const std::vector<nlohmann::json>& dumps) {
    Seen seen;
    for (const nlohmann::json& dump : dumps)
        if (dump.value("active", false)) {
            ++seen.Active;
            seen.Last = dump.at("rect").get<Box>();
            seen.Boxes.insert(seen.Last);
        }
    return seen;
}

// Where the still widget must stand: where the movement ends, or at one of the places it
// passes (its rest before or after).
enum class Stands { WhereItEnds, WhereItRests };

struct Case {
    const char* Name;
    std::string Opening; // after the onboarding (and the switch)
    std::string Path;    // the widget that moves
    int Samples;
    int Every;
    Stands Still;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.Name;
}

const std::string kEnding = "Canvas/UIController/EndingTransition/";
const std::string kCalendar = kEnding + "Scenes/CalenderScene/Calender";
const std::string kBalloon = "Canvas/UIController/Credits/Background/balloon";
const std::string kOptions = "Canvas/UIController/Message/ChatArea/OptionLayout";
const std::string kTapAndWait = "tap " + kEnding + "TapArea\nseconds 2.1\n";

const Case kCases[] = {
    // The banners of the day's first posts, then an achievement's, pop one after another, each
    // up for two and a half seconds.
    {"Banner", "seconds 8\nspecial 60080\n", "Canvas/UIController/PushNotification/Banner", 100, 3,
     Stands::WhereItRests},
    // The newsfeed shown again while it is up (as a banner of a post gone from the feed does)
    // goes back to its top.
    {"Feed",
     "tap Main.NewsfeedButton\nseconds 1\nwheel Canvas/UIController/Newsfeed/MainScrollView -10\nseconds "
     "1\nshow Newsfeed\n",
     "Canvas/UIController/Newsfeed/MainScrollView/PostRoots", 10, 2, Stands::WhereItEnds},
    // The answer panel goes down as an answer is tapped.
    {"AnswerPanel",
     "tap Main.MessageButton\nframes 30\ntap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/"
     "Conversation20102\nframes 40\ntap " +
         kOptions + "/OptionContent/Option0\n",
     kOptions, 10, 2, Stands::WhereItEnds},
    // The calendar (seen once before) folds away at the first tap.
    {"Calendar", "ending 2\nframes 2\ndump tree " + kCalendar + "\ntap " + kEnding + "TapArea\n", kCalendar,
     12, 4, Stands::WhereItRests},
    // The second tap brings the calendar's one text, rising into the band.
    {"Text", "ending 2\nframes 2\n" + kTapAndWait + "tap " + kEnding + "TapArea\n",
     kEnding + "TextClip/Texts/Text1", 16, 4, Stands::WhereItEnds},
    // The credits' background drifts and waves.
    {"Credits", "show Credits\nframes 1\ndump tree " + kBalloon + "\n", kBalloon, 10, 6,
     Stands::WhereItRests},
    // Ending 3's third tap moves on to the door, and the label that says a tap moves on pops.
    {"NextLabel", "ending 3\nframes 2\n" + kTapAndWait + kTapAndWait + "tap " + kEnding + "TapArea\n",
     kEnding + "NextLabel", 10, 2, Stands::WhereItEnds},
};

class ReducedMotionScenesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReducedMotionScenesTest, MovesWithTheSettingOffAndStandsStillWithItOn) {
    const Case& c = GetParam();
    Seen moving;
    for (const bool on : {false, true}) {
        GameDriver driver;
        const DriverRun run = driver.Run(kNewPlayerOnHome + (on ? kTurnOn : std::string()) + c.Opening +
                                         Sample(c.Path, c.Samples, c.Every));
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        const Seen seen = Boxes(run.Dumps());
        ASSERT_GT(seen.Active, 2) << (on ? "on" : "off") << ": never on screen\n" << run.Output;
        if (!on) {
            EXPECT_GT(seen.Boxes.size(), 2u) << "no movement with the setting off";
            moving = seen;
            continue;
        }
        EXPECT_EQ(seen.Boxes.size(), 1u) << "it moved with reduced motion on";
        if (c.Still == Stands::WhereItEnds)
            EXPECT_EQ(seen.Last, moving.Last) << "it did not get where the movement goes";
        else
            EXPECT_TRUE(moving.Boxes.count(seen.Last)) << "it stands where the moving one never is";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReducedMotionScenesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace phonetale_test

// The settings screen in the real game, headless: opened from home, the music switched off, the
// language flipped (the screen's own labels follow at once, the home logo at the next start),
// the screen closed; and the reset, which asks first and on yes starts a fresh game.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

// Drives the game by text scripts and checks what comes back. A test joins commands into a string,
// one per line, and hands it to GameDriver with an environment that picks the language. "expect"
// lines are checked while the script runs; "dump" lines come back as JSON for the assertions that
// follow, found by the name of the "mark" before them or by their index. The exit code and dump
// count are asserted first, since the later lookups rely on both. Adding or removing a dump
// therefore means changing the count as well.
struct Language : Locale {
    int Code;
    const char* LanguageLabel; // the language row's title in this language
    const char* OtherLogo;     // the home logo once the language is switched
    int OtherCode;
    const char* OtherValue; // the language row's value once the language is switched
};

// The first initializer fills the Locale base, the rest the fields in order. The two constants
// mirror each other: English expects code 41 after the switch, which is the code Chinese starts
// from, and Chinese expects 10.
constexpr Language kEnglish{kEnglishLocale, 10, "Language",
                            "UI/LogoZH",    41, "\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87"};
constexpr Language kChinese{kChineseLocale, 41, "\xE8\xAA\x9E\xE8\xA8\x80", "UI/LogoEN", 10, "English"};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Language. Without it a failing case would print the struct as raw bytes.
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.Name;
}

// Gives the bare path: the caller supplies the "screenshot " command, the .png ending and the
// newline.
std::string Shot(const std::string& name) {
    return (GameDriver::ScreenshotDir() / name).string();
}

// Every script here begins with this, so the tap on Main.SettingButton that follows finds the home
// screen on show.
const std::string kOnboarding = kNewPlayerOnHome;

// A plain pointer, so it has to be wrapped in std::string before it can be joined to a literal
// with +.
constexpr const char* kRows = "Canvas/UIController/Setting/Rows/Content";

class SettingsTest : public ::testing::TestWithParam<Language> {};

// One run covers both sides of the restart, so what is read afterwards can only have come through
// storage. The music toggle and the language row are tapped once each, leaving a single change of
// each to look for.
TEST_P(SettingsTest, MusicOffAndTheOtherLanguageLastIntoTheNextStart) {
    const Language& language = GetParam();
    const std::string rows = kRows;
    // Adjacent literals merge before any + is applied, so each + has a std::string on its left.
    // The label is expected in the starting language, the value after the tap in the other one.
    // The settings close before the 1.1 seconds pass because it is the home screen that saves
    // periodically; restarting at once could lose both changes.
    const std::string script = std::string(kOnboarding) +
                               "tap Main.SettingButton\n"
                               "frames 3\n"
                               "mark settings-open\n"
                               "dump stack\n"
                               "mark music-toggle\n"
                               "dump tree " +
                               rows +
                               "/MusicRow/MusicToggle\n"
                               "expect " +
                               rows + "/LanguageButton/Label text=" + language.LanguageLabel +
                               "\n"
                               "screenshot " +
                               Shot(std::string("settings-") + language.Name + ".png") +
                               "\n"
                               "tap Setting.Music\n"
                               "frames 1\n"
                               "mark music-toggled-off\n"
                               "dump tree " +
                               rows +
                               "/MusicRow/MusicToggle\n"
                               "tap " +
                               rows +
                               "/LanguageButton\n"
                               "frames 1\n"
                               "mark language-switched\n"
                               "dump state\n"
                               "expect " +
                               rows + "/LanguageButton/Value text=" + language.OtherValue +
                               "\n"
                               "screenshot " +
                               Shot(std::string("settings-switched-") + language.Name + ".png") +
                               "\n"
                               "tap Canvas/UIController/Setting/Header/CloseButton\n"
                               "frames 2\n"
                               "mark closed\n"
                               "dump stack\n"
                               "seconds 1.1\n"
                               "restart\n"
                               "frames 2\n"
                               "mark restarted\n"
                               "dump state\n"
                               "mark restarted-logo\n"
                               "dump tree Canvas/UIController/Main/Logo\n"
                               "tap Main.SettingButton\n"
                               "frames 3\n"
                               "mark restarted-music-toggle\n"
                               "dump tree " +
                               rows +
                               "/MusicRow/MusicToggle\n"
                               "expect " +
                               rows + "/LanguageButton/Value text=" + language.OtherValue + "\n";
    GameDriver driver;
    // The environment puts the game into the language under test; the commands are the same for
    // both languages apart from expected texts and screenshot names.
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // One dump for each of the eight marks.
    ASSERT_EQ(run.Dumps().size(), 8u) << run.Output;

    // A stack dump lists the screens from bottom to top, so back() is the one in front.
    EXPECT_EQ(run.Dump("settings-open").back(), "Setting") << run.Dump("settings-open");
    // at() throws on a missing key, so a renamed field fails the test instead of comparing with
    // null.
    EXPECT_EQ(run.Dump("music-toggle").at("picture"), "UI/ToggleOn") << run.Dump("music-toggle");
    EXPECT_EQ(run.Dump("music-toggled-off").at("picture"), "UI/ToggleOff") << run.Dump("music-toggled-off");
    EXPECT_EQ(run.Dump("language-switched").at("Music"), false);
    // Sound effects were not touched: this shows that the music tap changed the music alone.
    EXPECT_EQ(run.Dump("language-switched").at("SoundEffect"), true);
    EXPECT_EQ(run.Dump("language-switched").at("Language"), language.OtherCode);
    // Looks for membership rather than an exact stack, so another screen lying over home does not
    // matter.
    EXPECT_NE(std::find(run.Dump("closed").begin(), run.Dump("closed").end(), "Main"),
              run.Dump("closed").end())
        << run.Dump("closed");
    EXPECT_EQ(std::find(run.Dump("closed").begin(), run.Dump("closed").end(), "Setting"),
              run.Dump("closed").end())
        << run.Dump("closed");
    // The home screen's periodic save took both settings into the next start.
    EXPECT_EQ(run.Dump("restarted").at("Music"), false);
    EXPECT_EQ(run.Dump("restarted").at("Language"), language.OtherCode);
    // The logo is checked only after the restart, as it keeps the old language until then. The
    // English run ends on UI/LogoZH, the Chinese one on UI/LogoEN.
    EXPECT_EQ(run.Dump("restarted-logo").at("picture"), language.OtherLogo);
    // The state above shows that the setting was stored; this shows that the reopened screen draws
    // its toggle from it.
    EXPECT_EQ(run.Dump("restarted-music-toggle").at("picture"), "UI/ToggleOff")
        << run.Dump("restarted-music-toggle");
}

// Runs the parameterised test once per language; NamedByLanguage supplies the case names.
INSTANTIATE_TEST_SUITE_P(BothLanguages, SettingsTest, ::testing::Values(kEnglish, kChinese),
                         NamedByLanguage());

// Runs in English alone, since the question's wording is written out in the script. No is answered
// before yes in the same run, so the save is first seen to survive and its later absence is due to
// the yes.
TEST(SettingsResetTest, TheResetAsksFirstAndOnYesStartsAFreshGameAtTheOnboardingScreen) {
    const std::string popup = "Canvas/UIController/TextPopup/Dialog";
    GameDriver driver;
    // The question closes on no, so the reset button has to be tapped a second time before yes can
    // be answered. Each tap is followed by three frames for the screens to change before the next
    // command looks at them.
    const DriverRun run = driver.Run(std::string(kOnboarding) +
                                         "tap Main.SettingButton\n"
                                         "frames 3\n"
                                         "tap " +
                                         std::string(kRows) +
                                         "/ResetButton\n"
                                         "frames 3\n"
                                         "mark asked\n"
                                         "dump stack\n"
                                         "expect " +
                                         popup +
                                         "/Content text=Are you sure? Once it's gone, it's gone.\n"
                                         "screenshot " +
                                         Shot("settings-reset-question-en.png") +
                                         "\n"
                                         "tap " +
                                         popup +
                                         "/NoButton\n"
                                         "frames 3\n"
                                         "mark said-no\n"
                                         "dump stack\n"
                                         "mark prefs-kept\n"
                                         "dump prefs\n"
                                         "tap " +
                                         std::string(kRows) +
                                         "/ResetButton\n"
                                         "frames 3\n"
                                         "tap " +
                                         popup +
                                         "/YesButton\n"
                                         "frames 3\n"
                                         "mark said-yes\n"
                                         "dump stack\n"
                                         "mark prefs-reset\n"
                                         "dump prefs\n"
                                         "mark fresh-state\n"
                                         "dump state\n"
                                         "expect Loading.NameInput visible\n",
                                     "", kEnglish.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // Three stack dumps, two of the prefs and one of the state.
    ASSERT_EQ(run.Dumps().size(), 6u) << run.Output;
    EXPECT_EQ(run.Dump("asked").back(), "TextPopup") << run.Dump("asked");
    // No: the question goes and the settings screen and the save stay.
    EXPECT_EQ(run.Dump("said-no").back(), "Setting") << run.Dump("said-no");
    EXPECT_TRUE(run.Dump("prefs-kept").contains("Save")) << run.Dump("prefs-kept");
    // Yes: the save is gone and a fresh game waits for a name.
    EXPECT_EQ(run.Dump("said-yes"), nlohmann::json::parse(R"(["Loading"])"));
    // Means something only together with prefs-kept above, which found the same key before the
    // yes.
    EXPECT_FALSE(run.Dump("prefs-reset").contains("Save")) << run.Dump("prefs-reset");
    // Checks the running game as well as the stored prefs: a reset that cleared the save but kept
    // the old player in memory would fail here.
    EXPECT_NE(run.Dump("fresh-state").at("PlayerName"), "Mia") << run.Dump("fresh-state");
}

// The same button is tapped twice, first with the field empty and then with 3 in it, so the typed
// number is what makes the difference.
TEST(SettingsEndingTest, TheEndingFieldPlaysTheTypedEndingOnlyForANumber) {
    const std::string field = std::string(kRows) + "/EndingTest/EndingInput";
    const std::string play = std::string(kRows) + "/EndingTest/EndingTestButton";
    GameDriver driver;
    // The wheel brings the row into view and the second lets the scrolling settle before the tap.
    // PHONETALE_DEVELOPER=1 is needed because the row is hidden without it. There are no marks
    // here, so the dumps are read by position: stacks at 0 and 2, states at 1 and 3.
    const DriverRun run = driver.Run(std::string(kOnboarding) +
                                         "tap Main.SettingButton\n"
                                         "frames 3\n"
                                         // The authors' row is the last one, below the comfort section.
                                         "wheel Canvas/UIController/Setting/Rows -20\n"
                                         "seconds 1\n"
                                         "tap " +
                                         play +
                                         "\n"
                                         "frames 2\n"
                                         "dump stack\n" // 0: an empty field
                                         "dump state\n" // 1
                                         "tap " +
                                         field +
                                         "\n"
                                         "type " +
                                         field +
                                         " 3\n"
                                         "tap " +
                                         play +
                                         "\n"
                                         "frames 2\n"
                                         "dump stack\n"  // 2
                                         "dump state\n", // 3
                                     "", std::string(kEnglish.Environment) + " PHONETALE_DEVELOPER=1");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // Held in a non-const variable because the save time is erased from two of the dumps below.
    std::vector<nlohmann::json> dumps = run.Dumps();
    // Has to stop the test on a mismatch, as indexing a vector past its end is undefined.
    ASSERT_EQ(dumps.size(), 4u) << run.Output;
    EXPECT_EQ(dumps[0].back(), "Setting") << dumps[0];
    EXPECT_EQ(dumps[2].back(), "EndingTransition") << dumps[2];
    // Only a showing: apart from the home screen's save time the game state is the one before.
    dumps[1].erase("SaveTime");
    // Both sides lose the key, or the comparison would fail on it alone.
    dumps[3].erase("SaveTime");
    // Compares the whole state, so anything the ending left behind would show, whichever field it
    // landed in.
    EXPECT_EQ(dumps[3], dumps[1]);
}

// A player's settings have no ending test: it would play every ending before it is earned.
TEST(SettingsEndingTest, TheEndingTestIsAnAuthorsRowHiddenFromPlayers) {
    const std::string row = std::string(kRows) + "/EndingTest";
    // The settings screen is expected visible first, so a hidden row cannot be mistaken for a
    // screen that never opened.
    const std::string script = std::string(kOnboarding) + "tap Main.SettingButton\n" + "frames 3\n" +
                               "expect Canvas/UIController/Setting visible\n" + "dump tree " + row + "\n";
    // Each run has its own driver. A second run on one driver carries on from the first one's
    // save, while this script has to begin with a new player.
    GameDriver player;
    const DriverRun hidden = player.Run(script, "", kEnglish.Environment);
    GameDriver author;
    // Same script and language; the added variable is the one difference between the runs.
    const DriverRun shown =
        author.Run(script, "", std::string(kEnglish.Environment) + " PHONETALE_DEVELOPER=1");
    ASSERT_EQ(hidden.ExitCode, 0) << hidden.Log;
    ASSERT_EQ(shown.ExitCode, 0) << shown.Log;
    ASSERT_EQ(hidden.Dumps().size(), 1u) << hidden.Output;
    ASSERT_EQ(shown.Dumps().size(), 1u) << shown.Output;
    // A hidden row is still in the tree and can be dumped, so the test reads its active flag
    // instead of expecting it to be absent.
    EXPECT_FALSE(hidden.Dumps()[0].at("active").get<bool>());
    EXPECT_TRUE(shown.Dumps()[0].at("active").get<bool>());
}

} // namespace
} // namespace phonetale_test

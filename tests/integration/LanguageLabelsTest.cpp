// Every fixed label in the real game speaks one language, the player's: the onboarding prompt,
// the newsfeed, the composer, the profile, the chat list, the notifications, the credits, the
// demo-end pop-up, the next-day pop-up, the desk transition, the day-end cue, the achievement
// and save slot lists and the question pop-up are walked headless in each language,
// and every visible label of the screen tree is checked for the other language's script. Then
// the language is switched in the settings and every label still showing changes at once, and
// the home logo with it when home shows again.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace phonetale_test {
namespace {

struct Label {
    std::string Path;
    std::string Text;
};

// The labels a player can see: active nodes under active parents that show a text.
void CollectVisibleLabels(const nlohmann::json& node, const std::string& parent, std::vector<Label>& out) {
    if (!node.value("active", true))
        return;
    const std::string path = parent + "/" + node.value("name", std::string());
    if (node.contains("text") && node["text"].is_string() && !node["text"].get<std::string>().empty())
        out.push_back({path, node["text"].get<std::string>()});
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"])
            CollectVisibleLabels(child, path, out);
}

// Chinese script: CJK punctuation, ideographs and full-width forms.
bool HasChineseScript(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF))
            return true;
        i += static_cast<std::size_t>(length);
    }
    return false;
}

// English wording: two Latin words in a row ("Next day"); a lone name such as "NestBot" or
// "CREDITS.md" is not a phrase, nor are the names of the works and licences that the credits
// must give as they are.
bool HasEnglishPhrase(std::string text) {
    static const std::regex names("Noto Sans CJK TC|SIL Open Font License|Twitter, Inc\\.");
    static const std::regex phrase("[A-Za-z']{2,}[,.!?]? +[A-Za-z']{2,}");
    return std::regex_search(std::regex_replace(text, names, "NAME"), phrase);
}

// Every visible label of one screen tree dump, checked for the language the game speaks.
void ExpectOneLanguage(const nlohmann::json& tree, bool chinese, const std::string& where) {
    std::vector<Label> labels;
    CollectVisibleLabels(tree, "", labels);
    EXPECT_FALSE(labels.empty()) << where;
    for (const Label& label : labels) {
        EXPECT_EQ(label.Text.find("No such string"), std::string::npos) << where << " " << label.Path;
        if (chinese)
            EXPECT_FALSE(HasEnglishPhrase(label.Text)) << where << " " << label.Path << ": " << label.Text;
        else
            EXPECT_FALSE(HasChineseScript(label.Text)) << where << " " << label.Path << ": " << label.Text;
    }
}

struct Language : Locale {
    bool Chinese;
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.Name;
}

class LanguageLabelsTest : public ::testing::TestWithParam<Language> {};

TEST_P(LanguageLabelsTest, EveryScreenSpeaksThePlayersLanguageAndFollowsTheSwitchAtOnce) {
    const Language& language = GetParam();
    const std::string lang = language.Name;
    const std::string screens = "Canvas/UIController";
    const std::string dump = "dump tree " + screens + "\n";
    const auto shot = [&lang](const std::string& name) {
        return "screenshot " +
               (GameDriver::ScreenshotDir() / ("labels-" + lang + "-" + name + ".png")).string() + "\n";
    };
    const std::string rows = screens + "/Setting/Rows/Content";
    const std::vector<std::string> steps = {
        // The onboarding prompt and its button.
        "frames 2\n" + dump,
        "tap Loading.NameInput\ntype Loading.NameInput Mia\ntap Loading.NameConfirmButton\nframes 30\n"
        "tap Loading.AvatarConfirmButton\nseconds 1.2\n" +
            shot("newsfeed") + dump,
        // Day 1's notification banners, which come down over the compose button, pass first.
        "seconds 25\ntap Newsfeed.PostButton\nframes 30\n" + shot("composer") + dump,
        "key back\nframes 30\ntap Main.ProfileButton\nframes 30\n" + shot("profile") + dump,
        "tap Main.MessageButton\nframes 30\n" + dump,
        "tap Main.NotificationButton\nframes 30\n" + dump,
        "show Credits\nframes 2\n" + shot("credits") + dump,
        "tap " + screens + "/Credits/CloseButton\nframes 2\nshow DemoEndPopup\nframes 2\n" + dump,
        // The day is over: the next-day pop-up over the feed, then, put off, the cue on the dock.
        "tap " + screens +
            "/DemoEndPopup/Dialog/CloseButton\nframes 2\nspecial 60041\n"
            "tap Main.NewsfeedButton\nframes 3\n" +
            shot("next-day") + dump,
        // Taken, the desk transition and its tap hint; then day 2 ends too.
        "tap " + screens + "/NextDayPopup/Dialog/NextDayButton\nseconds 4.5\n" + shot("desk") + dump,
        "tap " + screens +
            "/NextDayTransition/TapArea\nframes 30\nspecial 60042\ntap Main.MessageButton\n"
            "frames 3\ntap Main.NewsfeedButton\nframes 3\n" +
            dump,
        "tap " + screens +
            "/NextDayPopup/Dialog/LaterButton\nframes 2\ntap Main.MessageButton\nseconds 1.2\n" +
            shot("day-end-cue") + "expect Main.DayEndCue visible\n" + dump,
        "tap Main.SettingButton\nframes 3\ntap " + rows + "/AchievementButton\nframes 30\n" + dump,
        "key back\nframes 30\ntap " + rows + "/RecordButton\nframes 30\n" + dump,
        "key back\nframes 30\ntap " + rows + "/ResetButton\nframes 3\n" + shot("question") + dump,
        "tap " + screens + "/TextPopup/Dialog/NoButton\nframes 3\n" + dump,
        // The switch: the settings, the dock's cue and the home screen all at once.
        "tap " + rows + "/LanguageButton\nframes 1\n" + dump,
    };
    std::string script;
    for (const std::string& step : steps)
        script += step;
    // Home shows again once the settings close (they took the chat list's place): its logo follows.
    script += "tap " + screens + "/Setting/Header/CloseButton\nframes 2\ndump stack\ndump tree " + screens +
              "/Main/Logo\n" +
              // Screens hidden at the switch take the new language when they show again.
              "tap Main.NewsfeedButton\nframes 3\n" + dump;
    GameDriver driver;
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), steps.size() + 3) << run.Output;
    EXPECT_EQ(dumps[steps.size()], nlohmann::json::parse(R"(["Main"])"));
    EXPECT_EQ(dumps[steps.size() + 1]["picture"], language.Chinese ? "UI/LogoEN" : "UI/LogoZH")
        << dumps[steps.size() + 1];
    ExpectOneLanguage(dumps.back(), !language.Chinese, "shown after the switch");
    dumps.resize(steps.size());
    for (std::size_t i = 0; i + 1 < dumps.size(); ++i)
        ExpectOneLanguage(dumps[i], language.Chinese, "step " + std::to_string(i));

    // Every label visible before the switch that spoke the old language now speaks the new one.
    std::vector<Label> before, after;
    CollectVisibleLabels(dumps[dumps.size() - 2], "", before);
    CollectVisibleLabels(dumps.back(), "", after);
    ExpectOneLanguage(dumps.back(), !language.Chinese, "after the switch");
    bool cueChanged = false;
    for (const Label& old : before) {
        const bool spokeOld = language.Chinese ? HasChineseScript(old.Text)
                                               : std::regex_search(old.Text, std::regex("[A-Za-z]{2,}"));
        if (!spokeOld)
            continue;
        for (const Label& now : after)
            if (now.Path == old.Path) {
                EXPECT_NE(now.Text, old.Text) << now.Path;
                cueChanged =
                    cueChanged || (now.Path == "/UIController/Main/DayEndCue/Label" && now.Text != old.Text);
            }
    }
    // The home screen's cue lies outside the settings screen and changes with it.
    EXPECT_TRUE(cueChanged) << run.Output;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageLabelsTest,
                         ::testing::Values(Language{kEnglishLocale, false}, Language{kChineseLocale, true}),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test

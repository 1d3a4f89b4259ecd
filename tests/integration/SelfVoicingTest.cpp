// Reading aloud in the real game, headless, with espeak-ng synthesizing what it says: off by
// default and silent then; switched on in the comfort section it says the answers as they come
// up and each chat line as it arrives, in order, in the game's language, with real samples; the
// switch lasts into the next start and switching off silences it; the keyboard's focus is read
// out; and without voice data the game plays on with a clear log line.
#include "integration/GameDriver.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace phonetale_test {
namespace {

constexpr const char* kChat = "Canvas/UIController/Message";
constexpr const char* kContent =
    "Canvas/UIController/Message/ChatArea/MessageScrollview/Viewport/MessageContent";
constexpr const char* kVoiceToggle = "Canvas/UIController/Setting/Rows/Content/Comfort/VoiceRow/VoiceToggle";

struct Language {
    const char* Name;
    const char* Environment;
    const char* Voice;
    const char* On;      // what the switch says when turned on
    const char* Answers; // how the answers begin
    const char* Player;  // how the player's line begins
};
constexpr Language kEnglish{
    "en", "LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8", "en", "Read aloud", "Answers:", "Mia: "};
constexpr Language kChinese{
    "zh", "LC_ALL=zh_TW.UTF-8 LANG=zh_TW.UTF-8", "cmn-latn-pinyin", "朗讀畫面文字", "回覆選項：", "Mia："};

std::string Settings() {
    return "tap Main.SettingButton\n"
           "frames 3\n"
           "wheel Canvas/UIController/Setting/Rows -30\n"
           "seconds 1\n";
}

std::string CloseSettings() {
    return "tap Canvas/UIController/Setting/Header/CloseButton\n"
           "seconds 1\n";
}

// Cate's chat opened with its answers up (dump 0: the bubbles), the first answer chosen, and the
// lines that follow delivered and said (dump 1: the bubbles, dump 2: what was said).
std::string ChatScript() {
    return std::string("tap Main.MessageButton\n"
                       "frames 30\n"
                       "tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102\n"
                       "frames 40\n"
                       "dump tree ") +
           kContent + "\ntap " + kChat + "/ChatArea/OptionLayout/OptionContent/Option0\n" +
           "seconds 40\n"
           "speech wait\n"
           "dump tree " +
           kContent + "\ndump speech\n";
}

// The texts of the bubbles shown, each up to its first emoji placeholder (the label holds a
// blank square where the picture goes) and without its rich-text tags.
std::vector<std::string> BubbleTexts(const nlohmann::json& content) {
    std::vector<std::string> texts;
    for (const nlohmann::json& bubble : content.value("children", nlohmann::json::array())) {
        if (!bubble.value("active", false) || !bubble.contains("children"))
            continue;
        for (const nlohmann::json& part : bubble["children"])
            if (part.value("name", "") == "TextBackground" && part.value("active", false))
                for (const nlohmann::json& label : part.value("children", nlohmann::json::array()))
                    if (label.contains("text")) {
                        std::string text = label["text"].get<std::string>();
                        text = text.substr(0, text.find("\u2001"));
                        for (std::size_t open; (open = text.find('<')) != std::string::npos;)
                            text.erase(open, text.find('>', open) - open + 1);
                        while (!text.empty() && text.back() == ' ')
                            text.pop_back();
                        texts.push_back(text);
                    }
    }
    return texts;
}

std::vector<std::string> SpokenTexts(const nlohmann::json& speech) {
    std::vector<std::string> texts;
    for (const nlohmann::json& spoken : speech)
        texts.push_back(spoken["text"].get<std::string>());
    return texts;
}

double WavRms(const std::filesystem::path& file, std::size_t& samples) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    samples = bytes.size() > 44 ? (bytes.size() - 44) / 2 : 0;
    double sum = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto low = static_cast<unsigned char>(bytes[44 + 2 * i]);
        const auto high = static_cast<unsigned char>(bytes[45 + 2 * i]);
        const double value = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
        sum += value * value;
    }
    return samples ? std::sqrt(sum / double(samples)) : 0;
}

TEST(SelfVoicingTest, TheChatIsReadAloudInOrderInTheGamesLanguage) {
    for (const Language& language : {kEnglish, kChinese}) {
        GameDriver driver;
        const std::filesystem::path wav = driver.DataDir() / "voice.wav";
        const DriverRun run =
            driver.Run(kNewPlayerOnHome + Settings() + "tap " + kVoiceToggle + "\n" + "speech record " +
                           wav.string() + "\n" + CloseSettings() + ChatScript(),
                       "", language.Environment);
        ASSERT_EQ(run.ExitCode, 0) << language.Name << run.Log;
        const std::vector<nlohmann::json> dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 3u) << run.Output;
        const nlohmann::json& speech = dumps[2];
        const std::vector<std::string> spoken = SpokenTexts(speech);
        ASSERT_GE(spoken.size(), 3u) << speech;
        EXPECT_EQ(spoken[0], language.On);
        for (const nlohmann::json& said : speech) {
            EXPECT_EQ(said["voice"], language.Voice) << said;
            EXPECT_GT(said["samples"].get<int>(), 5000) << said;
            EXPECT_FALSE(said["cut"].get<bool>()) << said;
            EXPECT_EQ(said["text"].get<std::string>().find('<'), std::string::npos) << said;
            EXPECT_EQ(said["text"].get<std::string>().find("\u2001"), std::string::npos) << said;
        }
        // The answers, then the player's line, then the others' lines as they arrived (banners
        // of the story may come in between).
        std::size_t at = 1;
        while (at < spoken.size() && spoken[at].rfind(language.Answers, 0) != 0)
            ++at;
        ASSERT_LT(at, spoken.size()) << "the answers were not said\n" << speech;
        ++at;
        const std::vector<std::string> before = BubbleTexts(dumps[0]);
        const std::vector<std::string> after = BubbleTexts(dumps[1]);
        ASSERT_GT(after.size(), before.size() + 1) << dumps[1];
        for (std::size_t i = before.size(); i < after.size(); ++i) {
            while (at < spoken.size() && spoken[at].find(after[i]) == std::string::npos)
                ++at;
            ASSERT_LT(at, spoken.size())
                << language.Name << ": the line \"" << after[i] << "\" was not said (in order)\n"
                << speech;
            if (i == before.size()) {
                EXPECT_EQ(spoken[at].rfind(language.Player, 0), 0u) << spoken[at];
            }
            ++at;
        }
        // What was said, recorded: sound, not silence.
        std::size_t samples = 0;
        EXPECT_GT(WavRms(wav, samples), 500) << language.Name;
        EXPECT_GT(samples, 22050u * 5) << language.Name;
    }
}

TEST(SelfVoicingTest, OffByDefaultNothingIsSaid) {
    GameDriver driver;
    const DriverRun run =
        driver.Run(kNewPlayerOnHome + ChatScript() + "key tab\nframes 2\ndump speech\ndump prefs\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.Output;
    EXPECT_GT(BubbleTexts(dumps[1]).size(), BubbleTexts(dumps[0]).size()) << "the chat went on";
    EXPECT_EQ(dumps[2], nlohmann::json::array());
    EXPECT_EQ(dumps[3], nlohmann::json::array());
    EXPECT_FALSE(dumps[4].contains("comfort.voice")) << dumps[4];
}

TEST(SelfVoicingTest, TheSwitchLastsIntoTheNextStartAndOffIsSilence) {
    GameDriver driver;
    ASSERT_EQ(
        driver.Run(kNewPlayerOnHome + Settings() + "tap " + kVoiceToggle + "\n" + CloseSettings()).ExitCode,
        0);
    // Started again: still on, the chat is read; the keys' focus is read as it moves; then off.
    const DriverRun run =
        driver.Run("frames 2\n" + Settings() + "dump tree " + kVoiceToggle + "\n" + "key tab\n" +
                   "speech wait\n" + "dump speech\n" + "tap " + kVoiceToggle + "\n" + "key tab\nkey tab\n" +
                   "speech wait\n" + "dump speech\n" + "dump prefs\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 4u) << run.Output;
    EXPECT_NE(dumps[0].dump().find("UI/ToggleOn"), std::string::npos) << dumps[0];
    // The first control the keys reach is the dock's newsfeed button, an icon: read by its name.
    const std::vector<std::string> focused = SpokenTexts(dumps[1]);
    ASSERT_EQ(focused.size(), 1u) << dumps[1];
    EXPECT_EQ(focused[0].rfind("Newsfeed", 0), 0u) << focused[0];
    EXPECT_EQ(SpokenTexts(dumps[2]), focused) << "something was said after the switch went off";
    EXPECT_EQ(dumps[3].value("comfort.voice", -1), 0) << dumps[3];
}

TEST(SelfVoicingTest, WithoutVoiceDataTheGamePlaysOnAndTheLogSaysWhy) {
    GameDriver driver;
    // A voice data folder with no voices in it.
    const DriverRun run = driver.Run(kNewPlayerOnHome + Settings() + "tap " + kVoiceToggle + "\n" +
                                         CloseSettings() + ChatScript(),
                                     "", "ESPEAK_DATA_PATH=" + driver.DataDir().string());
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    EXPECT_NE(run.Log.find("Speech: no espeak-ng voice data; nothing is read aloud"), std::string::npos)
        << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.Output;
    EXPECT_GT(BubbleTexts(dumps[1]).size(), BubbleTexts(dumps[0]).size()) << "the chat went on";
    for (const nlohmann::json& said : dumps[2])
        EXPECT_EQ(said["samples"], 0) << said;
}

} // namespace
} // namespace phonetale_test

/*
 * Calls the settings screen's click handlers directly and checks that the game data, the channel
 * volumes and the switch pictures change together. The fixture joins the screen to an audio
 * manager with fake channels and to a story that holds the game data. Show draws the switches from
 * that data, so a switch test sets the data first, then calls Show, then clicks. Two further tests
 * need no scene: they check the static rules for the next language and for reading an ending
 * number.
 */
#include "game/ui/screens/settings/UISetting.h"

#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/audio/AudioManager.h"
#include "game/settings/ComfortSettings.h"
#include "game/text/TextAdjustment.h"
#include "game/ui/framework/UIController.h"
#include "support/StoryFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

// A silent channel that only keeps its volume. It starts at 0.5, neither the 0 of a switch turned
// off nor the full 1, so a test can recognise a channel that was not set.
class VolumeChannel : public SoundChannel {
public:
    void SetClip(const std::string&) override {}
    void Play() override {}
    void Stop() override {}
    void Pause() override {}
    bool IsPlaying() const override { return false; }
    void SetVolume(float volume) override { m_Volume = std::clamp(volume, 0.0f, 1.0f); }
    float Volume() const override { return m_Volume; }

private:
    float m_Volume = 0.5f;
};

// A settings screen with its two switches over a story engine and the audio manager.
class UISettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIController::ResetStatus();
        AudioManager::ResetStatus();
        // The row goes in before the story is built from the content, which is why m_Story is an
        // optional filled here. After the text number come the Chinese and the English text.
        m_Content.Row("LocalizationText", "10101,音樂,Music");
        m_Story.emplace(m_Content);
        AudioManager& audio = m_Scene.Root().AddChild("AudioManager").AddComponent<AudioManager>();
        audio.BackgroundMusic = &m_Music;
        audio.ButtonSound = &m_Click;
        engine::Object& root = m_Scene.Root().AddChild("Setting");
        m_Setting = &root.AddComponent<UISetting>();
        m_Setting->uiType = UIType::StackedNormal;
        m_Setting->ToggleOn = engine::Sprite::FromTexture(engine::Texture::Create(1, 1), "UI/ToggleOn");
        m_Setting->ToggleOff = engine::Sprite::FromTexture(engine::Texture::Create(1, 1), "UI/ToggleOff");
        // Picture() reaches a switch's image through its button, so both components must sit on
        // the same object.
        const auto toggle = [&root](const char* name) {
            engine::Object& object = root.AddChild(name);
            object.AddComponent<engine::Image>();
            return &object.AddComponent<engine::Button>();
        };
        m_Setting->Music = toggle("Music");
        m_Setting->Sound = toggle("Sound");
    }

    std::string Picture(const engine::Handle<engine::Button>& button) const {
        return button->GetObject().GetComponent<engine::Image>()->Picture.Name();
    }
    GameData& Data() { return m_Story->Data(); }

    UIController m_Controller;
    engine::Scene m_Scene;
    testing::StoryContent m_Content;
    std::optional<testing::Story> m_Story;
    VolumeChannel m_Music;
    VolumeChannel m_Click;
    UISetting* m_Setting = nullptr;
};

TEST_F(UISettingTest, ShowDrawsEachSwitchFromTheGameState) {
    // Opposite values, so a screen that mixed up the two switches would fail.
    Data().Music = false;
    Data().SoundEffect = true;
    m_Setting->Show();
    EXPECT_EQ(Picture(m_Setting->Music), "UI/ToggleOff");
    EXPECT_EQ(Picture(m_Setting->Sound), "UI/ToggleOn");
}

TEST_F(UISettingTest, ASwitchTurnedOnPlaysAtTheComfortLevel) {
    comfort::SetMusicLevel(40);
    Data().Music = false;
    m_Setting->Show();
    m_Setting->OnClickMusic();
    EXPECT_FLOAT_EQ(m_Music.Volume(), 0.4f);
    EXPECT_EQ(m_Click.Volume(), 0.5f); // the other channel is left alone
    // The level is kept in the current context's preferences, not in the fixture. Left at 40, it
    // could give 0.4 to a switch test that expects 1.0.
    engine::EngineContext::Current().Preferences().DeleteKey(comfort::kMusicLevelKey);
}

TEST_F(UISettingTest, EachSwitchFlipsItsSettingItsVolumeAndItsImage) {
    Data().Music = true;
    Data().SoundEffect = true;
    m_Setting->Show();

    m_Setting->OnClickSoundEffect();
    EXPECT_FALSE(Data().SoundEffect);
    EXPECT_EQ(m_Click.Volume(), 0.0f);
    EXPECT_EQ(Picture(m_Setting->Sound), "UI/ToggleOff");
    // The other switch is left alone.
    EXPECT_TRUE(Data().Music);
    // Still the starting 0.5: neither Show nor the other switch has set this channel.
    EXPECT_EQ(m_Music.Volume(), 0.5f);
    m_Setting->OnClickSoundEffect();
    EXPECT_TRUE(Data().SoundEffect);
    EXPECT_EQ(m_Click.Volume(), 1.0f);
    EXPECT_EQ(Picture(m_Setting->Sound), "UI/ToggleOn");

    m_Setting->OnClickMusic();
    EXPECT_FALSE(Data().Music);
    EXPECT_EQ(m_Music.Volume(), 0.0f);
    EXPECT_EQ(Picture(m_Setting->Music), "UI/ToggleOff");
    m_Setting->OnClickMusic();
    EXPECT_TRUE(Data().Music);
    EXPECT_EQ(m_Music.Volume(), 1.0f);
    EXPECT_EQ(Picture(m_Setting->Music), "UI/ToggleOn");
}

TEST_F(UISettingTest, TheLanguageSwitchRelabelsTheActiveAdjustedTextsOnly) {
    const auto label = [this](const char* name, bool active) {
        engine::Object& object = m_Scene.Root().AddChild(name);
        engine::Text& text = object.AddComponent<engine::Text>();
        // Both labels share one text number, so being active is the only difference between them.
        object.AddComponent<TextAdjustment>().m_saver.TextID = 10101;
        object.SetActive(active);
        return &text;
    };
    Data().Language = 10;
    engine::Text* shown = label("Shown", true);
    engine::Text* hidden = label("Hidden", false);
    // Emptied so that a text found afterwards was written by the language switch.
    shown->SetText("");
    hidden->SetText("");

    m_Setting->OnClickLanguage();
    EXPECT_EQ(Data().Language, 41);
    EXPECT_EQ(shown->GetText(), "音樂");
    EXPECT_EQ(hidden->GetText(), "");
    m_Setting->OnClickLanguage();
    EXPECT_EQ(Data().Language, 10);
    EXPECT_EQ(shown->GetText(), "Music");
}

TEST(UISettingRulesTest, TheLanguageSwitchGoesBetweenEnglishAndTraditionalChinese) {
    // Of the values tried only 10 leads to 41; 40 and 0 go to 10 just as 41 does.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{10, 41}, {41, 10}, {40, 10}, {0, 10}})
        EXPECT_EQ(UISetting::NextLanguage(from), to) << from;
}

TEST(UISettingRulesTest, TheEndingFieldTakesADecimalWholeNumberOnly) {
    // Blanks around the number are dropped, one sign may stand directly before the digits, and a
    // leftover character rejects the whole text, as in 3a. A value beyond int is rejected, not
    // clamped. The smallest int is written as a difference because 2147483648 itself does not fit
    // a 32-bit int.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"3", 3},
        {"  12 ", 12},
        {"+4", 4},
        {"-2", -2},
        {"\t7\n", 7},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"3a", std::nullopt},
        {"1.5", std::nullopt},
        {"+", std::nullopt},
        {"- 3", std::nullopt},
        {"3 4", std::nullopt},
        {"++3", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999", std::nullopt},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(UISetting::ParseEndingNumber(text), expected) << '"' << text << '"';
}

} // namespace
} // namespace game

// What the game reads aloud, and when: texts cleaned for a voice (tags, picture placeholders,
// line breaks), emoji said as words and never as codes, the Mandarin voice that reads Chinese
// without English tone digits, and hooks that say nothing while the switch is off and go silent
// at once when it is turned off.
#include "game/ui/screens/voice/SelfVoicing.h"

#include "engine/audio/Speech.h"
#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "game/core/GameData.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct SpeakerLog {
    std::vector<engine::Utterance> Said;
    int Stops = 0;
};

class RecordingSpeaker : public engine::Speaker {
public:
    explicit RecordingSpeaker(SpeakerLog& log) : m_Log(log) {}
    void Say(engine::Utterance utterance) override { m_Log.Said.push_back(std::move(utterance)); }
    void Stop() override { ++m_Log.Stops; }

private:
    SpeakerLog& m_Log;
};

TEST(SelfVoicingTest, TextsAreCleanedForTheVoice) {
    struct Case {
        const char* Shown;
        const char* Spoken;
    };
    for (const Case& c : {
             Case{"<color=#0c85a8>Mia</color>, look", "Mia, look"},
             Case{"<b><color=#5DA2C6>First day</color></b> unlocked", "First day unlocked"},
             Case{"Cate\nsee you", "Cate, see you"},
             Case{"Cate:\nsee you", "Cate: see you"},
             Case{"凱特\n晚安", "凱特, 晚安"},
             Case{"night \u2001 \u2001", "night"},     // the em quads that hold emoji pictures
             Case{"love \u2764\uFE0F", "love \u2764"}, // the variation selector goes, the heart stays
             Case{"i <3 you", "i <3 you"},
             Case{"  spaced   out  ", "spaced out"},
         })
        EXPECT_EQ(voice::Speakable(c.Shown), c.Spoken) << c.Shown;
}

TEST(SelfVoicingTest, EmojiAreSaidAsWordsOrPassedOverNeverAsCodes) {
    // What espeak-ng reads the cleaned texts as.
    const std::string english =
        engine::EspeakPhonemes(voice::Speakable("Cate: night \U0001F319 \U0001F431"), "en");
    ASSERT_FALSE(english.empty()) << "espeak-ng or its English voice is missing";
    EXPECT_NE(english.find("mˈuːn"), std::string::npos) << english; // crescent moon
    EXPECT_NE(english.find("kˈat"), std::string::npos) << english;  // cat face
    const std::string mandarin = engine::EspeakPhonemes(
        voice::Speakable("晚安 \U0001F319"), voice::VoiceFor(SystemLanguageCode::ChineseTraditional));
    ASSERT_FALSE(mandarin.empty());
    for (const std::string& phonemes : {english, mandarin})
        for (const char* code : {"1f", "u+", "jˈuː plˈʌs", "ɛf wˌɒn"})
            EXPECT_EQ(phonemes.find(code), std::string::npos) << phonemes;
}

TEST(SelfVoicingTest, TheMandarinVoiceReadsChineseWithoutEnglishToneDigits) {
    EXPECT_EQ(voice::VoiceFor(SystemLanguageCode::English), "en");
    const std::string voice = voice::VoiceFor(SystemLanguageCode::ChineseTraditional);
    const std::string phonemes = engine::EspeakPhonemes("你還在嗎", voice);
    ASSERT_FALSE(phonemes.empty()) << "espeak-ng or its Mandarin voice is missing";
    // The plain Mandarin voice of espeak-ng 1.51 switches to English to read the tone numbers of
    // its own romanization ("ni three"): the chosen voice must stay in Mandarin throughout.
    EXPECT_EQ(phonemes.find("(en)"), std::string::npos) << phonemes;
    EXPECT_EQ(phonemes.find("θɹˈiː"), std::string::npos) << phonemes;
    EXPECT_NE(phonemes.find("n"), std::string::npos) << phonemes;
}

class SelfVoicingHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Context.UsePreferences(&m_Store);
        m_Voicing = &m_Scene.Root().AddChild("SelfVoicing").AddComponent<SelfVoicing>();
        m_Voicing->SetSpeaker(std::make_unique<RecordingSpeaker>(m_Log));
    }
    engine::EngineContext m_Context;
    engine::PreferenceStore m_Store;
    engine::Scene m_Scene{{1080, 1920}};
    SelfVoicing* m_Voicing = nullptr;
    SpeakerLog m_Log;
};

TEST_F(SelfVoicingHooksTest, OffByDefaultSilentWhenOffAndStoppedAtOnceWhenTurnedOff) {
    EXPECT_FALSE(voice::IsOn());
    engine::Object& button = m_Scene.Root().AddChild("Button");
    button.AddComponent<engine::Text>().SetText("Credits");
    voice::SayBanner("Cate\nare you up?");
    voice::SayControl(&button);
    EXPECT_TRUE(m_Log.Said.empty());

    voice::SetOn(true);
    EXPECT_EQ(m_Store.GetInt(voice::kVoiceKey), 1);
    voice::SayBanner("Cate\nare you up?");
    ASSERT_EQ(m_Log.Said.size(), 1u);
    EXPECT_EQ(m_Log.Said[0], (engine::Utterance{"Cate, are you up?", "en", false}));

    voice::SetOn(false);
    EXPECT_EQ(m_Log.Stops, 1);
    voice::SayBanner("Cate\nhello?");
    EXPECT_EQ(m_Log.Said.size(), 1u);
}

TEST_F(SelfVoicingHooksTest, AFocusedControlIsSaidByItsLabelsOrItsRowsAtOnce) {
    voice::SetOn(true);
    engine::Object& row = m_Scene.Root().AddChild("MotionRow");
    row.AddChild("Label").AddComponent<engine::Text>().SetText("Reduced motion");
    engine::Object& toggle = row.AddChild("MotionToggle");
    engine::Object& button = m_Scene.Root().AddChild("PacingButton");
    button.AddChild("Label").AddComponent<engine::Text>().SetText("Typing speed");
    button.AddChild("Value").AddComponent<engine::Text>().SetText("Normal");
    engine::Object& hidden = button.AddChild("Hint");
    hidden.AddComponent<engine::Text>().SetText("not shown");
    hidden.SetActive(false);

    voice::SayControl(&button);
    voice::SayControl(&toggle);
    voice::SayControl(nullptr); // the focus went away: nothing to say
    ASSERT_EQ(m_Log.Said.size(), 2u);
    EXPECT_EQ(m_Log.Said[0].Text, "Typing speed, Normal");
    EXPECT_EQ(m_Log.Said[1].Text, "Reduced motion");
    EXPECT_TRUE(m_Log.Said[0].Interrupt && m_Log.Said[1].Interrupt);
}

} // namespace
} // namespace game

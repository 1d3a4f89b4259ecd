/*
 * Turns game events into utterances. The voice hooks (SayLine, SayAnswers, SayText, SayControl)
 * first ask Listening whether a SelfVoicing component exists and the switch is on, then build a
 * plain string and pass it to SelfVoicing::Say, which adds the voice for the current language and
 * hands it to the speaker. Display text passes through Speakable on the way, so markup does not
 * reach the voice. The hooks find the component through one global pointer, so they do nothing
 * before it is constructed or after it is destroyed.
 */
#include "game/ui/screens/voice/SelfVoicing.h"

#include "engine/audio/Speech.h"
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "game/conversation/MessageData.h"
#include "game/core/GameData.h"
#include "game/core/GlobalDefine.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"
#include "game/ui/screens/messaging/MessagingRules.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// Not owned: the constructor sets it and the destructor clears it.
SelfVoicing* g_Active = nullptr;

// The game's language, English when no story runs.
int32_t GameLanguage() {
    const PlayerController* story = PlayerController::Active();
    return story ? story->gameData.Language : SystemLanguageCode::English;
}

// Compares whole UTF-8 sequences, so the full-width Chinese marks count as well as the ASCII ones.
// Empty text does not end in a pause.
bool EndsInPause(const std::string& text) {
    for (std::string_view mark : {".", ",", "!", "?", ":", ";", "。", "，", "！", "？", "：", "；", "、"})
        if (text.ends_with(mark))
            return true;
    return false;
}

// Depth first, a label before its children, which gives the reading order. An inactive object
// hides its whole subtree, and labels with nothing speakable add no entry, so Joined gets no stray
// commas from them.
void CollectTexts(const engine::Object& object, std::vector<std::string>& texts) {
    if (!object.ActiveInHierarchy())
        return;
    if (const engine::Text* label = object.GetComponent<engine::Text>())
        if (std::string words = voice::Speakable(label->GetText()); !words.empty())
            texts.push_back(std::move(words));
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectTexts(*object.Child(i), texts);
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    // A comma goes in only where the text so far has no pause of its own: "Sound" and "On" give
    // "Sound, On", while "Done!" and "Next" give "Done! Next".
    for (const std::string& text : texts)
        joined += (joined.empty() || EndsInPause(joined) ? (joined.empty() ? "" : " ") : ", ") + text;
    return joined;
}

} // namespace

namespace voice {

bool IsOn() {
    // A preference that was never stored reads as 0, so the voice starts off.
    return engine::EngineContext::Current().Preferences().GetInt(kVoiceKey).value_or(0) != 0;
}

void SetOn(bool on) {
    engine::EngineContext::Current().Preferences().SetInt(kVoiceKey, on ? 1 : 0);
    if (SelfVoicing* voicing = SelfVoicing::Active(); voicing && !on)
        voicing->Stop();
}

std::string VoiceFor(int32_t language) {
    return language == SystemLanguageCode::ChineseTraditional ? "cmn-latn-pinyin" : "en";
}

// One pass over the bytes. "Hi <b>Bob</b>\n\nBye" becomes "Hi Bob, Bye": the tags are skipped, the
// first line break adds a comma and a space, and the second finds the comma there and adds no
// other.
std::string Speakable(std::string_view text) {
    std::string out;
    auto pause = [&out] {
        if (!out.empty() && !EndsInPause(out))
            out += ",";
        if (!out.empty())
            out += ' ';
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A rich-text tag: <b>, </color>, <color=#0c85a8>. A "<" before anything else is text.
        if (c == '<' && i + 1 < text.size() &&
            (text[i + 1] == '/' || std::isalpha(static_cast<unsigned char>(text[i + 1])))) {
            // Without a closing ">" the "<" falls through and is kept as text.
            if (const std::size_t end = text.find('>', i); end != std::string_view::npos) {
                i = end + 1;
                continue;
            }
        }
        if (c == '\n' || c == '\r') {
            // Trailing spaces must go first, or EndsInPause would see the space instead of the
            // mark before it and a second comma would follow.
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            pause();
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            ++i;
            continue;
        }
        // Invisible marks: the em quad that holds an emoji picture (U+2001), the zero-width space
        // and joiner (U+200B, U+200D), and the variation selectors (U+FE0E, U+FE0F).
        static constexpr std::string_view kDropped[] = {"\u2001", "\u200B", "\u200D", "\uFE0E", "\uFE0F"};
        bool dropped = false;
        for (std::string_view mark : kDropped)
            if (text.substr(i).starts_with(mark)) {
                i += mark.size();
                dropped = true;
                break;
            }
        if (dropped)
            continue;
        // Copying single bytes keeps multi-byte characters whole: a dropped mark starts with a
        // UTF-8 lead byte, so it cannot match in the middle of another character.
        out += static_cast<char>(c);
        ++i;
    }
    // A break at the end of the text leaves ", " behind, which would be a pause before nothing.
    // Text made only of tags or blanks comes out empty, and Say ignores that.
    while (!out.empty() && (out.back() == ' ' || out.back() == ','))
        out.pop_back();
    return out;
}

std::string LineText(const TableController& tables, const MessageData& conversation, const History& line) {
    // An account of 0 on the line means the conversation's own account is the speaker.
    const int32_t account = line.AccountID != 0 ? line.AccountID : conversation.AccountID;
    const std::string name = Speakable(tables.GetAccountText(account));
    switch (line.Frame) {
    case MessageFrameType::Normal:
        return FormatComposite(tables.GetLocaliztionText(kLineTID),
                               {name, Speakable(messaging::TaggedText(tables, line.MessageContent,
                                                                      line.Tags.value_or(IdList{})))});
    case MessageFrameType::Image:
        return FormatComposite(tables.GetLocaliztionText(kPhotoTID), {name});
    case MessageFrameType::Like:
        return FormatComposite(tables.GetLocaliztionText(kHeartTID), {name});
    case MessageFrameType::Period:
    case MessageFrameType::Empty:
        break;
    }
    return {};
}

std::string AnswersText(const TableController& tables, const std::vector<std::string>& answers) {
    std::string text = tables.GetLocaliztionText(kAnswersTID);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        std::string answer = Speakable(answers[i]);
        // The full stop separates an answer from the next number: "Yes" and "No!" are read as "1,
        // Yes. 2, No!".
        if (!EndsInPause(answer))
            answer += ".";
        text += " " + std::to_string(i + 1) + ", " + answer;
    }
    return text;
}

std::string ControlText(const engine::Object& control, const TableController* tables) {
    // The controls of the screens that show only an icon, by their names in the templates.
    static constexpr std::pair<std::string_view, int> kIconNames[] = {
        {"NewsfeedButton", 10308}, {"MessageButton", 10647}, {"NotificationButton", 10648},
        {"ProfileButton", 10649},  {"SettingButton", 10646}, {"BackButton", 10645},
        {"CloseButton", 10645}};
    std::vector<std::string> texts;
    for (const auto& [name, textId] : kIconNames)
        if (tables && control.Name() == name)
            texts.push_back(Speakable(tables->GetLocaliztionText(textId)));
    // Taken before the labels are collected, so an icon button without a visible label keeps just
    // its name and does not read out its neighbours through the parent.
    const bool named = !texts.empty();
    CollectTexts(control, texts);
    if (!named && texts.empty() && control.Parent())
        CollectTexts(*control.Parent(), texts);
    return Joined(texts);
}

namespace {

const TableController* Tables() {
    const PlayerController* story = PlayerController::Active();
    return story ? &story->Tables() : nullptr;
}

// The common gate of the hooks: null means stay silent. The switch is read again on each call, so
// a change applies from the next utterance.
SelfVoicing* Listening() {
    SelfVoicing* voicing = SelfVoicing::Active();
    return voicing && IsOn() ? voicing : nullptr;
}

} // namespace

void SayLine(const MessageData& conversation, const History& line) {
    if (SelfVoicing* voicing = Listening())
        if (const TableController* tables = Tables())
            voicing->Say(LineText(*tables, conversation, line));
}

void SayAnswers(const std::vector<std::string>& answers) {
    // Otherwise the heading would be spoken with no answers after it.
    if (answers.empty())
        return;
    if (SelfVoicing* voicing = Listening())
        if (const TableController* tables = Tables())
            voicing->Say(AnswersText(*tables, answers));
}

void SayBanner(const std::string& text) {
    SayText(text);
}

// Needs no tables, so it also speaks while no story runs, then with the English voice.
void SayText(const std::string& text) {
    if (SelfVoicing* voicing = Listening())
        voicing->Say(Speakable(text));
}

void SayControl(const engine::Object* control) {
    // A control the focus moved to is said at once: the one before it no longer matters.
    if (SelfVoicing* voicing = Listening(); voicing && control)
        voicing->Say(ControlText(*control, Tables()), true);
}

// Returns true for a command it recognises, even when there is no voice to act on, and false for
// other words. Dumping and waiting use GetSpeech, so they do not start a voice; without one the
// dump is an empty array.
bool RunVoiceCommand(const std::vector<std::string>& words, std::ostream& out) {
    if (words.empty())
        return false;
    const SelfVoicing* voicing = SelfVoicing::Active();
    engine::Speech* speech = voicing ? voicing->GetSpeech() : nullptr;
    if (words.size() == 2 && words[0] == "dump" && words[1] == "speech") {
        nlohmann::json said = nlohmann::json::array();
        if (speech)
            for (const engine::SpokenUtterance& spoken : speech->History())
                said.push_back({{"text", spoken.Said.Text},
                                {"voice", spoken.Said.Voice},
                                {"samples", spoken.Samples},
                                {"cut", spoken.Cut}});
        out << said.dump() << '\n';
        return true;
    }
    if (words.size() == 2 && words[0] == "speech" && words[1] == "wait") {
        if (speech && !speech->WaitIdle(std::chrono::seconds(20)))
            engine::LogWarning("speech wait: the voice is still speaking after 20 s");
        return true;
    }
    if (words.size() == 3 && words[0] == "speech" && words[1] == "record") {
        // GetSpeaker makes the speaker if needed, so recording can begin before the first
        // utterance. With a speaker that is not engine::Speech the command has no effect.
        if (SelfVoicing* active = SelfVoicing::Active())
            if (auto* made = dynamic_cast<engine::Speech*>(&active->GetSpeaker()))
                made->RecordTo(words[2]);
        return true;
    }
    return false;
}

} // namespace voice

SelfVoicing::SelfVoicing() {
    g_Active = this;
}

SelfVoicing::~SelfVoicing() {
    // If a newer component has already taken over, its registration must survive the end of this
    // one.
    if (g_Active == this)
        g_Active = nullptr;
}

SelfVoicing* SelfVoicing::Active() {
    return g_Active;
}

void SelfVoicing::SetSpeaker(std::unique_ptr<engine::Speaker> speaker) {
    m_Speaker = std::move(speaker);
    // Derived again with every replacement, since the old pointer would refer to the speaker just
    // destroyed. It is null when the new speaker is of another kind.
    m_Speech = dynamic_cast<engine::Speech*>(m_Speaker.get());
}

void SelfVoicing::Follow(engine::KeyboardFocus& focus) {
    // Captures nothing and finds the active component at call time, so the handler may outlive
    // this object. It replaces the focus object's previous handler.
    focus.OnFocusChanged = [](engine::Object* control) { voice::SayControl(control); };
}

engine::Speaker& SelfVoicing::GetSpeaker() {
    if (!m_Speaker) {
        auto speech =
            std::make_unique<engine::Speech>(engine::MakeEspeakSynthesizer(), engine::MakeMixerOutput());
        // The raw pointer has to be taken before the move empties the local one.
        m_Speech = speech.get();
        m_Speaker = std::move(speech);
    }
    return *m_Speaker;
}

void SelfVoicing::Say(const std::string& text, bool interrupt) {
    // Checking for empty text first avoids starting the speech thread for nothing, and means an
    // empty interrupting utterance does not cut off the current one.
    if (!text.empty())
        GetSpeaker().Say({text, voice::VoiceFor(GameLanguage()), interrupt});
}

void SelfVoicing::Stop() {
    // Uses the member directly, because GetSpeaker would create a speaker just to silence it.
    if (m_Speaker)
        m_Speaker->Stop();
}

} // namespace game

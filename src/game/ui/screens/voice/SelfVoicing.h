// Self-voicing: the game reads itself aloud for a player who cannot read the screen, when the
// comfort section's switch is on (off by default, kept under its own preference key). The chat
// says each new line as it arrives (the speaker's name, then the text), the answers when they
// come up, the banner each notification it pops, and the keyboard focus the control it moves to,
// in the game's language. What is said goes to a Speaker: the engine's speech thread with
// espeak-ng in the game, a recording one in tests. Turning the switch off silences it at once.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyboardFocus;
class Object;
class Speaker;
class Speech;
} // namespace engine

namespace game {

class TableController;
class MessageData;
struct History;

namespace voice {

inline constexpr const char* kVoiceKey = "comfort.voice";
inline constexpr int kLineTID = 10641;    // "{0}: {1}"
inline constexpr int kPhotoTID = 10642;   // "{0} sent a photo"
inline constexpr int kHeartTID = 10643;   // "{0} sent a heart"
inline constexpr int kAnswersTID = 10644; // "Answers:"
inline constexpr int kSwitchTID = 10640;  // "Read aloud", said when the switch goes on

bool IsOn();
// Stored at once; off also silences what is being said.
void SetOn(bool on);

// The synthesizer's voice for the game's language: Mandarin for traditional Chinese (the voice
// that reads its own romanization as Mandarin, so the tones are not read out as English digits),
// English otherwise.
std::string VoiceFor(int32_t language);

// Text as a voice should read it: rich-text tags taken out, line breaks made pauses, the blank
// squares that hold emoji pictures and invisible joiners dropped. The emoji themselves stay: the
// voice names them (English) or passes over them (Mandarin), it never spells their codes.
std::string Speakable(std::string_view text);

// What the chat says for one of its lines (nothing for a line that has no words, a period).
std::string LineText(const TableController& tables, const MessageData& conversation, const History& line);
// The answers as one utterance: "Answers: 1, ... 2, ...".
std::string AnswersText(const TableController& tables, const std::vector<std::string>& answers);
// The words of a control: the name of an icon-only control (the dock's buttons, back and close)
// with its labels' texts (a count of unread items), its labels' texts alone, or when it has none
// (a switch) those of the row it sits in. tables: for the names; none leaves them out.
std::string ControlText(const engine::Object& control, const TableController* tables);

// The hooks of the screens: each says its text when the switch is on and a voice is set up, and
// does nothing otherwise.
void SayLine(const MessageData& conversation, const History& line);
void SayAnswers(const std::vector<std::string>& answers);
void SayBanner(const std::string& text);
void SayText(const std::string& text);
void SayControl(const engine::Object* control);

// The driver's commands: "dump speech" (what was said, as JSON), "speech wait" (until the voice
// has said everything queued) and "speech record FILE" (a WAV of what it says from now on).
bool RunVoiceCommand(const std::vector<std::string>& words, std::ostream& out);

} // namespace voice

// Holds the speaker of the running game: made at the first utterance while the switch is on
// (the speech thread and espeak-ng start only for a player who uses them).
class SelfVoicing : public engine::Component {
public:
    SelfVoicing();
    ~SelfVoicing() override;

    static SelfVoicing* Active();

    // Speaks through this speaker from now on (tests); the game's own is made when first needed.
    void SetSpeaker(std::unique_ptr<engine::Speaker> speaker);
    // Reads out the control the keys move the focus to.
    void Follow(engine::KeyboardFocus& focus);
    void Say(const std::string& text, bool interrupt = false);
    void Stop();
    // The speaker, the game's own made (its thread started) on first use.
    engine::Speaker& GetSpeaker();
    // The engine's speech when it is the speaker (null before the first utterance or in tests).
    engine::Speech* GetSpeech() const { return m_Speech; }

private:
    std::unique_ptr<engine::Speaker> m_Speaker;
    engine::Speech* m_Speech = nullptr;
};

} // namespace game

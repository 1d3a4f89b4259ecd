// Speech: text spoken aloud off the frame thread. A synthesizer turns one utterance into samples
// (espeak-ng when the build has it), an output takes them (a channel of the game's mixer, or a
// test's buffer), and the speech queue runs both on a thread of its own: Say() only queues,
// so a frame never waits for a voice, and Stop() empties the queue and cuts the utterance being
// said at once. The game speaks through the small Speaker interface, so its hooks can be tested
// with a recording speaker or with the real synthesizer writing to a buffer.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct Utterance {
    std::string Text;
    // The synthesizer's name for the voice: "en", "cmn-latn-pinyin".
    std::string Voice;
    // Said at once: what was queued or being said before it is dropped (a focus that moved on).
    bool Interrupt = false;
    bool operator==(const Utterance&) const = default;
};

// Turns text into mono 16-bit samples. Used by one thread at a time: the speech thread opens it
// and synthesizes on it.
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;
    // Loads the voices; false, with the reason, when there are none to speak with.
    virtual bool Open(std::string& why) = 0;
    virtual int SampleRate() const = 0;
    // Synthesizes the utterance, handing its samples to write as they come; stops early when
    // write returns false. False when nothing could be said (an unknown voice).
    virtual bool Synthesize(const Utterance& utterance,
                            const std::function<bool(std::span<const int16_t>)>& write) = 0;
};

// The espeak-ng synthesizer, its voice data from dataPath (the folder holding espeak-ng-data)
// or from where the library looks by default (ESPEAK_DATA_PATH, then its installed data). The
// library is set up once per process, by the first synthesizer opened: the folder of that one
// counts. Null when the build has no espeak-ng.
std::unique_ptr<SpeechSynthesizer> MakeEspeakSynthesizer(std::filesystem::path dataPath = {});
// The phonemes espeak-ng reads text as with this voice (what the voice will say, for checks),
// or nothing without espeak-ng or its data.
std::string EspeakPhonemes(const std::string& text, const std::string& voice);

// Where the samples go. Called from the speech thread, except Cancel, which may come from any
// thread at any time.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    virtual void Begin(const Utterance& utterance, int sampleRate) {
        (void)utterance;
        (void)sampleRate;
    }
    virtual void Write(std::span<const int16_t> samples) = 0;
    // The utterance is complete: returns once it has been heard (or cancelled).
    virtual void Finish() {}
    // Drops what was written and not yet heard.
    virtual void Cancel() {}
};

// The game's sound device, through the mixer (Audio must be open): one channel kept for the
// voice. Without a sound card the samples are dropped.
std::unique_ptr<SpeechOutput> MakeMixerOutput();

// What the game speaks through.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void Say(Utterance utterance) = 0;
    // Silence at once: the queue is emptied and the current utterance cut.
    virtual void Stop() = 0;
};

// One utterance the speech thread took up: its samples, and whether Stop (or an interrupting
// utterance) cut it short.
struct SpokenUtterance {
    Utterance Said;
    std::size_t Samples = 0;
    bool Cut = false;
};

class Speech : public Speaker {
public:
    // Starts the speech thread, which opens the synthesizer first; a synthesizer that does not
    // open (or none) leaves a speech that says nothing, with the reason in Unavailable().
    Speech(std::unique_ptr<SpeechSynthesizer> synthesizer, std::unique_ptr<SpeechOutput> output);
    ~Speech() override;
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    void Say(Utterance utterance) override;
    void Stop() override;

    // Waits for the synthesizer to have opened: true when it speaks.
    bool Available();
    // Why it does not speak (empty while it does).
    std::string Unavailable();
    int SampleRate();
    // Waits until nothing is queued or being said, at most timeout; false when time ran out.
    bool WaitIdle(std::chrono::milliseconds timeout);
    // The utterances taken up so far, oldest first.
    std::vector<SpokenUtterance> History() const;
    // From now on every sample is also kept and the file rewritten as a WAV after each
    // utterance (for listening to what the game says); an empty path stops recording.
    void RecordTo(std::filesystem::path file);

private:
    void Run();
    void WriteRecording();

    std::unique_ptr<SpeechSynthesizer> m_Synthesizer;
    std::unique_ptr<SpeechOutput> m_Output;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Changed;
    std::deque<std::pair<Utterance, uint64_t>> m_Queue;
    std::vector<SpokenUtterance> m_History;
    bool m_Opened = false;
    bool m_Available = false;
    std::string m_Unavailable;
    int m_SampleRate = 0;
    bool m_Busy = false;
    bool m_Quit = false;
    // Raised by every Stop: an utterance queued before it is no longer said.
    std::atomic<uint64_t> m_Generation = 0;
    // Held while samples go to the output, so that none arrive after a Stop has cancelled it.
    std::mutex m_OutputMutex;
    std::filesystem::path m_RecordFile;
    std::vector<int16_t> m_Recorded;
    std::thread m_Thread;
};

// Writes mono 16-bit samples as a WAV file; false when it cannot be written.
bool WriteWav(const std::filesystem::path& file, std::span<const int16_t> samples, int sampleRate);

} // namespace engine

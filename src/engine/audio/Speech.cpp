/*
 * Reads text aloud on a thread of its own. Say queues an utterance; the thread takes them in
 * order, has the synthesizer turn each into samples, passes these block by block to the output and
 * the optional recording, then waits in Finish while the result is heard. Each queued utterance
 * carries the generation current when it was queued, and Stop raises that number, so older work is
 * recognized as stale wherever it has got to. m_Mutex guards the queue and the published state,
 * m_OutputMutex the output and the recording. Audio must be open before MixerOutput is built.
 */
#include "engine/audio/Speech.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstring>
#include <fstream>

#if PHONETALE_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace engine {
namespace {

#if PHONETALE_HAVE_ESPEAK

// espeak-ng keeps one global state per process, and once terminated it does not start again
// cleanly: it is set up once, on first use (with the voice data folder of that use), and stays
// until the process ends. Every call into it holds this lock.
std::mutex g_EspeakMutex;
std::once_flag g_EspeakOnce;
// Samples per second once set up; 0 or less means espeak-ng cannot be used.
int g_EspeakRate = 0;
// Kept because set-up runs once: later callers get the same reason for a failure.
std::string g_EspeakFault;
// The voice last set with success, so that consecutive utterances in one voice do not load it
// again.
std::string g_EspeakVoice;

// The write callback of the synthesis under way.
const std::function<bool(std::span<const int16_t>)>* g_Write = nullptr;

// Called by espeak-ng with each block of samples. Returning 1 ends the synthesis, 0 goes on. The
// closing call has null samples and is not passed to the writer.
int OnSamples(short* samples, int count, espeak_EVENT* events) {
    (void)events;
    if (!g_Write)
        return 1;
    if (samples && count > 0 &&
        !(*g_Write)(std::span<const int16_t>(samples, static_cast<std::size_t>(count))))
        return 1; // cut short
    return 0;
}

// Sets espeak-ng up if it is not yet; false (with the reason) when it has no voice data.
bool EspeakReady(const std::filesystem::path& dataPath, std::string& why) {
    // Runs for the first caller only; a different dataPath given later has no effect.
    std::call_once(g_EspeakOnce, [&] {
        const std::string path = dataPath.string();
        // Synchronous mode hands the samples to the callback and lets espeak_Synth return only
        // when it is done. DONT_EXIT makes missing voice data an error result, where the library
        // would otherwise end the process.
        g_EspeakRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, path.empty() ? nullptr : path.c_str(),
                                         espeakINITIALIZE_DONT_EXIT);
        if (g_EspeakRate <= 0)
            g_EspeakFault = "no espeak-ng voice data" + (path.empty() ? std::string() : " under " + path);
        else
            espeak_SetSynthCallback(OnSamples);
    });
    why = g_EspeakFault;
    return g_EspeakRate > 0;
}

// The caller holds g_EspeakMutex, which also guards the remembered voice.
bool UseVoice(const std::string& voice) {
    if (voice == g_EspeakVoice)
        return true;
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
        // Forgets the old name, so the next call sets its voice anew instead of trusting what a
        // failed switch left in force.
        g_EspeakVoice.clear();
        return false;
    }
    g_EspeakVoice = voice;
    return true;
}

class EspeakSynthesizer : public SpeechSynthesizer {
public:
    explicit EspeakSynthesizer(std::filesystem::path dataPath) : m_DataPath(std::move(dataPath)) {}

    bool Open(std::string& why) override {
        std::lock_guard lock(g_EspeakMutex);
        return EspeakReady(m_DataPath, why);
    }

    // Fixed once Open has run; Speech::Run asks for it only after a successful Open, on the same
    // thread.
    int SampleRate() const override { return g_EspeakRate; }

    bool Synthesize(const Utterance& utterance,
                    const std::function<bool(std::span<const int16_t>)>& write) override {
        // Held for the whole synthesis, since g_Write and the voice are global. EspeakPhonemes
        // waits here meanwhile.
        std::lock_guard lock(g_EspeakMutex);
        if (g_EspeakRate <= 0)
            return false;
        if (!UseVoice(utterance.Voice)) {
            LogWarning("Speech: no voice \"" + utterance.Voice + "\"");
            return false;
        }
        // Points at the caller's function, which lives only as long as this call, hence the reset
        // right after. That is enough because the synthesis is synchronous.
        g_Write = &write;
        // The size counts the closing zero byte, hence the + 1.
        const espeak_ERROR result = espeak_Synth(utterance.Text.c_str(), utterance.Text.size() + 1, 0,
                                                 POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        g_Write = nullptr;
        return result == EE_OK;
    }

private:
    std::filesystem::path m_DataPath;
};

#endif

// The speech plays on a mixer channel of its own (reserved, so no sound takes it), converted to
// the device's format. An utterance is synthesized whole before it plays (a few milliseconds for
// a long line), and the speech thread waits while it is heard, so utterances follow each other.
// With SDL's dummy driver (headless runs, no sound card) nobody would hear it: nothing plays and
// nothing is waited for.
class MixerOutput : public SpeechOutput {
public:
    MixerOutput() {
        // Decided once, at construction: opening the audio device later does not make this output
        // play.
        m_Playing = Audio::IsOpen() && !Audio::IsSilent() && Audio::DriverName() != "dummy";
        // Reserves the first channel, so AudioSource, which asks the mixer for any free one, is
        // not given it.
        if (m_Playing)
            Mix_ReserveChannels(kSpeechChannel + 1);
    }
    ~MixerOutput() override {
        Cancel();
        FreeChunk();
    }

    void Begin(const Utterance& utterance, int sampleRate) override {
        (void)utterance;
        std::lock_guard lock(m_Mutex);
        // Lifts the cancel left by an earlier Stop; without this nothing would play after the
        // first one.
        m_Cancelled = false;
        m_Rate = sampleRate;
        m_Samples.clear();
    }

    void Write(std::span<const int16_t> samples) override {
        if (m_Playing)
            m_Samples.insert(m_Samples.end(), samples.begin(), samples.end());
    }

    void Finish() override {
        {
            // Held only until playback has started. Cancel needs the same mutex, so waiting below
            // with it held would make a Stop wait for the utterance to end.
            std::lock_guard lock(m_Mutex);
            if (!m_Playing || m_Cancelled || m_Samples.empty())
                return;
            // The previous chunk points into m_Converted, so it goes before that buffer is
            // refilled.
            FreeChunk();
            int frequency = 0, channels = 0;
            Uint16 format = 0;
            if (Mix_QuerySpec(&frequency, &format, &channels) == 0)
                return;
            SDL_AudioCVT convert;
            if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, m_Rate, format, static_cast<Uint8>(channels),
                                  frequency) < 0)
                return;
            const int bytes = static_cast<int>(m_Samples.size() * sizeof(int16_t));
            // SDL converts in place, so the buffer needs room for the largest stage, len *
            // len_mult. One second of mono 16-bit sound at 22050 Hz is 44100 bytes and becomes
            // 176400 as 16-bit stereo at 44100 Hz.
            m_Converted.assign(
                static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, convert.len_mult)), 0);
            std::memcpy(m_Converted.data(), m_Samples.data(), static_cast<std::size_t>(bytes));
            convert.buf = m_Converted.data();
            convert.len = bytes;
            if (convert.needed && SDL_ConvertAudio(&convert) != 0)
                return;
            const Uint32 length = static_cast<Uint32>(convert.needed ? convert.len_cvt : bytes);
            // Makes a chunk around the buffer without copying it; m_Converted must stay untouched
            // until FreeChunk.
            m_Chunk = Mix_QuickLoad_RAW(m_Converted.data(), length);
            if (!m_Chunk || Mix_PlayChannel(kSpeechChannel, m_Chunk, 0) < 0)
                return;
        }
        // Heard to its end, or until a Stop halts the channel.
        while (Mix_Playing(kSpeechChannel) && !m_Cancelled)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    void Cancel() override {
        // With the mutex held, a cancel falls either before Finish tests the flag, and nothing
        // plays, or after playback started, and the halt ends it.
        std::lock_guard lock(m_Mutex);
        m_Cancelled = true;
        if (m_Playing)
            Mix_HaltChannel(kSpeechChannel);
    }

private:
    static constexpr int kSpeechChannel = 0;

    void FreeChunk() {
        if (m_Chunk) {
            Mix_HaltChannel(kSpeechChannel);
            Mix_FreeChunk(m_Chunk);
        }
        m_Chunk = nullptr;
    }

    bool m_Playing = false;
    std::mutex m_Mutex;
    // Atomic because the wait in Finish reads it without the mutex.
    std::atomic<bool> m_Cancelled = false;
    int m_Rate = 0;
    std::vector<int16_t> m_Samples;
    std::vector<Uint8> m_Converted;
    Mix_Chunk* m_Chunk = nullptr;
};

// Writes the low bytes first: 44100 (0xAC44) in 4 bytes comes out as 44 AC 00 00.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

std::unique_ptr<SpeechSynthesizer> MakeEspeakSynthesizer(std::filesystem::path dataPath) {
#if PHONETALE_HAVE_ESPEAK
    return std::make_unique<EspeakSynthesizer>(std::move(dataPath));
#else
    (void)dataPath;
    // Speech accepts null and reports itself as unavailable.
    return nullptr;
#endif
}

std::string EspeakPhonemes(const std::string& text, const std::string& voice) {
#if PHONETALE_HAVE_ESPEAK
    std::lock_guard lock(g_EspeakMutex);
    std::string why;
    // With no folder given, espeak-ng looks in its default place. If this is the first use in the
    // process, that choice holds for later synthesizers too.
    if (!EspeakReady({}, why) || !UseVoice(voice))
        return {};
    std::string phonemes;
    const void* rest = text.c_str();
    while (rest) {
        // Each call converts one clause and moves rest past it, setting it to null at the end of
        // the text. The clauses are joined by single spaces.
        const char* clause = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (clause && *clause)
            phonemes += (phonemes.empty() ? "" : " ") + std::string(clause);
    }
    return phonemes;
#else
    (void)text;
    (void)voice;
    return {};
#endif
}

std::unique_ptr<SpeechOutput> MakeMixerOutput() {
    return std::make_unique<MixerOutput>();
}

Speech::Speech(std::unique_ptr<SpeechSynthesizer> synthesizer, std::unique_ptr<SpeechOutput> output)
    : m_Synthesizer(std::move(synthesizer)), m_Output(std::move(output)) {
    // Started in the body, when the other members exist, because Run uses them at once. Opening
    // the synthesizer there spares the caller the wait for voice data.
    m_Thread = std::thread([this] { Run(); });
}

Speech::~Speech() {
    {
        std::lock_guard lock(m_Mutex);
        // Set under the mutex so the thread cannot miss it between testing its wait condition and
        // falling asleep. The raised generation ends a synthesis under way at its next block.
        m_Quit = true;
        m_Queue.clear();
        ++m_Generation;
    }
    m_Wake.notify_all();
    // An utterance being heard is cut, so the game does not wait for it to end as it quits.
    {
        std::lock_guard output(m_OutputMutex);
        if (m_Output)
            m_Output->Cancel();
    }
    m_Thread.join();
}

void Speech::Say(Utterance utterance) {
    if (utterance.Interrupt)
        Stop();
    {
        std::lock_guard lock(m_Mutex);
        if (m_Quit)
            return;
        // Queued after any Stop above, so an interrupting utterance carries the new generation and
        // is not cut by its own interruption.
        m_Queue.emplace_back(std::move(utterance), m_Generation.load());
    }
    m_Wake.notify_all();
}

void Speech::Stop() {
    {
        std::lock_guard lock(m_Mutex);
        m_Queue.clear();
        // Raised before Cancel. Should Cancel come just ahead of Begin, which lifts it, the stale
        // generation still keeps the samples out.
        ++m_Generation;
    }
    // Samples of the utterance being said stop reaching the output from here on.
    std::lock_guard output(m_OutputMutex);
    if (m_Output)
        m_Output->Cancel();
    // The queue is now empty, which a caller in WaitIdle may be waiting for.
    m_Changed.notify_all();
}

// Blocks until the thread has tried to open the synthesizer; a failed try counts as opened too, so
// the wait ends either way.
bool Speech::Available() {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Opened; });
    return m_Available;
}

std::string Speech::Unavailable() {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Opened; });
    return m_Unavailable;
}

int Speech::SampleRate() {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Opened; });
    return m_SampleRate;
}

bool Speech::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_Mutex);
    // False when the time runs out first. An utterance still being heard counts as busy.
    return m_Changed.wait_for(lock, timeout, [this] { return m_Opened && m_Queue.empty() && !m_Busy; });
}

std::vector<SpokenUtterance> Speech::History() const {
    std::lock_guard lock(m_Mutex);
    return m_History;
}

// Starts a new, empty recording; an empty path turns recording off.
void Speech::RecordTo(std::filesystem::path file) {
    std::lock_guard lock(m_OutputMutex);
    m_RecordFile = std::move(file);
    m_Recorded.clear();
}

// Called with m_OutputMutex held. Rewrites the file with everything recorded so far, so after each
// utterance it is a complete WAV.
void Speech::WriteRecording() {
    if (!m_RecordFile.empty() && !WriteWav(m_RecordFile, m_Recorded, m_SampleRate))
        LogWarning("Speech: cannot write " + m_RecordFile.string());
}

void Speech::Run() {
    // Stays as the reason when there is no synthesizer, as Open is not called then.
    std::string why = "this build has no speech synthesizer";
    const bool available = m_Synthesizer && m_Synthesizer->Open(why);
    {
        std::lock_guard lock(m_Mutex);
        m_Opened = true;
        m_Available = available;
        m_Unavailable = available ? std::string() : why;
        m_SampleRate = available ? m_Synthesizer->SampleRate() : 0;
    }
    m_Changed.notify_all();
    if (!available)
        LogWarning("Speech: " + why + "; nothing is read aloud");
    while (true) {
        Utterance utterance;
        uint64_t generation = 0;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Quit || !m_Queue.empty(); });
            if (m_Quit)
                break;
            utterance = std::move(m_Queue.front().first);
            generation = m_Queue.front().second;
            m_Queue.pop_front();
            // Set under the same lock as the pop, so WaitIdle never sees an empty queue and an
            // idle thread while an utterance is in hand.
            m_Busy = true;
        }
        SpokenUtterance spoken{utterance, 0, false};
        // A Stop can come between the pop and this test. Such an utterance, like each one when no
        // synthesizer is available, goes into the history as cut, with 0 samples.
        if (available && generation == m_Generation.load()) {
            {
                std::lock_guard output(m_OutputMutex);
                if (m_Output)
                    m_Output->Begin(utterance, m_SampleRate);
            }
            // The callback takes the lock block by block, so a Stop gets in between two blocks. As
            // the generation is compared under that lock, no stale block follows once Stop has
            // cancelled the output.
            m_Synthesizer->Synthesize(utterance, [&](std::span<const int16_t> samples) {
                std::lock_guard output(m_OutputMutex);
                if (generation != m_Generation.load()) {
                    spoken.Cut = true;
                    return false;
                }
                if (m_Output)
                    m_Output->Write(samples);
                if (!m_RecordFile.empty())
                    m_Recorded.insert(m_Recorded.end(), samples.begin(), samples.end());
                spoken.Samples += samples.size();
                return true;
            });
            {
                std::lock_guard output(m_OutputMutex);
                WriteRecording();
            }
            // Heard out (without the lock, so a Stop can cut it); a cut utterance is not played.
            if (m_Output && !spoken.Cut && generation == m_Generation.load())
                m_Output->Finish();
        } else {
            spoken.Cut = true;
        }
        {
            std::lock_guard lock(m_Mutex);
            // Added before m_Busy clears, under one lock, so a caller returning from WaitIdle
            // finds the utterance in History.
            m_History.push_back(std::move(spoken));
            m_Busy = false;
        }
        m_Changed.notify_all();
    }
    // The synthesizer ends on the thread it spoke on.
    m_Synthesizer.reset();
}

bool WriteWav(const std::filesystem::path& file, std::span<const int16_t> samples, int sampleRate) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size_bytes());
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the 44-byte header: 22050 samples are 44100
    // data bytes, so 44136 is written.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);                                     // format chunk size
    PutLittleEndian(out, 1, 2);                                      // PCM
    PutLittleEndian(out, 1, 2);                                      // mono
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);      // samples per second
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * 2u, 4); // bytes per second
    PutLittleEndian(out, 2, 2);                                      // bytes per frame
    PutLittleEndian(out, 16, 2);                                     // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    // Negative samples are stored in two's complement: -2 becomes FE FF.
    for (int16_t sample : samples)
        PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return bool(out);
}

} // namespace engine

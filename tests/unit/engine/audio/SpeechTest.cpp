// The speech queue with espeak-ng synthesizing into a buffer: utterances said in order with real
// samples in both voices, a Stop that cuts the utterance under way and drops the queue without
// waiting for the synthesizer, Say and Stop that return while the speech thread is busy, a
// synthesizer without voices, and the WAV recording.
#include "engine/audio/Speech.h"

#include "engine/core/Log.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Keeps every sample, per utterance.
class BufferOutput : public SpeechOutput {
public:
    struct Shared {
        std::mutex Mutex;
        std::vector<std::vector<int16_t>> Utterances;
        int Cancels = 0;
    };
    explicit BufferOutput(std::shared_ptr<Shared> shared) : m_Shared(std::move(shared)) {}
    void Begin(const Utterance&, int) override {
        std::lock_guard lock(m_Shared->Mutex);
        m_Shared->Utterances.emplace_back();
    }
    void Write(std::span<const int16_t> samples) override {
        std::lock_guard lock(m_Shared->Mutex);
        m_Shared->Utterances.back().insert(m_Shared->Utterances.back().end(), samples.begin(), samples.end());
    }
    void Cancel() override {
        std::lock_guard lock(m_Shared->Mutex);
        ++m_Shared->Cancels;
    }

private:
    std::shared_ptr<Shared> m_Shared;
};

double Rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples)
        sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// A synthesizer that speaks without end in small blocks, each only once the test lets it, so the
// test holds the speech thread in the middle of an utterance.
class HeldSynthesizer : public SpeechSynthesizer {
public:
    std::promise<void> Started;
    std::atomic<bool> Release = false;

    bool Open(std::string&) override { return true; }
    int SampleRate() const override { return 8000; }
    bool Synthesize(const Utterance&, const std::function<bool(std::span<const int16_t>)>& write) override {
        const std::vector<int16_t> block(80, 1000);
        while (true) {
            if (!write(block))
                return true;
            if (!m_Told)
                Started.set_value();
            m_Told = true;
            while (!Release)
                std::this_thread::sleep_for(1ms);
        }
    }

private:
    bool m_Told = false;
};

TEST(SpeechTest, EspeakSaysEachUtteranceInOrderWithRealSamplesInBothVoices) {
    auto shared = std::make_shared<BufferOutput::Shared>();
    Speech speech(MakeEspeakSynthesizer(), std::make_unique<BufferOutput>(shared));
    ASSERT_TRUE(speech.Available()) << speech.Unavailable();
    EXPECT_GT(speech.SampleRate(), 8000);
    const std::vector<Utterance> said = {{"Cate: are you there?", "en", false},
                                         {"凱特：你還在嗎？", "cmn-latn-pinyin", false},
                                         {"Answers: 1, yes. 2, no.", "en", false}};
    for (const Utterance& utterance : said)
        speech.Say(utterance);
    ASSERT_TRUE(speech.WaitIdle(20s));
    const std::vector<SpokenUtterance> history = speech.History();
    ASSERT_EQ(history.size(), said.size());
    std::lock_guard lock(shared->Mutex);
    ASSERT_EQ(shared->Utterances.size(), said.size());
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ(history[i].Said, said[i]);
        EXPECT_FALSE(history[i].Cut);
        EXPECT_EQ(history[i].Samples, shared->Utterances[i].size());
        // At least half a second of sound that is not silence.
        EXPECT_GT(shared->Utterances[i].size(), std::size_t(speech.SampleRate() / 2)) << said[i].Text;
        EXPECT_GT(Rms(shared->Utterances[i]), 300) << said[i].Text;
    }
}

TEST(SpeechTest, StopCutsTheUtteranceAndDropsTheQueueWhileTheThreadIsBusy) {
    auto held = std::make_unique<HeldSynthesizer>();
    HeldSynthesizer& synthesizer = *held;
    std::future<void> started = synthesizer.Started.get_future();
    auto shared = std::make_shared<BufferOutput::Shared>();
    Speech speech(std::move(held), std::make_unique<BufferOutput>(shared));
    speech.Say({"a long line", "en", false});
    ASSERT_EQ(started.wait_for(10s), std::future_status::ready);
    // The speech thread is in the middle of the utterance: neither call waits for it (a frame
    // that calls them goes on), and Stop returns before the synthesizer is let go.
    auto calls = std::async(std::launch::async, [&] {
        speech.Say({"queued behind it", "en", false});
        speech.Stop();
    });
    EXPECT_EQ(calls.wait_for(5s), std::future_status::ready);
    synthesizer.Release = true;
    ASSERT_TRUE(speech.WaitIdle(10s));
    const std::vector<SpokenUtterance> history = speech.History();
    ASSERT_EQ(history.size(), 1u) << "the queued utterance was said after Stop";
    EXPECT_TRUE(history[0].Cut);
    EXPECT_EQ(history[0].Samples, 80u) << "samples reached the output after Stop";
    std::lock_guard lock(shared->Mutex);
    EXPECT_EQ(shared->Cancels, 1);
}

TEST(SpeechTest, AnInterruptingUtteranceReplacesWhatWasBeingSaid) {
    auto held = std::make_unique<HeldSynthesizer>();
    HeldSynthesizer& synthesizer = *held;
    std::future<void> started = synthesizer.Started.get_future();
    Speech speech(std::move(held), nullptr);
    speech.Say({"Typing speed, Normal", "en", false});
    speech.Say({"Music volume, 100", "en", false});
    ASSERT_EQ(started.wait_for(10s), std::future_status::ready);
    speech.Say({"Read aloud", "en", true});
    std::this_thread::sleep_for(5ms);
    synthesizer.Release = true;
    speech.Stop(); // ends the endless third one too
    ASSERT_TRUE(speech.WaitIdle(10s));
    const std::vector<SpokenUtterance> history = speech.History();
    ASSERT_GE(history.size(), 1u);
    EXPECT_EQ(history.front().Said.Text, "Typing speed, Normal");
    EXPECT_TRUE(history.front().Cut);
    for (const SpokenUtterance& spoken : history)
        EXPECT_NE(spoken.Said.Text, "Music volume, 100");
}

// A synthesizer without voices (espeak-ng's own missing data is played in the game, in a process
// of its own: the library sets itself up once per process).
class VoicelessSynthesizer : public SpeechSynthesizer {
public:
    bool Open(std::string& why) override {
        why = "no voice data under /nowhere";
        return false;
    }
    int SampleRate() const override { return 0; }
    bool Synthesize(const Utterance&, const std::function<bool(std::span<const int16_t>)>&) override {
        ADD_FAILURE() << "a synthesizer that did not open was used";
        return false;
    }
};

TEST(SpeechTest, WithoutVoicesNothingIsSaidAndTheLogSaysWhy) {
    LogCapture log;
    {
        auto shared = std::make_shared<BufferOutput::Shared>();
        Speech speech(std::make_unique<VoicelessSynthesizer>(), std::make_unique<BufferOutput>(shared));
        EXPECT_FALSE(speech.Available());
        EXPECT_EQ(speech.Unavailable(), "no voice data under /nowhere");
        speech.Say({"hello", "en", false});
        ASSERT_TRUE(speech.WaitIdle(10s));
        ASSERT_EQ(speech.History().size(), 1u);
        EXPECT_EQ(speech.History()[0].Samples, 0u);
        std::lock_guard lock(shared->Mutex);
        EXPECT_TRUE(shared->Utterances.empty());
    }
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Speech: no voice data under /nowhere; nothing is read aloud"));
    // A build without a synthesizer says so too.
    Speech none(nullptr, nullptr);
    EXPECT_FALSE(none.Available());
    EXPECT_FALSE(none.Unavailable().empty());
}

TEST(SpeechTest, ARecordingIsAWavOfEverythingSaid) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("phonetale-voice-" + std::to_string(::getpid()) + ".wav");
    Speech speech(MakeEspeakSynthesizer(), nullptr);
    ASSERT_TRUE(speech.Available()) << speech.Unavailable();
    speech.RecordTo(file);
    speech.Say({"one", "en", false});
    speech.Say({"two", "en", false});
    ASSERT_TRUE(speech.WaitIdle(20s));
    std::size_t samples = 0;
    for (const SpokenUtterance& spoken : speech.History())
        samples += spoken.Samples;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44 + 2 * samples);
    auto u32 = [&](std::size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(24), uint32_t(speech.SampleRate()));
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 2 * samples);
    std::filesystem::remove(file);
}

} // namespace
} // namespace engine

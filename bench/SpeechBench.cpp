// Reading aloud beside the frame: what a frame pays to queue an utterance and to stop the voice
// while the speech thread is synthesizing a long line, and how fast espeak-ng makes speech in
// each of the game's voices (seconds of speech per second of synthesis).
#include "engine/audio/Speech.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// Counts the samples and drops them.
class CountingOutput : public engine::SpeechOutput {
public:
    explicit CountingOutput(std::size_t& samples) : m_Samples(samples) {}
    void Write(std::span<const int16_t> samples) override { m_Samples += samples.size(); }

private:
    std::size_t& m_Samples;
};

// A speech with espeak-ng whose samples are only counted; null (the benchmark skipped) without
// voices.
std::unique_ptr<engine::Speech> CountingSpeech(benchmark::State& state, std::size_t& samples) {
    auto speech = std::make_unique<engine::Speech>(engine::MakeEspeakSynthesizer(),
                                                   std::make_unique<CountingOutput>(samples));
    if (speech->Available())
        return speech;
    state.SkipWithError("no espeak-ng voices");
    return nullptr;
}

const std::string kLongLine =
    "Cate shared a new post, My best friend gave Tainan eight years and today officially "
    "abandoned it for Taipei. Mia, remember: Taipei tofu pudding is sweet, sure, but it's "
    "not our tofu pudding.";

// The frame thread's cost of Say while the thread is busy with the line queued before.
void BM_SayWhileSpeaking(benchmark::State& state) {
    std::size_t samples = 0;
    const std::unique_ptr<engine::Speech> made = CountingSpeech(state, samples);
    if (!made)
        return;
    engine::Speech& speech = *made;
    for (auto _ : state) {
        state.PauseTiming();
        speech.Stop();
        speech.WaitIdle(10s);
        speech.Say({kLongLine, "en", false});
        state.ResumeTiming();
        speech.Say({"Cate: night, Taipei person", "en", false});
    }
    speech.Stop();
}
BENCHMARK(BM_SayWhileSpeaking)->Unit(benchmark::kMicrosecond);

// The frame thread's cost of Stop in the middle of a long line.
void BM_StopWhileSpeaking(benchmark::State& state) {
    std::size_t samples = 0;
    const std::unique_ptr<engine::Speech> made = CountingSpeech(state, samples);
    if (!made)
        return;
    engine::Speech& speech = *made;
    for (auto _ : state) {
        state.PauseTiming();
        speech.WaitIdle(10s);
        speech.Say({kLongLine, "en", false});
        speech.Say({kLongLine, "en", false});
        state.ResumeTiming();
        speech.Stop();
    }
}
BENCHMARK(BM_StopWhileSpeaking)->Unit(benchmark::kMicrosecond);

// Synthesis alone, one long line per iteration, timed on the wall clock (the work is on the
// speech thread): "realtime" is seconds of speech made per second.
void BM_Synthesize(benchmark::State& state, const std::string& voice, const std::string& text) {
    std::size_t samples = 0;
    const std::unique_ptr<engine::Speech> made = CountingSpeech(state, samples);
    if (!made)
        return;
    engine::Speech& speech = *made;
    for (auto _ : state) {
        speech.Say({text, voice, false});
        speech.WaitIdle(30s);
    }
    state.counters["realtime"] =
        benchmark::Counter(double(samples) / speech.SampleRate(), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_Synthesize, English, std::string("en"), kLongLine)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Synthesize, Mandarin, std::string("cmn-latn-pinyin"),
                  std::string("凱特 發布了新貼文，我最好的朋友在台南住了八年，今天正式拋棄台南，搬去台北了。"
                              "Mia 你記得，台北的豆花是甜的沒錯，但沒有我們的好吃。"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

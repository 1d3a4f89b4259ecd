// The authoring tools over the shipped story: lint (every check, pictures included) and the
// exhaustive explore on the game's own engine, reporting states explored per second. The
// explore is one long run per iteration, so it runs once.
#include "game/authoring/Explorer.h"
#include "game/authoring/Linter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game::authoring;

void BM_LintShippedStory(benchmark::State& state) {
    std::vector<Diagnostic> problems;
    const auto content = ContentSet::Load(PHONETALE_DEFAULT_ASSETS, problems);
    for (auto _ : state)
        benchmark::DoNotOptimize(Lint(*content));
}
BENCHMARK(BM_LintShippedStory)->Unit(benchmark::kMillisecond);

void BM_LoadAndLintShippedStory(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Diagnostic> problems;
        const auto content = ContentSet::Load(PHONETALE_DEFAULT_ASSETS, problems);
        benchmark::DoNotOptimize(Lint(*content));
    }
}
BENCHMARK(BM_LoadAndLintShippedStory)->Unit(benchmark::kMillisecond);

void BM_ExploreShippedStory(benchmark::State& state) {
    std::vector<Diagnostic> problems;
    const auto content = ContentSet::Load(PHONETALE_DEFAULT_ASSETS, problems);
    size_t states = 0;
    for (auto _ : state) {
        const ExploreReport report = Explore(*content);
        states = report.States;
        if (!report.Complete())
            state.SkipWithError("the shipped story is not complete");
    }
    state.counters["states"] = double(states);
    state.counters["states_per_s"] = benchmark::Counter(double(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExploreShippedStory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

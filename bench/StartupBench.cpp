// Start-up: the real game started as a fresh process in a window, showing a returning
// player's home screen for one frame and quitting, beside the floor: a bare SDL program that
// opens the same window, draws one frame and quits. Each round runs both, one after the other;
// the figures are medians over the rounds and the ratio is taken pair by pair. Peak memory is
// each process's own. Needs a display (a virtual X server is started when there is none).
#include "Processes.h"
#include "ReturningPlayer.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

std::filesystem::path DataDir() {
    return bench::ReturningPlayerDir("startup");
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (!bench::EnsureDisplay()) {
        state.SkipWithError("no display and no virtual X server");
        return;
    }
    if (!bench::WriteReturningPlayer(DataDir())) {
        state.SkipWithError("the content did not load");
        return;
    }
    const std::string build = PHONETALE_BUILD_DIR;
    const std::vector<std::string> game = {build + "/phonetale", "--data-dir",          DataDir().string(),
                                           "--no-vsync",         "--quit-after-frames", "1"};
    const std::vector<std::string> floor = {build + "/bench/BareWindow", "--frames", "1"};
    bench::RunProcess(game); // warm the file cache
    bench::RunProcess(floor);
    std::vector<double> gameSeconds, floorSeconds, ratios, gamePeak, floorPeak;
    for (auto _ : state) {
        const bench::ProcessRun base = bench::RunProcess(floor);
        const bench::ProcessRun run = bench::RunProcess(game);
        if (!base.Ok || !run.Ok) {
            state.SkipWithError(base.Ok ? "the game did not start and quit" : "the floor did not run");
            return;
        }
        state.SetIterationTime(run.Seconds);
        gameSeconds.push_back(run.Seconds);
        floorSeconds.push_back(base.Seconds);
        ratios.push_back(run.Seconds / base.Seconds);
        gamePeak.push_back(run.PeakMegabytes);
        floorPeak.push_back(base.PeakMegabytes);
    }
    state.counters["game_ms"] = bench::Median(gameSeconds) * 1000;
    state.counters["floor_ms"] = bench::Median(floorSeconds) * 1000;
    state.counters["ratio"] = bench::Median(ratios);
    state.counters["game_peak_MB"] = bench::Median(gamePeak);
    state.counters["floor_peak_MB"] = bench::Median(floorPeak);
    state.counters["over_floor_MB"] = bench::Median(gamePeak) - bench::Median(floorPeak);
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Start-up and the home screen: a cold start of the real game (tables, fonts, templates, the
// save loaded) to its first drawn frame of the home screen, then frames on the home screen with
// its per-frame save, headless. The start runs once per process (the controllers are single
// instances for the run), so the cold start is one timed iteration; run the program a few
// times for its spread. Peak memory is reported as a counter.
#include "engine/app/App.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/tables/TableController.h"
#include "game/ui/framework/UIController.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::filesystem::path DataDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("phonetale-startup-bench-" + std::to_string(::getpid()));
    return dir;
}

// A returning player's save of day 1, written the way the game writes it.
void WriteSave() {
    std::filesystem::remove_all(DataDir());
    engine::PreferenceStore store(engine::PreferenceStore::DefaultFile(DataDir()));
    engine::PreferenceStore::SetMain(&store);
    engine::ResourceStore::Main().Mount(PHONETALE_DEFAULT_ASSETS);
    {
        game::TableController tables;
        if (tables.InitCSV())
            return;
        game::PlayerController story(tables, store);
        story.Init();
        story.gameData.PlayerName = "Mia";
        story.gameData.PlayerAvatarIndex = 3;
        game::SaveSystem::SaveGame(story.gameData);
    }
    engine::PreferenceStore::SetMain(nullptr);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::unique_ptr<engine::App> g_App;

void BM_ColdStartToFirstHomeFrame(benchmark::State& state) {
    WriteSave();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::AppOptions options;
        options.Headless = true;
        options.DataDir = DataDir().string();
        g_App = std::make_unique<engine::App>(options);
        std::string error;
        if (!g_App->Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const game::GameSceneResult result =
            game::BuildGameScene(g_App->GetScene(), g_App->Canvas(), g_App->DataDir());
        if (!result.Started) {
            state.SkipWithError(result.StartupError.c_str());
            return;
        }
        g_App->GetScene().Frame(engine::App::kFixedStep, g_App->GetRenderer());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const game::UIController* screens = game::UIController::Instance();
    const auto* top = screens ? screens->CheckCurrentUI() : nullptr;
    if (!top || top->uiTag != game::UITAG::Main)
        state.SkipWithError("the start did not reach the home screen");
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ColdStartToFirstHomeFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Frames on the home screen after its first second: buttons, red dots and the save every frame.
void BM_HomeScreenFrame(benchmark::State& state) {
    if (!g_App) {
        state.SkipWithError("needs the cold start first");
        return;
    }
    engine::Scene& scene = g_App->GetScene();
    for (int i = 0; i < 90; ++i)
        scene.Frame(engine::App::kFixedStep);
    for (auto _ : state)
        scene.Frame(engine::App::kFixedStep);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame drawn by the offscreen software renderer (what a headless screenshot costs).
void BM_HomeScreenFrameDrawnInSoftware(benchmark::State& state) {
    if (!g_App) {
        state.SkipWithError("needs the cold start first");
        return;
    }
    engine::Scene& scene = g_App->GetScene();
    for (auto _ : state)
        scene.Frame(engine::App::kFixedStep, g_App->GetRenderer());
}
BENCHMARK(BM_HomeScreenFrameDrawnInSoftware)->Unit(benchmark::kMicrosecond);

} // namespace

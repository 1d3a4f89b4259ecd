// Frames of the real game in a real window (a virtual X server when there is no display),
// presented and waited for, beside the floor of one full-window textured quad drawn and
// presented by the same renderer: the newsfeed scrolling, one small change, and a still screen
// (which presents nothing). One game per process: its controllers are single instances for the whole run.
#include "Processes.h"
#include "ReturningPlayer.h"
#include "engine/app/App.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/widgets/Image.h"
#include "game/GameScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<engine::App> g_App;
std::string g_Error;

// Waits until the frame has really been drawn (one pixel read back), as the floor does.
void Finish() {
    Uint32 probe = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(g_App->GetRenderer()->Get(), &one, SDL_PIXELFORMAT_ARGB8888, &probe, 4);
}

engine::App* Game() {
    if (g_App || !g_Error.empty())
        return g_App.get();
    if (!bench::EnsureDisplay() || !bench::WriteReturningPlayer(bench::ReturningPlayerDir("window"))) {
        g_Error = "no display, or the content did not load";
        return nullptr;
    }
    engine::AppOptions options;
    options.DataDir = bench::ReturningPlayerDir("window").string();
    options.Vsync = false;
    options.PaceFrames = false;
    options.Seed = 7;
    g_App = bench::StartGame(options, g_Error);
    return g_App.get();
}

// One full-window textured quad drawn and presented by the game's renderer: the floor.
class FloorQuad {
public:
    explicit FloorQuad(SDL_Renderer* renderer) : m_Renderer(renderer) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        std::vector<Uint32> pixels(size_t(width) * size_t(height));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xff000000u | Uint32(i * 2654435761u >> 8 & 0xffffffu);
        m_Picture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        SDL_UpdateTexture(m_Picture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(m_Picture, SDL_BLENDMODE_BLEND);
    }
    ~FloorQuad() { SDL_DestroyTexture(m_Picture); }
    FloorQuad(const FloorQuad&) = delete;
    FloorQuad& operator=(const FloorQuad&) = delete;
    void Frame() {
        SDL_RenderSetViewport(m_Renderer, nullptr);
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        SDL_RenderCopy(m_Renderer, m_Picture, nullptr, nullptr);
        SDL_RenderPresent(m_Renderer);
        Finish();
    }

private:
    SDL_Renderer* m_Renderer;
    SDL_Texture* m_Picture = nullptr;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Times the game's frames (`frame` then waiting for the pixels) with a floor frame after each,
// so that both see the same load on a shared machine: the time is the game's; the counters
// give the floor's and the ratio of the two.
template <class Step> void AlternateWithFloor(benchmark::State& state, Step frame) {
    FloorQuad floor(g_App->GetRenderer()->Get());
    double game = 0, base = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        Finish();
        const double took = Seconds(start);
        state.SetIterationTime(took);
        game += took;
        start = std::chrono::steady_clock::now();
        floor.Frame();
        base += Seconds(start);
    }
    state.counters["floor_ms"] = base / double(state.iterations()) * 1000;
    state.counters["ratio"] = base > 0 ? game / base : 0;
}

void BM_FloorOneFullWindowQuad(benchmark::State& state) {
    engine::App* app = Game();
    if (!app) {
        state.SkipWithError(g_Error.c_str());
        return;
    }
    FloorQuad floor(app->GetRenderer()->Get());
    for (auto _ : state)
        floor.Frame();
}
BENCHMARK(BM_FloorOneFullWindowQuad)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

engine::ScrollRect* FeedScroll() {
    engine::Object* view = g_App->FieldLookup("Newsfeed", "MainScrollView");
    return view ? view->GetComponent<engine::ScrollRect>() : nullptr;
}

// The newsfeed moved a little every frame, as a finger drags it.
void BM_NewsfeedScrollingFrame(benchmark::State& state) {
    engine::App* app = Game();
    engine::ScrollRect* scroll = app ? FeedScroll() : nullptr;
    if (!scroll) {
        state.SkipWithError(app ? "no newsfeed scroll view" : g_Error.c_str());
        return;
    }
    const uint64_t presentedBefore = app->GetRenderer()->PresentedFrames();
    int step = 0, whole = 0, moved = 0;
    AlternateWithFloor(state, [&] {
        scroll->SetVerticalNormalizedPosition(0.5f + 0.3f * float((step++ % 40) - 20) / 20.f);
        app->Step();
        const engine::FramePlan& plan = app->GetRenderer()->LastPlan();
        whole += plan.Draw == engine::FramePlan::Kind::Whole;
        moved += plan.Shift;
    });
    state.counters["whole"] = double(whole) / double(state.iterations());
    state.counters["moved"] = double(moved) / double(state.iterations());
    state.counters["presented"] =
        double(app->GetRenderer()->PresentedFrames() - presentedBefore) / double(state.iterations());
}
BENCHMARK(BM_NewsfeedScrollingFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

// One small thing changes (a dock button dims and brightens, as a caret blinks): the kept frame
// redraws that rectangle alone, and the frame costs about the copy to the window.
void BM_SmallChangeFrame(benchmark::State& state) {
    engine::App* app = Game();
    engine::Object* button = app ? g_App->FieldLookup("Main", "MessageButton") : nullptr;
    engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        state.SkipWithError(app ? "no message button on the dock" : g_Error.c_str());
        return;
    }
    const engine::Color colour = image->GetColor();
    const uint64_t presentedBefore = app->GetRenderer()->PresentedFrames();
    int step = 0, whole = 0;
    AlternateWithFloor(state, [&] {
        image->SetColor(step++ % 2 ? colour : engine::Color{0.8f, 0.8f, 0.8f, 1});
        app->Step();
        whole += app->GetRenderer()->LastPlan().Draw == engine::FramePlan::Kind::Whole;
    });
    image->SetColor(colour);
    state.counters["whole"] = double(whole) / double(state.iterations());
    state.counters["presented"] =
        double(app->GetRenderer()->PresentedFrames() - presentedBefore) / double(state.iterations());
}
BENCHMARK(BM_SmallChangeFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

// Nothing changes: the frame presents nothing.
void BM_StillFrame(benchmark::State& state) {
    engine::App* app = Game();
    if (!app) {
        state.SkipWithError(g_Error.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i)
        app->Step();
    const uint64_t presentedBefore = app->GetRenderer()->PresentedFrames();
    for (auto _ : state)
        app->Step();
    state.counters["presented"] =
        double(app->GetRenderer()->PresentedFrames() - presentedBefore) / double(state.iterations());
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

} // namespace

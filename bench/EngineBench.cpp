// Engine frame cost: a tree of 2,000 image widgets (input, ticks, layout and building the draw
// batches, as one headless frame does), the software rasterisation of that frame beside it,
// and instantiating a 500-node template.
#include "engine/context/EngineContext.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {
// Both the scenes and the offscreen renderers take this size, so layout and target agree. The grid
// below depends on it: a smaller size would push tiles off the screen and change what is measured.
constexpr int kWidth = 450, kHeight = 800;

// 2,000 images: 100 rows of a card with a background, an icon and 18 small cells, inside a
// masked list, about what a long feed or chat holds.
void BuildFeed(Scene& scene) {
    auto texture = Texture::Create(32, 32);
    // Four bytes per pixel, all 200, alpha included, so the sprite is a slightly see-through grey.
    std::fill(texture->Pixels(), texture->Pixels() + 32 * 32 * 4, uint8_t(200));
    Sprite picture = Sprite::FromTexture(texture, "Cell");
    Object& list = scene.Root().AddChild("List");
    list.Transform().SetStretch();
    list.AddComponent<Image>().SetColor({0.95f, 0.95f, 0.97f, 1});
    list.AddComponent<RectMask>();
    for (int row = 0; row < 100; ++row) {
        Object& card = list.AddChild("Card");
        RectTransform& t = card.Transform();
        // Anchored to the top edge and stretched across the list, so SizeDelta.x is an inset: 450
        // - 20 leaves a card 430 wide and 60 high.
        t.AnchorMin = {0, 1};
        t.AnchorMax = {1, 1};
        t.Pivot = {0.5f, 1};
        t.SizeDelta = {-20, 60};
        // Rows are 70 apart, leaving a gap of 10. Row 11 starts 780 down and still shows in the
        // 800 high list, while row 12 starts at 850, so 12 of the 100 cards overlap the mask and
        // the rest lie below it.
        t.AnchoredPosition = {0, -10.f - row * 70.f};
        card.AddComponent<Image>().SetColor({1, 1, 1, 1});
        card.AddComponent<Button>();
        Object& icon = card.AddChild("Icon");
        icon.Transform().SizeDelta = {40, 40};
        icon.Transform().AnchorMin = icon.Transform().AnchorMax = {0, 0.5f};
        icon.Transform().AnchoredPosition = {30, 0};
        icon.AddComponent<Image>().Picture = picture;
        for (int cell = 0; cell < 18; ++cell) {
            Object& c = card.AddChild("Cell");
            c.Transform().AnchorMin = c.Transform().AnchorMax = {0, 0.5f};
            c.Transform().SizeDelta = {16, 16};
            // The last cell sits at 70 + 17 * 20 = 410, still inside the 430 wide card.
            c.Transform().AnchoredPosition = {70.f + cell * 20.f, 0};
            auto& image = c.AddComponent<Image>();
            image.Picture = picture;
            // Red climbs from 0.2 to 0.88 over the 18 cells, so neighbours share a texture but
            // differ in colour.
            image.SetColor({0.2f + cell * 0.04f, 0.5f, 0.8f, 1});
        }
    }
}

// The scene is built once, outside the timed loop. The loop then spells out the steps of a frame
// in order, with layout before the draw list, which needs the rectangles that layout settles.
void FeedFrame(benchmark::State& state) {
    Scene scene({float(kWidth), float(kHeight)});
    BuildFeed(scene);
    // One list serves all iterations, and its last contents supply the counters after the loop.
    DrawList list;
    size_t quads = 0;
    for (auto _ : state) {
        scene.BeginFrame(1 / 60.f);
        scene.GetInput().Dispatch();
        scene.TickComponents();
        scene.Tasks().ResumeNextFrame();
        scene.Tasks().ResumeSeconds();
        scene.Layout();
        scene.BuildDrawList(list);
        scene.EndFrame();
        quads = list.QuadCount();
        // Marks the vertices as used, so that building them cannot be optimised away.
        benchmark::DoNotOptimize(list.Vertices.data());
    }
    state.counters["quads"] = double(quads);
    state.counters["batches"] = double(list.Batches.size());
}
BENCHMARK(FeedFrame)->Unit(benchmark::kMillisecond);

// 2,000 images all on screen (a 40x50 grid of tiles): nothing is culled.
void BuildGrid(Scene& scene) {
    auto texture = Texture::Create(16, 16);
    std::fill(texture->Pixels(), texture->Pixels() + 16 * 16 * 4, uint8_t(255));
    Sprite picture = Sprite::FromTexture(texture, "Tile");
    Object& grid = scene.Root().AddChild("Grid");
    grid.Transform().SetStretch();
    for (int i = 0; i < 2000; ++i) {
        Object& tile = grid.AddChild("Tile");
        RectTransform& t = tile.Transform();
        t.AnchorMin = t.AnchorMax = {0, 0};
        t.Pivot = {0, 0};
        t.SizeDelta = {10, 15};
        // Integer division picks the row and the remainder the column: tile 85 goes to column 5,
        // row 2, at (55, 32). The last tile ends at 439 across and 799 up, just inside 450 by 800.
        t.AnchoredPosition = {float(i % 40) * 11.f, float(i / 40) * 16.f};
        auto& image = tile.AddComponent<Image>();
        image.Picture = picture;
        // The casts keep the division fractional; integers would give 0 every time. The colour
        // pattern repeats after 77 tiles.
        image.SetColor({float(i % 7) / 7.f, float(i % 11) / 11.f, 0.6f, 1});
    }
}

// The same steps as FeedFrame on a flat tree with no mask, buttons or nested cards, so the two
// together show what those add.
void GridFrame(benchmark::State& state) {
    Scene scene({float(kWidth), float(kHeight)});
    BuildGrid(scene);
    DrawList list;
    for (auto _ : state) {
        scene.BeginFrame(1 / 60.f);
        scene.GetInput().Dispatch();
        scene.TickComponents();
        scene.Tasks().ResumeNextFrame();
        scene.Tasks().ResumeSeconds();
        scene.Layout();
        scene.BuildDrawList(list);
        scene.EndFrame();
        benchmark::DoNotOptimize(list.Vertices.data());
    }
    state.counters["quads"] = double(list.QuadCount());
    state.counters["batches"] = double(list.Batches.size());
}
BENCHMARK(GridFrame)->Unit(benchmark::kMillisecond);

void GridRasterise(benchmark::State& state) {
    Scene scene({float(kWidth), float(kHeight)});
    BuildGrid(scene);
    auto renderer = Renderer::Offscreen(kWidth, kHeight);
    DrawList list;
    // One full frame runs first so that the list is built from a tree already laid out. Both calls
    // stay outside the loop, which times only clearing and drawing.
    scene.Frame(1 / 60.f);
    scene.BuildDrawList(list);
    for (auto _ : state) {
        renderer->BeginFrame({1, 1, 1, 1});
        renderer->Draw(list);
    }
    state.counters["draw_calls"] = double(renderer->DrawCallsLastFrame());
}
BENCHMARK(GridRasterise)->Unit(benchmark::kMillisecond);

// Differs from GridRasterise only in the scene, here one whose content mostly falls outside its
// mask.
void FeedRasterise(benchmark::State& state) {
    Scene scene({float(kWidth), float(kHeight)});
    BuildFeed(scene);
    auto renderer = Renderer::Offscreen(kWidth, kHeight);
    DrawList list;
    scene.Frame(1 / 60.f);
    scene.BuildDrawList(list);
    for (auto _ : state) {
        renderer->BeginFrame({1, 1, 1, 1});
        renderer->Draw(list);
    }
    state.counters["draw_calls"] = double(renderer->DrawCallsLastFrame());
}
BENCHMARK(FeedRasterise)->Unit(benchmark::kMillisecond);

// A 500-node template: 50 rows of a row node with 9 children (images and buttons).
std::filesystem::path WriteTemplate() {
    // The folder name is fixed, so both template benchmarks write the same file and the second
    // simply overwrites it.
    auto root = std::filesystem::temp_directory_path() / "phonetale-engine-bench";
    std::filesystem::create_directories(root / "Bench");
    std::string json = R"({"name": "Big", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [)";
    for (int row = 0; row < 50; ++row) {
        // JSON allows no trailing comma, so each element after the first brings its own in front.
        json += row ? "," : "";
        json +=
            R"({"name": "Row)" + std::to_string(row) +
            R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 80], "anchoredPosition": [0, )" +
            std::to_string(-row * 90) +
            R"(]}, "components": [{"type": "Image", "color": "#ffffff"}], "children": [)";
        for (int cell = 0; cell < 9; ++cell) {
            json += cell ? "," : "";
            json += R"({"name": "C)" + std::to_string(cell) +
                    R"(", "rect": {"sizeDelta": [60, 60], "anchoredPosition": [)" +
                    std::to_string(cell * 70) +
                    R"(, 0]}, "components": [{"type": "Image", "color": "#3366ffcc"})" +
                    (cell % 3 == 0 ? R"(, {"type": "Button"})" : "") + "]}";
        }
        json += "]}";
    }
    json += "]}";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caller mounts the folder.
    std::ofstream(root / "Bench" / "Big.json") << json;
    return root;
}

void Instantiate500(benchmark::State& state) {
    EngineContext::Current().Resources().Mount(WriteTemplate());
    // Drops templates cached earlier, so the untimed call below reads the file just written.
    EngineContext::Current().Templates().ClearCache();
    Scene scene({float(kWidth), float(kHeight)});
    std::string error;
    (void)EngineContext::Current().Templates().Instantiate(
        "Bench/Big",
        scene.Root()); // parse once, as the game's cache does
    scene.DestroyPending();
    for (auto _ : state) {
        auto result = EngineContext::Current().Templates().Instantiate("Bench/Big", scene.Root());
        // Removal is left out of the measurement, yet must happen in each iteration, or the scene
        // would grow by about 500 nodes a time.
        state.PauseTiming();
        if (!result)
            state.SkipWithError(result.Error().c_str());
        else
            result.Value()->Destroy();
        scene.DestroyPending();
        state.ResumeTiming();
    }
}
BENCHMARK(Instantiate500)->Unit(benchmark::kMicrosecond);

// Copies a live tree instead of building one from the parsed template, for comparison with
// Instantiate500. The source stays in the scene throughout, since every iteration clones it; only
// the copy is destroyed.
void Clone500(benchmark::State& state) {
    EngineContext::Current().Resources().Mount(WriteTemplate());
    Scene scene({float(kWidth), float(kHeight)});
    auto result = EngineContext::Current().Templates().Instantiate("Bench/Big", scene.Root());
    for (auto _ : state) {
        Object& copy = Instantiate(*result.Value(), scene.Root());
        state.PauseTiming();
        copy.Destroy();
        scene.DestroyPending();
        state.ResumeTiming();
    }
}
BENCHMARK(Clone500)->Unit(benchmark::kMicrosecond);
} // namespace

// The gallery templates driven through the real app in headless mode: taps and drags go
// through the input system, screenshots through the offscreen renderer.
#include "engine/app/App.h"
#include "engine/app/ScriptRunner.h"
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/WebKeyboard.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/text/InputField.h"
#include "engine/widgets/Button.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace engine;

namespace {
// Sums the drag movements it receives.
class DragSum : public Component, public BeginDragReceiver, public DragReceiver, public EndDragReceiver {
public:
    int Begins = 0, Ends = 0;
    Vec2 Total;
    void OnBeginDrag(const PointerEvent&) override { ++Begins; }
    void OnDrag(const PointerEvent& e) override { Total += e.Delta; }
    void OnEndDrag(const PointerEvent&) override { ++Ends; }
};

struct Rgb {
    int R, G, B;
};

class GalleryTest : public ::testing::Test {
protected:
    void Open(const char* gallery, int width = 450, int height = 800) {
        AppOptions options;
        options.Headless = true;
        options.Width = width;
        options.Height = height;
        options.Seed = 1;
        root = nullptr;
        app.reset(); // one application at a time: a test may reopen at another size
        app = std::make_unique<App>(options);
        const Result<void> started = app->Start();
        ASSERT_TRUE(started) << started.Error();
        auto result = EngineContext::Current().Templates().Instantiate(gallery, app->Canvas());
        ASSERT_TRUE(result) << result.Error();
        root = result.Value();
    }
    int Run(const std::string& script) {
        ScriptRunner runner(*app);
        runner.SetOutput(out);
        std::istringstream in(script);
        return runner.Run(in, "test");
    }
    // Pixel at (x, y) counted from the top-left, as image viewers show it.
    static Rgb PixelAt(SDL_Surface* s, int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The screenshot of the current tree as RGBA (caller frees).
    SDL_Surface* Capture(const char* name) {
        auto file = Shot(name);
        EXPECT_EQ(Run("frames 2\nscreenshot " + file.string() + "\n"), 0);
        SDL_Surface* shot = IMG_Load(file.c_str());
        if (!shot)
            return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(shot);
        return rgba;
    }
    static void ExpectNear(Rgb got, Rgb want, const char* what) {
        EXPECT_NEAR(got.R, want.R, 3) << what;
        EXPECT_NEAR(got.G, want.G, 3) << what;
        EXPECT_NEAR(got.B, want.B, 3) << what;
    }
    std::filesystem::path Shot(const char* name) {
        return std::filesystem::path(PHONETALE_BUILD_DIR) / "gallery" / name;
    }

    LogCapture quiet;
    std::unique_ptr<App> app;
    Object* root = nullptr;
    std::ostringstream out;
};
} // namespace

TEST_F(GalleryTest, ImagesRenderWithColourAlphaAspectAndSlices) {
    Open("Gallery/Image");
    auto file = Shot("Image.png");
    ASSERT_EQ(Run("frames 2\nscreenshot " + file.string() + "\n"), 0);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    EXPECT_EQ(rgba->w, 450);
    EXPECT_EQ(rgba->h, 800);
    // Reference units are 1080x1920 scaled to 450x800: multiply by 5/12.
    ExpectNear(PixelAt(rgba, 50, 50), {0x3b, 0x82, 0xf6}, "plain blue");
    ExpectNear(PixelAt(rgba, 150, 120), {149, 99, 157}, "half-transparent red over blue");
    ExpectNear(PixelAt(rgba, 5, 5), {0xf2, 0xf3, 0xf7}, "background");
    ExpectNear(PixelAt(rgba, 60, 410), {0xd1, 0xd5, 0xdb}, "letterbox of the aspect-kept picture");
    ExpectNear(PixelAt(rgba, 28, 440), {230, 80, 60}, "the aspect-kept picture's frame");
    ExpectNear(PixelAt(rgba, 300, 700), {255, 255, 255}, "inside of the sliced bubble");
    SDL_FreeSurface(rgba);
}

TEST_F(GalleryTest, TapsGoThroughTheInputSystemAndCoveredButtonsAreNotTapped) {
    Open("Gallery/Button");
    int primary = 0, disabled = 0, covered = 0;
    root->Find("Primary")->GetComponent<Button>()->OnClick = [&] { ++primary; };
    root->Find("Disabled")->GetComponent<Button>()->OnClick = [&] { ++disabled; };
    root->Find("Covered")->GetComponent<Button>()->OnClick = [&] { ++covered; };
    EXPECT_EQ(Run("frames 1\n"
                  "tap Canvas/ButtonGallery/Primary\n"
                  "tap Canvas/ButtonGallery/Disabled\n"
                  "tap Canvas/ButtonGallery/Covered\n"
                  "tap Canvas/ButtonGallery/Primary\n"),
              0);
    EXPECT_EQ(primary, 2);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(covered, 0);
    // A drag that starts on a button is no tap (nothing here takes drags, the press stays).
    EXPECT_EQ(Run("drag Canvas/ButtonGallery/Primary 0 200 5\n"), 0);
    EXPECT_EQ(primary, 2);
}

TEST_F(GalleryTest, ExpectationsAndDumpsReportWhatIsShown) {
    Open("Gallery/RectMask");
    EXPECT_EQ(Run("frames 1\nexpect Canvas/MaskGallery/Viewport/Content visible\n"), 0);
    root->Find("Outside")->SetActive(false);
    EXPECT_EQ(Run("expect Canvas/MaskGallery/Outside hidden\nexpect Canvas/MaskGallery/Missing hidden\n"), 0);
    EXPECT_EQ(Run("expect Canvas/MaskGallery/Outside visible\n"), 1);
    EXPECT_TRUE(quiet.Contains(
        LogLevel::Error,
        "Script: test:1: expected 'Canvas/MaskGallery/Outside' to be visible, but it is hidden"));
    EXPECT_EQ(Run("tap Canvas/MaskGallery/Outside\n"), 1) << "a hidden widget cannot be tapped";
    EXPECT_EQ(Run("wave hello\n"), 1);

    EXPECT_EQ(Run("dump tree Canvas/MaskGallery/Viewport\n"), 0);
    std::string dump = out.str();
    EXPECT_NE(dump.find("\"name\": \"Viewport\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"picture\": \"Gallery/Star\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"rect\": [\n"), std::string::npos) << dump;
}

TEST_F(GalleryTest, AFullScreenBackgroundDrawsAtEverySize) {
    // One picture covering the whole reference screen: large textured triangles are split before
    // they reach the software rasteriser, which would otherwise crash on them.
    for (auto [width, height] : {std::pair{450, 800}, std::pair{540, 960}, std::pair{1080, 1920}}) {
        Open("Gallery/Backdrop", width, height);
        SDL_Surface* shot = Capture("Backdrop.png");
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, width);
        // The wallpaper is pale everywhere: no corner is left in the clear colour's black.
        Rgb corner = PixelAt(shot, 2, 2), centre = PixelAt(shot, width / 2, height / 2);
        EXPECT_GT(corner.R + corner.G + corner.B, 600) << width << "x" << height;
        EXPECT_GT(centre.R + centre.G + centre.B, 600) << width << "x" << height;
        SDL_FreeSurface(shot);
    }
}

TEST_F(GalleryTest, TextExpectationsReadTheLabelsText) {
    Open("Gallery/Text");
    EXPECT_EQ(Run("frames 1\nexpect Canvas/TextGallery/Column/Title text=\"Text gallery 文字樣本\"\n"), 0);
    EXPECT_EQ(Run("expect Canvas/TextGallery/Column/Title text=Something else\n"), 1);
    EXPECT_TRUE(quiet.Contains(LogLevel::Error,
                               "Script: test:1: expected 'Canvas/TextGallery/Column/Title' to show "
                               "\"Something else\", but it shows \"Text gallery 文字樣本\""));
}

TEST_F(GalleryTest, FieldPathsFindBoundNodes) {
    Open("Gallery/Button");
    app->FieldLookup = [&](std::string_view screen, std::string_view field) -> Object* {
        return screen == "Gallery" && field == "Main" ? root->Find("Primary") : nullptr;
    };
    int taps = 0;
    root->Find("Primary")->GetComponent<Button>()->OnClick = [&] { ++taps; };
    EXPECT_EQ(Run("tap Gallery.Main\n"), 0);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(Run("tap Gallery.Other\n"), 1);
}

TEST_F(GalleryTest, ScriptDragsReachTheNearestDragReceiverUpTheTree) {
    Open("Gallery/RectMask");
    auto& sum = root->Find("Viewport")->AddComponent<DragSum>();
    // The badge is the widget under the finger; the drag goes up to the viewport.
    EXPECT_EQ(Run("frames 1\ndrag Canvas/MaskGallery/Viewport/Content 0 -120 4\n"), 0);
    EXPECT_EQ(sum.Begins, 1);
    EXPECT_EQ(sum.Ends, 1);
    EXPECT_NEAR(sum.Total.X, 0, 0.01);
    EXPECT_NEAR(sum.Total.Y, -120, 0.01);
}

// The phone's keyboard in a browser: the hidden box's events (typed text, an input method's
// composition, editing keys) reach the selected field as the window's text events do.
TEST_F(GalleryTest, TheWebKeyboardsEventsReachTheSelectedField) {
    Open("Gallery/Input");
    auto* field = root->GetComponentInChildren<InputField>();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(Run("frames 1\ntap " + field->GetObject().Path() + "\n"), 0);
    Input& input = app->GetScene().GetInput();
    EXPECT_EQ(platform::ApplyWebKeyboardEvents(R"([{"composition": "ni", "cursor": 2}])", input), 1);
    ASSERT_EQ(Run("frames 1\n"), 0);
    EXPECT_EQ(field->Composition(), "ni");
    EXPECT_EQ(field->GetText(), "");
    // The composition ends and its text is committed; then a key, an unknown key, a stray entry.
    EXPECT_EQ(
        platform::ApplyWebKeyboardEvents(R"([{"composition": ""}, {"text": "你好"}, {"key": "backspace"},
                                                   {"key": "hyperspace"}, {"colour": 3}, 7, {"text": "呀"}])",
                                         input),
        4);
    ASSERT_EQ(Run("frames 1\n"), 0);
    EXPECT_EQ(field->Composition(), "");
    EXPECT_EQ(field->GetText(), "你呀");
    // What is not a list changes nothing.
    EXPECT_EQ(platform::ApplyWebKeyboardEvents("{\"text\": \"x\"", input), 0);
    EXPECT_EQ(platform::ApplyWebKeyboardEvents(R"({"text": "x"})", input), 0);
    ASSERT_EQ(Run("frames 1\n"), 0);
    EXPECT_EQ(field->GetText(), "你呀");
}

TEST_F(GalleryTest, TypingGoesToTheTappedField) {
    Open("Gallery/Input");
    auto* field = root->GetComponentInChildren<InputField>();
    ASSERT_NE(field, nullptr);
    std::string path = field->GetObject().Path();
    EXPECT_EQ(Run("frames 1\ntype " + path + " Hello there\n"), 0);
    EXPECT_EQ(field->GetText(), "Hello there");
}

// A frame loop that gives control back between frames (a browser's) runs a script one frame
// per Advance: a command's input lands between its frames, as in a run in one go.
TEST_F(GalleryTest, AScriptRunStepwiseTakesOneFramePerAdvance) {
    Open("Gallery/Button");
    int clicks = 0;
    root->Find("Primary")->GetComponent<Button>()->OnClick = [&] { ++clicks; };
    ScriptRunner runner(*app);
    runner.SetOutput(out);
    std::istringstream in("frames 3\n# a comment takes no frame\ntap Canvas/ButtonGallery/Primary\n"
                          "expect Canvas/ButtonGallery/Nothing visible\nframes 5\n");
    runner.Begin(in, "stepwise");
    int advances = 0;
    std::optional<int> status;
    while (!(status = runner.Advance()) && advances < 100) {
        ++advances;
        // The press is given before the tap's first frame and released before its second.
        if (advances == 4) {
            EXPECT_EQ(clicks, 0);
        }
    }
    // Three frames, the tap's two; the failed expectation ends the run before the last five.
    EXPECT_EQ(advances, 5);
    EXPECT_EQ(status, std::optional<int>(1));
    EXPECT_EQ(clicks, 1);
    // Nothing is left to run.
    EXPECT_EQ(runner.Advance(), std::optional<int>(0));
}

TEST_F(GalleryTest, TheSimulatedNotchShrinksTheSafeArea) {
    AppOptions options;
    options.Headless = true;
    options.Width = 300;
    options.Height = 600;
    options.SafeTop = 44;
    options.SafeBottom = 20;
    App notched(options);
    const Result<void> started = notched.Start();
    ASSERT_TRUE(started) << started.Error();
    const Display& display = notched.GetScene().GetDisplay();
    EXPECT_EQ(display.Width, 300);
    EXPECT_EQ(display.Height, 600);
    EXPECT_EQ(display.SafeArea, (Rect{0, 20, 300, 536}));
    EXPECT_NEAR(notched.Scaler().ScaleFactor(), 300.f / 1080.f, 1e-6);
}

TEST_F(GalleryTest, ANestedScalerKeepsCornersInTheCornersOfAShortDisplay) {
    Open("Gallery/CanvasScaler", 600, 800);
    SDL_Surface* shot = Capture("CanvasScaler.png");
    ASSERT_NE(shot, nullptr);
    // Outer scale 600/1080; the inner scaler blends 1080/540 and 1440/960 equally: sqrt(3).
    ExpectNear(PixelAt(shot, 5, 5), {0xf4, 0x3f, 0x5e}, "top-left marker");
    ExpectNear(PixelAt(shot, 594, 5), {0xf5, 0x9e, 0x0b}, "top-right marker");
    ExpectNear(PixelAt(shot, 5, 794), {0x22, 0xc5, 0x5e}, "bottom-left marker");
    ExpectNear(PixelAt(shot, 594, 794), {0x3b, 0x82, 0xf6}, "bottom-right marker");
    ExpectNear(PixelAt(shot, 112, 112), {0xf4, 0x3f, 0x5e}, "markers are 120 units: 115 px");
    ExpectNear(PixelAt(shot, 118, 118), {0x1e, 0x29, 0x3b}, "frame just past the marker");
    ExpectNear(PixelAt(shot, 300, 8), {0x0b, 0x12, 0x20}, "margin between frame and edge");
    SDL_FreeSurface(shot);
}

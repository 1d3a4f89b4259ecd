// The widget gallery (assets/Gallery) rendered headless to PNG files in the build folder
// (gallery/*.png) for a person to look at, with checks that what should be drawn is: ink
// inside the glyph quads of a label, the best-fit size, a composition in progress, a pulled
// scroll view and grid cells in their columns.
#include "engine/anim/Animator.h"
#include "engine/anim/Bones.h"
#include "engine/context/EngineContext.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct GalleryFixture : ::testing::Test {
    EngineContext context;
    Scene scene{{kWidth, kHeight}};
    std::unique_ptr<Renderer> renderer = Renderer::Offscreen(kWidth, kHeight);
    Object* root = nullptr;

    void Load(const char* name) {
        ASSERT_TRUE(context.Resources().Mount(PHONETALE_DEFAULT_ASSETS));
        Result<Object*> result =
            context.Templates().Instantiate(std::string("Gallery/") + name, scene.Root());
        ASSERT_TRUE(result) << result.Error();
        root = result.Value();
        ASSERT_TRUE(renderer);
    }
    // Draws only when asked: software drawing of a full screen costs tens of milliseconds.
    void Frame(bool draw = true, float dt = 1 / 60.f) {
        if (!draw) {
            scene.Frame(dt);
            return;
        }
        renderer->BeginFrame({1, 1, 1, 1});
        scene.Frame(dt, renderer.get());
    }
    void Save(const char* name) {
        std::filesystem::path dir = std::filesystem::path(PHONETALE_BUILD_DIR) / "gallery";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(renderer->SavePng(dir / (std::string(name) + ".png")));
    }
    Text& Label(const char* path) {
        Object* object = root->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Text>();
    }
    // Dark pixels inside a character quad of a label, from the rendered frame.
    int InkIn(Text& label, size_t quad) {
        const CharQuad& q = label.Quads().at(quad);
        Vec2 low = label.Transform().LocalToWorld(q.Corners()[3]),
             high = label.Transform().LocalToWorld(q.Corners()[1]);
        SDL_Surface* frame = renderer->ReadPixels();
        int ink = 0;
        for (int y = static_cast<int>(low.Y); y < static_cast<int>(high.Y); ++y)
            for (int x = static_cast<int>(low.X); x < static_cast<int>(high.X); ++x) {
                const uint8_t* p =
                    static_cast<const uint8_t*>(frame->pixels) + (kHeight - 1 - y) * frame->pitch + x * 4;
                if (p[0] + p[1] + p[2] < 3 * 140)
                    ++ink;
            }
        SDL_FreeSurface(frame);
        return ink;
    }
};

// Squares laid over the em quads of a label the way the game lays emoji pictures over them:
// children anchored at the label's top centre, sized 52 at font size 40, each at the lower-left
// corner of its quad (the fourth vertex).
void PlaceOverEmQuads(Text& label) {
    std::vector<Vec2> vertices = label.Vertices();
    const std::vector<CharQuad>& quads = label.Quads();
    RichText parsed = ParseRichText(label.GetText(), true, FontStyle::Normal);
    size_t quad = 0;
    for (const TextChar& c : parsed.Chars) {
        if (c.Code == ' ' || c.Code == '\n')
            continue;
        if (c.Code == kEmQuad && quad < quads.size()) {
            Object& square = label.GetObject().AddChild("Emoji");
            RectTransform& t = square.Transform();
            t.AnchorMin = t.AnchorMax = {0.5f, 1};
            t.Pivot = {0.15f, 0.1f};
            t.SizeDelta = {52, 52};
            t.SetLocalPosition(Vec3(vertices[4 * quad + 3]));
            square.AddComponent<Image>().SetColor({1, 0.75f, 0.1f, 1});
        }
        ++quad;
    }
}

TEST_F(GalleryFixture, TextLabelsInBothLanguages) {
    Load("Text");
    Frame();
    Text& emoji = Label("Column/Emoji");
    PlaceOverEmQuads(emoji);
    EXPECT_EQ(emoji.GetObject().ChildCount(), 3u);
    Frame();
    Save("Text");
    Text& title = Label("Column/Title");
    EXPECT_GT(InkIn(title, 0), 20) << "the T of the title is drawn";
    EXPECT_GT(InkIn(title, title.Quads().size() - 1), 20) << "and its last ideograph";
    Text& chinese = Label("Column/Chinese");
    EXPECT_GE(chinese.LineCount(), 3u);
    Text& rich = Label("Column/Rich");
    // The unknown and the unclosed tag show; the paired ones do not.
    EXPECT_NE(rich.GetText().find("<i>"), std::string::npos);
    EXPECT_GT(InkIn(rich, 0), 10);
    Text& bestFit = Label("Column/BestFitBox/BestFit");
    EXPECT_LT(bestFit.UsedFontSize(), 60);
    EXPECT_GT(bestFit.UsedFontSize(), 16);
    EXPECT_FALSE(bestFit.Layout().Truncated);
    EXPECT_TRUE(Label("Column/Truncated").Layout().Truncated);
}

TEST_F(GalleryFixture, InputFieldWithACompositionInProgress) {
    Load("Input");
    Frame();
    Object* composing = root->Find("Column/Composing");
    ASSERT_NE(composing, nullptr);
    Vec2 centre = composing->Transform().ScreenRect().Center();
    scene.GetInput().PointerDown(0, centre);
    scene.GetInput().PointerUp(0, centre);
    Frame();
    scene.GetInput().TextTyped("我的名字是");
    scene.GetInput().TextEditing("ㄒㄧㄠˇ", 4);
    Frame();
    Frame();
    Save("Input");
    auto* field = composing->GetComponent<InputField>();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "我的名字是");
    EXPECT_EQ(Label("Column/Composing/Text").GetText(), "我的名字是ㄒㄧㄠˇ");
    EXPECT_FALSE(root->Find("Column/Composing/Placeholder")->ActiveSelf());
    EXPECT_TRUE(root->Find("Column/Empty/Placeholder")->ActiveSelf());
    EXPECT_GT(InkIn(Label("Column/Composing/Text"), 5), 10) << "the composition is drawn";
}

TEST_F(GalleryFixture, ScrollViewPulledPastItsEnd) {
    Load("Scroll");
    Frame();
    auto* scroll = root->Find("List")->GetComponent<ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    Frame();
    Vec2 start = root->Find("List")->Transform().ScreenRect().Center();
    scene.GetInput().PointerDown(0, start);
    Frame(false);
    for (int i = 1; i <= 12; ++i) {
        scene.GetInput().PointerMove(0, start + Vec2{0, 30.f * static_cast<float>(i)});
        Frame(i == 12);
    }
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0);
    Save("Scroll");
    scene.GetInput().PointerUp(0, start + Vec2{0, 360});
    for (int i = 0; i < 90; ++i)
        Frame(false);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3);
}

TEST_F(GalleryFixture, GridAndDock) {
    Load("Grid");
    Frame();
    Frame();
    Save("Grid");
    Object* grid = root->Find("Column/Grid");
    ASSERT_EQ(grid->ChildCount(), 12u);
    Rect first = grid->Child(0)->Transform().ScreenRect(), fourth = grid->Child(3)->Transform().ScreenRect();
    EXPECT_FLOAT_EQ(first.X, fourth.X);
    EXPECT_FLOAT_EQ(first.Y - fourth.Y, 310);
    EXPECT_FLOAT_EQ(grid->Child(1)->Transform().ScreenRect().X - first.X, 310);
    // Three columns of 280 with two gaps of 30, centred in the column.
    EXPECT_NEAR(first.X + (3 * 280 + 2 * 30) / 2.f, kWidth / 2.f, 0.5f);
    // White labels on the cells: the rendered cell is not ink-dark, but its label is laid out.
    EXPECT_EQ(grid->Child(0)->Find("Label")->GetComponent<Text>()->Quads().size(), 2u);
}

TEST_F(GalleryFixture, AnimatorAndBones) {
    Load("Anim");
    Frame(false);
    root->Find("HeartRoot")->GetComponent<Animator>()->SetTrigger("Show");
    for (int i = 0; i < 12; ++i)
        Frame(false);
    for (int i = 0; i < 17; ++i)
        Frame(false); // half a second after the trigger
    Frame();
    Save("Anim");
    Object* heart = root->Find("HeartRoot/Heart");
    EXPECT_TRUE(heart->ActiveSelf());
    // About half a second into the 0.6 s pop: past its peak of 1.3, on the way back to 1.
    const float time = root->Find("HeartRoot")->GetComponent<Animator>()->StateTime();
    ASSERT_GT(time, 0.45f);
    const float t = (time - 0.3f) / 0.3f;
    EXPECT_NEAR(heart->Transform().LocalScale.X, 1.3f - 0.3f * t * t * (3 - 2 * t), 1e-3);
    Object* arm = root->Find("Figure/Body/ArmL");
    EXPECT_GT(arm->Transform().Rotation, -35);
    EXPECT_LT(arm->Transform().Rotation, 25);
}

} // namespace
} // namespace engine

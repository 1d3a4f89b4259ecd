// The kept frame brought up to date by damage (a list scrolled by moving its pixels, a caret,
// a popup, a banner sliding in) shows the same pixels as the frame drawn whole, step by step;
// and the merging of damage rectangles.
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "support/ImageFixture.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using phonetale_test::AddImage;

namespace {

// The scene, the offscreen renderers and the loops of Compare share this one size; a smaller
// renderer would have Compare read past the end of its surface.
constexpr int kWidth = 120, kHeight = 200;

// A picture whose every pixel differs from its neighbours, so a pixel moved to the wrong
// place shows.
TextureRef Pattern(int width, int height, int seed) {
    TextureRef texture = Texture::Create(width, height);
    uint8_t* pixels = texture->Pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = pixels + y * texture->Pitch() + x * 4;
            // The casts keep the low byte, so values wrap instead of saturating: with seed 1 and x
            // = 7, 7 * 37 + 11 = 270 is stored as 14.
            p[0] = uint8_t(x * 37 + seed * 11);
            p[1] = uint8_t(y * 53 + x * 7);
            p[2] = uint8_t((x ^ y) * 29 + seed);
            // Alpha runs from 160 to 255, so most of the picture is translucent and what lies
            // under it shows in the result. A patch blended a second time without first restoring
            // what is beneath would come out different.
            p[3] = uint8_t(160 + (x * y + seed) % 96);
        }
    texture->MarkDirty();
    return texture;
}

TextureRef OneColour(Color color) {
    TextureRef texture = Texture::Create(4, 4);
    for (int i = 0; i < 16; ++i) {
        // The 16 pixels are walked as one run, which relies on rows of exactly 16 bytes without
        // padding; Pattern steps by Pitch() instead.
        uint8_t* p = texture->Pixels() + i * 4;
        // The cast cuts the fraction off: 0.95 * 255 = 242.25 becomes 242. The colour's own alpha
        // is ignored, as the picture is always written with 255.
        p[0] = uint8_t(color.R * 255);
        p[1] = uint8_t(color.G * 255);
        p[2] = uint8_t(color.B * 255);
        p[3] = 255;
    }
    texture->MarkDirty();
    return texture;
}

// The largest channel difference between the two renderers' frames, and where.
struct Difference {
    // Stays at zero with the place 0,0 when the frames are equal. Y counts surface rows, from the
    // top down.
    int Largest = 0, X = 0, Y = 0;
};
Difference Compare(const Renderer& a, const Renderer& b) {
    // ReadPixels hands over a surface that the caller must free, hence the two SDL_FreeSurface
    // calls below.
    SDL_Surface* first = a.ReadPixels();
    SDL_Surface* second = b.ReadPixels();
    Difference difference;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 4; ++c) {
                const int one = static_cast<uint8_t*>(first->pixels)[y * first->pitch + x * 4 + c];
                const int two = static_cast<uint8_t*>(second->pixels)[y * second->pitch + x * 4 + c];
                // The strict comparison keeps the first place, in row order, where the largest
                // difference occurs.
                if (std::abs(one - two) > difference.Largest)
                    difference = {std::abs(one - two), x, y};
            }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return difference;
}

// One change to the feed and the name that a failed comparison prints. Steps add up: each starts
// from the state the one before has left.
struct Step {
    std::string What;
    std::function<void()> Change;
};

// A feed: a background, a masked scroll view of patterned rows, a header whose shadow reaches
// over the list's top edge, a badge over the list; and the changes a player sees.
struct Feed {
    Scene scene{{float(kWidth), float(kHeight)}};
    // These pointers are filled in by the constructor and refer to parts of the scene above, which
    // has to live as long as they are used.
    ScrollRect* scroll = nullptr;
    Image* caret = nullptr;
    Object* popup = nullptr;
    Object* banner = nullptr;

    explicit Feed(TextureRef background) {
        // Lies whole under the background. The one-coloured picture has alpha 255 and hides it,
        // while the patterned one lets it shine through.
        AddImage(scene.Root(), "Below", {10, 10, 60, 60}, {1, 0, 0, 1}, Pattern(8, 8, 9));
        AddImage(scene.Root(), "Background", {0, 0, float(kWidth), float(kHeight)}, {1, 1, 1, 1}, background);
        // Alpha 0 makes the view itself invisible; it is there for its rectangle, y 20 to 160, to
        // which the mask clips the rows.
        Image& view = AddImage(scene.Root(), "View", {0, 20, float(kWidth), 140}, {1, 1, 1, 0});
        view.GetObject().AddComponent<RectMask>();
        Object& content = view.GetObject().AddChild("Content");
        RectTransform& t = content.Transform();
        // Anchored to the view's top edge and as wide as the view. The content is 600 high in a
        // view of 140, which leaves 460 units to scroll.
        t.AnchorMin = {0, 1};
        t.AnchorMax = {1, 1};
        t.Pivot = {0.5f, 1};
        t.SizeDelta = {0, 600};
        for (int row = 0; row < 12; ++row) {
            // Y points up, so row 0 gets 550 and row 11 gets 0. Cards of 44 in rows of 50 leave
            // gaps where the background shows.
            const float y = 600 - 50.f * float(row + 1);
            AddImage(content, "Card" + std::to_string(row), {4, y + 3, 112, 44}, {1, 1, 1, 1},
                     Pattern(12, 6, row));
            // The fractional position puts the dot's edges between pixels, so a row moved to a
            // slightly wrong offset gives different edge pixels.
            AddImage(content, "Dot" + std::to_string(row), {10.3f, y + 10.6f, 7, 7}, {0, 0.4f, 1, 0.7f});
        }
        scroll = &view.GetObject().AddComponent<ScrollRect>();
        scroll->Content = &content;
        // The step in which nothing changes needs the list to stand still, so no motion may carry
        // on between frames.
        scroll->Inertia = false;
        AddImage(scene.Root(), "Header", {0, 160, float(kWidth), 40}, {0.9f, 0.9f, 0.95f, 1});
        AddImage(scene.Root(), "Shadow", {0, 154, float(kWidth), 6}, {0, 0, 0, 0.3f});
        // Sits over the list but does not scroll with it: when the list's pixels are moved, the
        // badge must not travel along.
        AddImage(scene.Root(), "Badge", {90, 60, 20, 20}, {1, 0.5f, 0, 0.8f}, Pattern(5, 5, 3));
        caret = &AddImage(scene.Root(), "Caret", {30.5f, 170, 1.5f, 18}, {0, 0, 0, 1});
        Image& dim = AddImage(scene.Root(), "Popup", {0, 0, float(kWidth), float(kHeight)}, {0, 0, 0, 0.5f});
        AddImage(dim.GetObject(), "Panel", {15, 50, 90, 80}, {1, 1, 1, 1}, Pattern(9, 8, 5));
        popup = &dim.GetObject();
        popup->SetActive(false);
        // Starts at y = 210, above the screen's top edge of 200, so it is out of sight until the
        // sliding steps.
        Image& slip = AddImage(scene.Root(), "Banner", {6, 210, 108, 30}, {0.2f, 0.7f, 0.3f, 0.9f});
        banner = &slip.GetObject();
    }

    // The closures hold this, so the feed must neither move nor be destroyed while the steps are
    // in use.
    std::vector<Step> Steps() {
        std::vector<Step> steps;
        // Each step is 0.061 of the 460 units, or 28.06.
        for (int i = 1; i <= 6; ++i) // fractional distances: the list still moves by whole pixels
            steps.push_back({"scroll down " + std::to_string(i),
                             [this, i] { scroll->SetVerticalNormalizedPosition(1 - 0.061f * float(i)); }});
        // The only step meant to let DrawChanges report that there is nothing to draw.
        steps.push_back({"nothing changes", [] {}});
        steps.push_back({"caret off", [this] { caret->GetObject().SetActive(false); }});
        steps.push_back({"caret on", [this] { caret->GetObject().SetActive(true); }});
        steps.push_back(
            {"badge recoloured", [this] {
                 scene.Root().Find("Badge")->GetComponent<Image>()->SetColor({0.2f, 1, 0.2f, 0.6f});
             }});
        steps.push_back({"scroll up", [this] { scroll->SetVerticalNormalizedPosition(0.5f); }});
        steps.push_back({"popup opens", [this] { popup->SetActive(true); }});
        // The list moves by 0.08 * 460 = 36.8 units beneath the popup's translucent layer, which
        // spans the whole screen.
        steps.push_back({"scroll under the popup", [this] { scroll->SetVerticalNormalizedPosition(0.42f); }});
        steps.push_back({"popup closes", [this] { popup->SetActive(false); }});
        for (int i = 1; i <= 4; ++i)
            steps.push_back({"banner slides in " + std::to_string(i), [this, i] {
                                 // The y goes 198.7, 187.4, 176.1, 164.8, so at first only a strip
                                 // of about 1.3 pixels is in view.
                                 banner->Transform().AnchoredPosition = {6, 210 - 11.3f * float(i)};
                             }});
        steps.push_back({"scroll with the banner over the list",
                         [this] { scroll->SetVerticalNormalizedPosition(0.3f); }});
        steps.push_back({"banner leaves", [this] { banner->SetActive(false); }});
        return steps;
    }
};

struct Background {
    const char* Name;
    TextureRef Picture;
    bool ListMovesItsPixels; // a picture behind the list moves nothing: it is drawn again
};

// Two renderers get the same draw list in each frame: one keeps its picture and draws only the
// changes, the other starts from a cleared frame. They are compared after every step, so a
// leftover is reported with the step that caused it. The counters then prove that the kept
// renderer really took its short cuts, since drawing everything each time would pass the
// comparison too.
TEST(KeptFrame, DrawingOnlyTheDamageShowsWhatDrawingEverythingShows) {
    const Background backgrounds[] = {
        {"one-coloured background", OneColour({0.95f, 0.96f, 0.97f, 1}), true},
        {"patterned background", Pattern(16, 16, 1), false},
    };
    for (const Background& background : backgrounds) {
        SCOPED_TRACE(background.Name);
        Feed feed(background.Picture);
        auto kept = Renderer::Offscreen(kWidth, kHeight);
        auto whole = Renderer::Offscreen(kWidth, kHeight);
        ASSERT_TRUE(kept && whole);
        const Color clear{0.1f, 0.1f, 0.1f, 1};
        int moved = 0, partial = 0, nothing = 0;
        auto frame = [&](const std::string& what) {
            feed.scene.Frame(1 / 60.f, [&](const DrawList& list) {
                // On false the kept frame is left as it is, without a Present, and must still
                // equal the whole one.
                if (kept->DrawChanges(list, clear)) {
                    kept->Present();
                } else {
                    ++nothing;
                }
                whole->BeginFrame(clear);
                whole->Draw(list);
                whole->Present();
            });
            const FramePlan& plan = kept->LastPlan();
            moved += plan.Shift;
            partial += plan.Draw == FramePlan::Kind::Partial;
            const Difference difference = Compare(*kept, *whole);
            // Two levels of 255 are allowed per channel for rounding.
            EXPECT_LE(difference.Largest, 2) << what << ": at " << difference.X << "," << difference.Y;
        };
        frame("first frame");
        // There is no earlier picture to build on yet.
        EXPECT_EQ(kept->LastPlan().Draw, FramePlan::Kind::Whole);
        for (const Step& step : feed.Steps()) {
            step.Change();
            frame(step.What);
        }
        EXPECT_GE(nothing, 1);
        EXPECT_GE(partial, 8);
        if (background.ListMovesItsPixels)
            EXPECT_GE(moved, 5) << "the scrolled list moved its pixels";
        else
            EXPECT_EQ(moved, 0) << "a picture behind the list would have moved with it";
    }
}

TEST(KeptFrame, ACaretBlinkRedrawsOnlyItsRectangle) {
    Feed feed(OneColour({1, 1, 1, 1}));
    auto kept = Renderer::Offscreen(kWidth, kHeight);
    ASSERT_TRUE(kept);
    auto frame = [&] {
        feed.scene.Frame(1 / 60.f, [&](const DrawList& list) { kept->DrawChanges(list, {0, 0, 0, 1}); });
    };
    frame();
    feed.caret->GetObject().SetActive(false);
    frame();
    // The caret spans x 30.5 to 32, touching columns 30 and 31. With the margin that is 4 by 20
    // pixels; the limit below leaves one column and one row to spare.
    const FramePlan& plan = kept->LastPlan();
    ASSERT_EQ(plan.Draw, FramePlan::Kind::Partial);
    // The caret's 1.5 x 18 pixels with a pixel of margin around.
    EXPECT_LE(plan.DamageArea(), 5 * 21);
    EXPECT_FALSE(plan.Shift);
}

TEST(KeptFrame, DamageRectanglesMergeWhenTheyMeetAndStayFew) {
    struct Case {
        const char* Name;
        std::vector<PixelRect> Added;
        size_t Limit;
        std::vector<PixelRect> Expected;
    };
    // In the chain, the last rectangle spans x 8 to 42 and overlaps both earlier ones, so all
    // three become one from 0 to 50. Past the limit of 2, the third joins the one 20 pixels below
    // it rather than the one at the origin, and the gap between them counts as damage too.
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 12, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 12, {{0, 0, 15, 15}}},
        {"a chain joined by the last",
         {{0, 0, 10, 10}, {40, 0, 10, 10}, {8, 0, 34, 10}},
         12,
         {{0, 0, 50, 10}}},
        {"empty ignored", {{0, 0, 10, 10}, {20, 20, 0, 5}}, 12, {{0, 0, 10, 10}}},
        {"past the limit, the nearest takes it",
         {{0, 0, 10, 10}, {100, 100, 10, 10}, {100, 130, 10, 10}},
         2,
         {{0, 0, 10, 10}, {100, 100, 10, 40}}},
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> damage;
        for (const PixelRect& rect : c.Added)
            AddDamage(damage, rect, c.Limit);
        // The order AddDamage leaves is not part of the test, so the result is sorted by Y, then
        // X. Expected has to be written in that order.
        std::sort(damage.begin(), damage.end(), [](const PixelRect& a, const PixelRect& b) {
            return std::tie(a.Y, a.X) < std::tie(b.Y, b.X);
        });
        EXPECT_EQ(damage, c.Expected) << c.Name;
    }
}

} // namespace

#include "engine/render/Renderer.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "support/ImageFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;
using phonetale_test::AddImage;

namespace {
struct Pixel {
    int R, G, B, A;
    bool operator==(const Pixel&) const = default;
};
Pixel At(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.R << "," << p.G << "," << p.B << "," << p.A << ")";
}
} // namespace

TEST(Renderer, OffscreenDrawsQuadsWithAlphaTintClippingAndTextures) {
    Scene scene({100, 100});
    auto renderer = Renderer::Offscreen(100, 100);
    ASSERT_TRUE(renderer);
    // Red square at the bottom-left; a half-transparent blue one over part of it.
    AddImage(scene.Root(), "Red", {0, 0, 50, 50}, {1, 0, 0, 1});
    AddImage(scene.Root(), "Blue", {25, 0, 50, 50}, {0, 0, 1, 0.5f});
    // A mask over the top-right quarter clips its child to it.
    Image& maskImage = AddImage(scene.Root(), "Mask", {50, 50, 50, 50}, {0, 0, 0, 0});
    maskImage.GetObject().AddComponent<RectMask>();
    Image& clipped = AddImage(maskImage.GetObject(), "Green", {-40, -40, 200, 200}, {0, 1, 0, 1});
    // A 4x4 texture drawn green-tinted white is green; drawn white, it keeps its pixels.
    auto texture = Texture::Create(4, 4);
    std::fill(texture->Pixels(), texture->Pixels() + 4 * 4 * 4, uint8_t(255));
    Image& textured = AddImage(scene.Root(), "Tex", {0, 60, 20, 20}, {1, 1, 0, 1});
    textured.Picture = Sprite::FromTexture(texture);
    (void)clipped;

    renderer->BeginFrame({1, 1, 1, 1});
    scene.Frame(1 / 60.f, renderer.get());
    SDL_Surface* frame = renderer->ReadPixels();
    ASSERT_NE(frame, nullptr);
    // Surface rows run downwards: screen y = 100 - row.
    EXPECT_EQ(At(frame, 10, 90), (Pixel{255, 0, 0, 255}));
    Pixel mixed = At(frame, 40, 90);
    EXPECT_NEAR(mixed.R, 128, 2);
    EXPECT_NEAR(mixed.B, 128, 2);
    EXPECT_EQ(At(frame, 70, 30), (Pixel{0, 255, 0, 255})) << "inside the mask";
    EXPECT_EQ(At(frame, 30, 30), (Pixel{255, 255, 255, 255})) << "the child is clipped outside the mask";
    EXPECT_EQ(At(frame, 10, 30), (Pixel{255, 255, 0, 255})) << "textured quad tinted yellow";
    SDL_FreeSurface(frame);
    EXPECT_LE(renderer->DrawCallsLastFrame(), 5);
}

TEST(Renderer, BatchesShareTextureAndClip) {
    Scene scene({100, 100});
    for (int i = 0; i < 10; ++i)
        AddImage(scene.Root(), "Cell", {float(i * 10), 0, 10, 10}, {0, 0, 0, 1});
    DrawList list;
    scene.BuildDrawList(list);
    EXPECT_EQ(list.QuadCount(), 10u);
    EXPECT_EQ(list.Batches.size(), 1u);
}

TEST(Renderer, AnUnchangedFrameIsRecognised) {
    Scene scene({100, 100});
    auto renderer = Renderer::Offscreen(100, 100);
    Image& image = AddImage(scene.Root(), "A", {0, 0, 10, 10}, {1, 0, 0, 1});
    auto texture = Texture::Create(2, 2);
    image.Picture = Sprite::FromTexture(texture);
    DrawList list;
    scene.BuildDrawList(list);
    EXPECT_TRUE(renderer->Changed(list));
    scene.BuildDrawList(list);
    EXPECT_FALSE(renderer->Changed(list));
    texture->MarkDirty();
    scene.BuildDrawList(list);
    EXPECT_TRUE(renderer->Changed(list)) << "new pixels in a texture";
    image.Transform().AnchoredPosition.X += 1;
    scene.BuildDrawList(list);
    EXPECT_TRUE(renderer->Changed(list)) << "moved";
    EXPECT_FALSE(renderer->Changed(list));
}

TEST(Renderer, TheSoftwareRendererCopiesATextureDrawnOneTexelPerPixelExactly) {
    // A glyph-like bitmap: every column and row a different level, so a doubled or lost one
    // shows. Drawn at its own size on whole pixels, with an alpha ramp over black.
    constexpr int w = 7, h = 5;
    auto texture = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = texture->Pixels() + (y * w + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(20 + 30 * x + 7 * y);
        }
    for (float offset : {0.f, 0.004f}) { // whole pixels, and a hair off them
        Scene scene({40, 40});
        auto renderer = Renderer::Offscreen(40, 40);
        ASSERT_TRUE(renderer);
        Image& image = AddImage(scene.Root(), "Glyph", {11 + offset, 13, float(w), float(h)}, {1, 1, 1, 1});
        image.Picture = Sprite::FromTexture(texture);
        renderer->BeginFrame({0, 0, 0, 1});
        scene.Frame(1 / 60.f, renderer.get());
        SDL_Surface* frame = renderer->ReadPixels();
        ASSERT_NE(frame, nullptr);
        // Surface rows run downwards: the texture's first row is the image's top.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int level = 20 + 30 * x + 7 * y;
                EXPECT_NEAR(At(frame, 11 + x, 40 - 13 - h + y).R, level, 1)
                    << x << "," << y << " at " << offset;
            }
        SDL_FreeSurface(frame);
    }
}

// A picture whose rectangle cannot be seen (outside its mask or off the screen) is not drawn;
// one that is partly in view is.
TEST(Renderer, PicturesOutOfSightAreNotDrawn) {
    struct Case {
        const char* Name;
        Rect Where; // inside a mask over the left half of a 100x100 screen
        size_t Quads;
    };
    const Case cases[] = {
        {"inside the mask", {10, 10, 20, 20}, 2},
        {"partly inside", {45, 10, 20, 20}, 2},
        {"outside the mask", {60, 10, 20, 20}, 1},
        {"below the screen", {10, -40, 20, 20}, 1},
    };
    for (const Case& c : cases) {
        Scene scene({100, 100});
        Image& mask = AddImage(scene.Root(), "Mask", {0, 0, 50, 100}, {1, 1, 1, 1});
        mask.GetObject().AddComponent<RectMask>();
        AddImage(mask.GetObject(), "Picture", c.Where, {1, 0, 0, 1});
        DrawList list;
        scene.BuildDrawList(list);
        EXPECT_EQ(list.QuadCount(), c.Quads) << c.Name;
    }
}

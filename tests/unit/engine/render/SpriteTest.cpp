#include "engine/render/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A 64x48 PNG: the left half red, the right half blue; in RGBA, or in RGB (no alpha).
std::string TwoColourPng(Uint32 format = SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format);
    SDL_Rect left{0, 0, 32, 48}, right{32, 0, 32, 48};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    std::string bytes(64 * 1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    IMG_SavePNG_RW(surface, rw, 0);
    bytes.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return bytes;
}

uint32_t RedBlue(const Texture& texture, int x, int y) {
    const uint8_t* p = texture.Pixels() + y * texture.Pitch() + x * 4;
    return uint32_t(p[0]) << 16 | uint32_t(p[2]);
}

} // namespace

// A PNG is not decoded when loaded, only when its pixels are first needed, and then at its
// size halved as often as the drawn size allows.
TEST(Sprite, APngIsDecodedWhenDrawnAtTheSizeItIsDrawn) {
    const Sprite sprite = Sprite::Decode(TwoColourPng(), "png", "TwoColour");
    ASSERT_TRUE(sprite.IsValid());
    EXPECT_EQ(sprite.Size().X, 64);
    EXPECT_EQ(sprite.Size().Y, 48);
    struct Case {
        Vec2 Drawn;
        int Width, Height;
    };
    const Case cases[] = {
        {{64, 48}, 64, 48},   {{40, 30}, 64, 48},                 // halving once would be smaller than drawn
        {{32, 24}, 32, 24},   {{16, 5}, 16, 12},  {{1, 1}, 8, 6}, // never halved more than three times
        {{200, 150}, 64, 48},
    };
    for (const Case& c : cases) {
        const TextureRef texture = sprite.TextureFor(c.Drawn);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), c.Width) << c.Drawn.X;
        EXPECT_EQ(texture->Height(), c.Height) << c.Drawn.X;
        EXPECT_EQ(RedBlue(*texture, 0, c.Height / 2), 0xff0000u) << c.Drawn.X;
        EXPECT_EQ(RedBlue(*texture, c.Width - 1, c.Height / 2), 0x0000ffu) << c.Drawn.X;
    }
    EXPECT_EQ(sprite.TextureFor({32, 24}), sprite.TextureFor({30, 20})) << "one texture per size";
    EXPECT_FALSE(Sprite::Decode("\x89PNG not really", "png", "Broken").IsValid());
}

// Once the renderer has its copy, the picture's own pixels are freed; drawn again by another
// renderer (a screenshot after a new window), they are decoded anew.
TEST(Sprite, ThePicturesPixelsAreFreedOnceUploadedAndComeBackWhenNeeded) {
    Scene scene({64, 48});
    Object& object = scene.Root().AddChild("Picture");
    object.Transform().SetStretch();
    Image& image = object.AddComponent<Image>();
    image.Picture = Sprite::Decode(TwoColourPng(), "png", "TwoColour");
    const TextureRef texture = image.Picture.TextureFor({64, 48});
    EXPECT_FALSE(texture->HasPixels()) << "not decoded before it is drawn";
    for (int round = 0; round < 2; ++round) {
        auto renderer = Renderer::Offscreen(64, 48);
        renderer->BeginFrame({1, 1, 1, 1});
        scene.Frame(1 / 60.f, renderer.get());
        EXPECT_FALSE(texture->HasPixels()) << round;
        SDL_Surface* frame = renderer->ReadPixels();
        ASSERT_NE(frame, nullptr);
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + 24 * frame->pitch;
        EXPECT_EQ(row[4 * 4], 255) << "red on the left, round " << round;
        EXPECT_EQ(row[60 * 4 + 2], 255) << "blue on the right, round " << round;
        SDL_FreeSurface(frame);
    }
}

// Pictures shown for the first time together are decoded side by side, each to the pixels it
// has alone; a PNG without alpha is known to be opaque before it is decoded.
TEST(Sprite, PicturesDecodedTogetherHaveTheirOwnPixelsAndOpacityIsKnownFromTheFile) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < 6; ++i)
        sprites.push_back(Sprite::Decode(
            TwoColourPng(i % 2 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32), "png", "P"));
    std::vector<TextureRef> textures;
    std::vector<Texture*> together;
    for (size_t i = 0; i < sprites.size(); ++i) {
        textures.push_back(sprites[i].TextureFor({64.f / float(1 + i % 3), 48.f / float(1 + i % 3)}));
        ASSERT_TRUE(textures.back());
        EXPECT_FALSE(textures.back()->HasPixels());
        EXPECT_EQ(textures.back()->KnownOpaque(), i % 2 == 1) << i;
        together.push_back(textures.back().get());
    }
    Texture::DecodeTogether(together);
    for (const TextureRef& texture : textures) {
        ASSERT_TRUE(texture->HasPixels());
        EXPECT_EQ(RedBlue(*texture, 0, texture->Height() / 2), 0xff0000u);
        EXPECT_EQ(RedBlue(*texture, texture->Width() - 1, texture->Height() / 2), 0x0000ffu);
    }
}

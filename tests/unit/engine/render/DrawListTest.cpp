// Quads that an opaque quad drawn after them covers whole are dropped from the list; anything
// that might still show through or beside the cover stays.
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Quad {
    Rect Area; // screen pixels, Y up
    Color Tint;
    // Null for a quad of plain colour.
    TextureRef Picture;
    // Empty means the quad is not clipped.
    std::optional<Rect> Clip;
};

DrawList ListOf(const std::vector<Quad>& quads) {
    DrawList list;
    list.ViewportWidth = 100;
    list.ViewportHeight = 100;
    for (const Quad& q : quads) {
        // A context of its own for each quad lets each have its own clip within the same list.
        DrawContext context(list, Affine2{}, q.Clip);
        context.AddQuad(q.Picture, q.Area, {0, 0, 1, 1}, q.Tint);
    }
    return list;
}

TEST(DrawList, QuadsCoveredByAnOpaqueQuadDrawnLaterAreDropped) {
    const Color opaque{0.5f, 0.5f, 0.5f, 1}, translucent{0.5f, 0.5f, 0.5f, 0.9f};
    TextureRef withAlpha = Texture::Create(2, 2);
    TextureRef noAlpha = Texture::Create(2, 2);
    // The two textures differ in this mark alone; no pixels are written to either.
    noAlpha->MarkOpaque();
    // The first spans 20 to 50 on both axes, the second 10 to 70.
    const Rect under{20, 20, 30, 30}, cover{10, 10, 60, 60};
    struct Case {
        const char* Name;
        std::vector<Quad> Quads;
        size_t QuadsLeft;
    };
    // The clip that falls short ends at y = 35, so the strip from 35 to 50 still shows. A quad of
    // 90 by 90 counts as covered once its clip cuts it to the cover's area. With two covers
    // meeting at x = 35, neither holds the whole of 20 to 50, and the quad stays.
    const Case cases[] = {
        {"covered by an opaque colour", {{under, opaque, nullptr, {}}, {cover, opaque, nullptr, {}}}, 1},
        {"covered by a picture without alpha",
         {{under, opaque, withAlpha, {}}, {cover, opaque, noAlpha, {}}},
         1},
        {"a picture with alpha covers nothing",
         {{under, opaque, nullptr, {}}, {cover, opaque, withAlpha, {}}},
         2},
        {"a translucent cover", {{under, opaque, nullptr, {}}, {cover, translucent, nullptr, {}}}, 2},
        {"drawn after the cover", {{cover, opaque, nullptr, {}}, {under, opaque, nullptr, {}}}, 2},
        {"reaching past the cover",
         {{{5, 20, 30, 30}, opaque, nullptr, {}}, {cover, opaque, nullptr, {}}},
         2},
        {"the cover clipped short of it",
         {{under, opaque, nullptr, {}}, {cover, opaque, nullptr, Rect{10, 10, 60, 25}}},
         2},
        {"clipped to inside the cover",
         {{{0, 0, 90, 90}, opaque, nullptr, cover}, {cover, opaque, nullptr, {}}},
         1},
        {"two covers side by side hide nothing half under each",
         {{under, opaque, nullptr, {}},
          {{0, 0, 35, 100}, opaque, nullptr, {}},
          {{35, 0, 65, 100}, opaque, nullptr, {}}},
         3},
    };
    for (const Case& c : cases) {
        DrawList list = ListOf(c.Quads);
        // Runs after the list is complete, because a cover comes later than what it hides.
        list.DropHidden();
        EXPECT_EQ(list.QuadCount(), c.QuadsLeft) << c.Name;
        // The batches must still lie end to end from index 0 after quads were taken out, so each
        // has to start where the one before ended.
        int indices = 0;
        for (const DrawBatch& batch : list.Batches) {
            EXPECT_GT(batch.IndexCount, 0) << c.Name << ": no empty batch is left";
            EXPECT_EQ(batch.FirstIndex, indices) << c.Name;
            indices += batch.IndexCount;
        }
    }
}

} // namespace

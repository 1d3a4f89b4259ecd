#include "engine/render/DrawList.h"

#include <cmath>

namespace engine {

namespace {
uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
} // namespace

void DrawList::Clear() {
    Vertices.clear();
    Indices.clear();
    Batches.clear();
}

void DrawList::AddQuad(const TextureRef& texture, const std::array<Vec2, 4>& corners,
                       const std::array<Vec2, 4>& uvs, Color color, const std::optional<Rect>& clip) {
    if (color.A <= 0)
        return;
    // Quads wholly outside the viewport or the clip rectangle cost nothing downstream.
    float minX = corners[0].X, maxX = minX, minY = corners[0].Y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.X);
        maxX = std::max(maxX, c.X);
        minY = std::min(minY, c.Y);
        maxY = std::max(maxY, c.Y);
    }
    if (maxX < 0 || maxY < 0 || minX > ViewportWidth || minY > ViewportHeight)
        return;
    DrawBatch wanted;
    if (clip) {
        if (maxX < clip->X || maxY < clip->Y || minX > clip->X + clip->Width || minY > clip->Y + clip->Height)
            return;
        wanted.Clipped = true;
        int x0 = int(std::floor(clip->X)), x1 = int(std::ceil(clip->X + clip->Width));
        int top = int(std::floor(ViewportHeight - (clip->Y + clip->Height)));
        int bottom = int(std::ceil(ViewportHeight - clip->Y));
        wanted.ClipX = x0;
        wanted.ClipY = top;
        wanted.ClipW = std::max(0, x1 - x0);
        wanted.ClipH = std::max(0, bottom - top);
    }
    bool sameBatch =
        !Batches.empty() && Batches.back().Texture == texture && Batches.back().Clipped == wanted.Clipped &&
        (!wanted.Clipped || (Batches.back().ClipX == wanted.ClipX && Batches.back().ClipY == wanted.ClipY &&
                             Batches.back().ClipW == wanted.ClipW && Batches.back().ClipH == wanted.ClipH));
    if (!sameBatch) {
        wanted.Texture = texture;
        wanted.FirstIndex = int(Indices.size());
        Batches.push_back(std::move(wanted));
    }
    int base = int(Vertices.size());
    uint8_t r = ToByte(color.R), g = ToByte(color.G), b = ToByte(color.B), a = ToByte(color.A);
    for (int i = 0; i < 4; ++i) {
        // The software renderer rejects texture coordinates outside 0..1.
        float u = std::clamp(uvs[i].X, 0.f, 1.f), v = std::clamp(uvs[i].Y, 0.f, 1.f);
        Vertices.push_back({corners[i].X, ViewportHeight - corners[i].Y, r, g, b, a, u, v});
    }
    for (int index : {0, 1, 2, 0, 2, 3})
        Indices.push_back(base + index);
    Batches.back().IndexCount += 6;
}

float DrawContext::PixelScale() const {
    return std::sqrt(std::abs(m_Matrix.A * m_Matrix.D - m_Matrix.B * m_Matrix.C));
}

void DrawContext::AddQuad(const TextureRef& texture, const Rect& local, const Rect& uv, Color color) {
    std::array<Vec2, 4> corners = {Vec2{local.X, local.Y}, Vec2{local.X, local.Y + local.Height},
                                   Vec2{local.X + local.Width, local.Y + local.Height},
                                   Vec2{local.X + local.Width, local.Y}};
    // Texture rows run downwards, local Y upwards: the lower-left corner takes the UV rect's
    // bottom (largest V).
    std::array<Vec2, 4> uvs = {Vec2{uv.X, uv.Y + uv.Height}, Vec2{uv.X, uv.Y}, Vec2{uv.X + uv.Width, uv.Y},
                               Vec2{uv.X + uv.Width, uv.Y + uv.Height}};
    AddQuad(texture, corners, uvs, color);
}

void DrawContext::AddQuad(const TextureRef& texture, const std::array<Vec2, 4>& local,
                          const std::array<Vec2, 4>& uvs, Color color) {
    std::array<Vec2, 4> screen;
    for (int i = 0; i < 4; ++i)
        screen[i] = m_Matrix.Apply(local[i]);
    color.A *= Alpha;
    m_List.AddQuad(texture, screen, uvs, color, m_Clip);
}

} // namespace engine

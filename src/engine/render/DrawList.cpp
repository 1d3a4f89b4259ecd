/*
 * Turns quads given in Y-up pixels into the vertex, index and batch arrays the renderer reads,
 * which are Y-down. DrawContext maps local corners through its matrix, scales the alpha and passes
 * them to DrawList::AddQuad, which skips what cannot be seen and then extends the last batch or
 * opens a new one. The viewport size must be set before quads are added, since both culling and
 * the Y flip use it. DropHidden works on the finished list and relies on every quad being four
 * vertices in a row and six indices.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping comes first so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
} // namespace

// The viewport size stays as it was.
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
    // The comparisons are strict, so a quad that just touches an edge is kept.
    if (maxX < 0 || maxY < 0 || minX > ViewportWidth || minY > ViewportHeight)
        return;
    DrawBatch wanted;
    if (clip) {
        if (maxX < clip->X || maxY < clip->Y || minX > clip->X + clip->Width || minY > clip->Y + clip->Height)
            return;
        wanted.Clipped = true;
        // The clip is rounded outwards to whole pixels so partly covered ones stay: X 10.4 with
        // width 20 runs from 10 to 31, a ClipW of 21.
        int x0 = int(std::floor(clip->X)), x1 = int(std::ceil(clip->X + clip->Width));
        // Flipping Y swaps the edges: with a viewport 100 high, a clip at Y 20 and 30 high gets
        // top 50 and bottom 80.
        int top = int(std::floor(ViewportHeight - (clip->Y + clip->Height)));
        int bottom = int(std::ceil(ViewportHeight - clip->Y));
        wanted.ClipX = x0;
        wanted.ClipY = top;
        wanted.ClipW = std::max(0, x1 - x0);
        wanted.ClipH = std::max(0, bottom - top);
    }
    // Only the last batch is a candidate, because joining an earlier one would change the order in
    // which overlapping quads are drawn.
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
    // Two triangles share the diagonal from corner 0 to corner 2; with base 8 the indices are 8,
    // 9, 10, 8, 10, 11. DropHidden and the renderer's pixel copies depend on this pattern.
    for (int index : {0, 1, 2, 0, 2, 3})
        Indices.push_back(base + index);
    Batches.back().IndexCount += 6;
}

namespace {
// A quad's painted area in viewport pixels (Y down), as its axis-aligned bounds met with its
// clip rectangle.
struct Area {
    float X0, Y0, X1, Y1;
    bool Inside(const Area& o) const { return X0 >= o.X0 && Y0 >= o.Y0 && X1 <= o.X1 && Y1 <= o.Y1; }
    // Each side is clamped by itself, otherwise two negative sides would multiply to a positive
    // size.
    float Size() const { return std::max(0.f, X1 - X0) * std::max(0.f, Y1 - Y0); }
};
} // namespace

void DrawList::DropHidden() {
    // Keeps the cost per quad bounded: each is compared with at most eight covers.
    constexpr size_t kCovers = 8;
    std::vector<Area> covers;
    std::vector<char> hidden(Indices.size() / 6, 0);
    bool any = false;
    // From the last quad drawn to the first: a quad is hidden when an opaque one after it
    // covers all it paints.
    for (size_t b = Batches.size(); b-- > 0;) {
        const DrawBatch& batch = Batches[b];
        const bool opaqueTexture = !batch.Texture || batch.Texture->KnownOpaque();
        for (int i = batch.IndexCount - 6; i >= 0; i -= 6) {
            const size_t quad = size_t(batch.FirstIndex + i) / 6;
            // The first index of a quad names its lower-left vertex and the other three follow it,
            // so v[0] to v[3] are its corners.
            const DrawVertex* v = Vertices.data() + Indices[size_t(batch.FirstIndex + i)];
            Area area{std::min({v[0].X, v[1].X, v[2].X, v[3].X}), std::min({v[0].Y, v[1].Y, v[2].Y, v[3].Y}),
                      std::max({v[0].X, v[1].X, v[2].X, v[3].X}), std::max({v[0].Y, v[1].Y, v[2].Y, v[3].Y})};
            if (batch.Clipped)
                area = {std::max(area.X0, float(batch.ClipX)), std::max(area.Y0, float(batch.ClipY)),
                        std::min(area.X1, float(batch.ClipX + batch.ClipW)),
                        std::min(area.Y1, float(batch.ClipY + batch.ClipH))};
            // A hidden quad may be translucent or rotated, and it is not added as a cover since
            // the one hiding it already reaches further.
            if (std::any_of(covers.begin(), covers.end(), [&](const Area& c) { return area.Inside(c); })) {
                hidden[quad] = 1;
                any = true;
                continue;
            }
            // Corners lower-left, upper-left, upper-right, lower-right: an axis-aligned rectangle
            // of one full alpha paints every pixel of its area over.
            const bool rectangle =
                v[0].X == v[1].X && v[2].X == v[3].X && v[1].Y == v[2].Y && v[0].Y == v[3].Y;
            const bool opaque =
                opaqueTexture && v[0].A == 255 && v[1].A == 255 && v[2].A == 255 && v[3].A == 255;
            // A rotated quad's bounds are larger than what it paints, so it can be hidden but
            // cannot hide others.
            if (!rectangle || !opaque || area.Size() <= 0)
                continue;
            if (covers.size() < kCovers) {
                covers.push_back(area);
            } else {
                auto smallest =
                    std::min_element(covers.begin(), covers.end(),
                                     [](const Area& a, const Area& c) { return a.Size() < c.Size(); });
                if (smallest->Size() < area.Size())
                    *smallest = area;
            }
        }
    }
    if (!any)
        return;
    std::vector<int> indices;
    indices.reserve(Indices.size());
    std::vector<DrawBatch> batches;
    // Vertices are left in place and only indices are packed together. A batch of three quads with
    // the middle one hidden goes from 18 indices to 12, and a batch left with none is dropped.
    for (DrawBatch& batch : Batches) {
        const int first = int(indices.size());
        for (int i = 0; i < batch.IndexCount; i += 6)
            if (!hidden[size_t(batch.FirstIndex + i) / 6])
                indices.insert(indices.end(), Indices.begin() + batch.FirstIndex + i,
                               Indices.begin() + batch.FirstIndex + i + 6);
        if (int(indices.size()) == first)
            continue;
        batch.FirstIndex = first;
        batch.IndexCount = int(indices.size()) - first;
        batches.push_back(std::move(batch));
    }
    Indices = std::move(indices);
    Batches = std::move(batches);
}

float DrawContext::PixelScale() const {
    // The root of the determinant is the mean scale of both axes: scales of 2 and 8 give 4.
    // Rotation does not alter it, and the absolute value allows for mirroring.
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

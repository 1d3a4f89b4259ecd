// The frame's draw batches: coloured, textured quads in viewport pixels, grouped into batches
// that share a texture and a clip rectangle so the renderer issues one SDL_RenderGeometry call
// per batch. Graphics add quads through the DrawContext, which knows their object's transform
// and the clip rectangle of the masks above it.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Same layout as SDL_Vertex, so the renderer hands the arrays to SDL as they are.
struct DrawVertex {
    float X, Y;
    uint8_t R, G, B, A;
    float U, V;
};

struct DrawBatch {
    TextureRef Texture; // null: plain colour
    bool Clipped = false;
    // In viewport pixels, Y down (SDL's convention).
    int ClipX = 0, ClipY = 0, ClipW = 0, ClipH = 0;
    int FirstIndex = 0;
    int IndexCount = 0;
};

class DrawList {
public:
    std::vector<DrawVertex> Vertices;
    std::vector<int> Indices;
    std::vector<DrawBatch> Batches;
    float ViewportWidth = 0;
    float ViewportHeight = 0;

    void Clear();
    size_t QuadCount() const { return Indices.size() / 6; }
    // corners: lower-left, upper-left, upper-right, lower-right in screen pixels (Y up);
    // uvs: texture coordinates for the same corners (clamped to 0..1).
    void AddQuad(const TextureRef& texture, const std::array<Vec2, 4>& corners,
                 const std::array<Vec2, 4>& uvs, Color color, const std::optional<Rect>& clip);
    // Drops the quads that opaque quads drawn after them cover whole (a screen under another
    // screen's opaque background): they cost pixels and their pictures need not be decoded.
    void DropHidden();
};

class DrawContext {
public:
    DrawContext(DrawList& list, const Affine2& matrix, std::optional<Rect> clip)
        : m_List(list), m_Matrix(matrix), m_Clip(clip) {}

    // The object's local space -> screen pixels (Y up).
    const Affine2& Matrix() const { return m_Matrix; }
    // Screen pixels per local unit (for sizing rasterised pictures and glyphs).
    float PixelScale() const;
    // The clip rectangle in screen pixels (Y up), if a mask is above.
    const std::optional<Rect>& Clip() const { return m_Clip; }
    // Multiplies every colour added (a group's fade).
    float Alpha = 1;

    // A quad given by a rectangle in local space and a rectangle of texture coordinates
    // (0..1, V down as in the texture's rows).
    void AddQuad(const TextureRef& texture, const Rect& local, const Rect& uv, Color color);
    void AddRect(const Rect& local, Color color) { AddQuad(nullptr, local, {0, 0, 1, 1}, color); }
    // A general quad: local corners lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const TextureRef& texture, const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uvs,
                 Color color);
    DrawList& List() { return m_List; }

private:
    DrawList& m_List;
    Affine2 m_Matrix;
    std::optional<Rect> m_Clip;
};

} // namespace engine

/*
 * Draws a DrawList through SDL, either whole with BeginFrame and Draw, or with DrawChanges, which
 * redraws as little as it can. DrawChanges keeps an earlier frame in m_Kept[m_Current], while
 * m_Behind records how the newest frame differs from it: a scrolled region, its offset and damaged
 * rectangles. Compose puts the two together, on the output or in the other kept texture once the
 * damage has grown too large. Both ways end in DrawBatchPart, which uploads the texture, sets the
 * clip and issues the triangles. Present is a separate call after drawing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

// DrawTriangles casts DrawVertex arrays to SDL_Vertex, so a difference in layout has to stop the
// build.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, R) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, U) == offsetof(SDL_Vertex, tex_coord));

namespace {
// The clamp keeps 1.2 at 255; without it 306 would wrap to 50.
uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
} // namespace

// Takes ownership of both pointers, which the destructor frees; target is null for a window. The
// viewport covers the whole output until SetViewport says otherwise.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target) : m_Renderer(renderer), m_Target(target) {
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Selects the split triangles and pixel copies used further down. If SDL cannot describe the
    // renderer, it is treated as hardware.
    m_Software = SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Vec2 size = OutputSize();
    SetViewport(0, 0, int(size.X), int(size.Y));
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // The software fallback is created without the vsync flag.
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        LogError(std::string("No renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogError(std::string("No offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        LogError(std::string("No software renderer: ") + SDL_GetError());
        // No Renderer owns the surface yet, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

// Textures go before the renderer they belong to, and the surface goes last because the software
// renderer draws into it.
Renderer::~Renderer() {
    for (SDL_Texture* kept : m_Kept)
        if (kept)
            SDL_DestroyTexture(kept);
    for (auto& [id, entry] : m_Textures)
        SDL_DestroyTexture(entry.Gpu);
    SDL_DestroyRenderer(m_Renderer);
    if (m_Target)
        SDL_FreeSurface(m_Target);
}

Vec2 Renderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {float(w), float(h)};
}

// Only stores the numbers; SDL gets them in BeginFrame or ToOutput. DrawChanges notices a move by
// comparing them with m_PresentedView.
void Renderer::SetViewport(int x, int y, int width, int height) {
    m_ViewX = x;
    m_ViewY = y;
    m_ViewW = width;
    m_ViewH = height;
}

void Renderer::BeginFrame(Color color, Color border) {
    SDL_RenderSetViewport(m_Renderer, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, Byte(border.R), Byte(border.G), Byte(border.B), 255);
    // SDL_RenderClear ignores the viewport, so the border colour covers the whole output before
    // the viewport's part is filled over it.
    SDL_RenderClear(m_Renderer);
    SDL_Rect viewport{m_ViewX, m_ViewY, m_ViewW, m_ViewH};
    SDL_RenderSetViewport(m_Renderer, &viewport);
    SDL_SetRenderDrawColor(m_Renderer, Byte(color.R), Byte(color.G), Byte(color.B), Byte(color.A));
    // Coordinates are relative to the viewport just set, hence the origin of 0, 0.
    SDL_Rect whole{0, 0, m_ViewW, m_ViewH};
    SDL_RenderFillRect(m_Renderer, &whole);
    m_DrawCalls = 0;
}

// Returns the GPU copy of a texture, refreshed when its version has moved on, or null if none
// could be created. The lookup may insert an empty entry, which is why a failed creation erases it
// again.
SDL_Texture* Renderer::Upload(const TextureRef& texture) {
    Uploaded& entry = m_Textures[texture->Id()];
    if (entry.Gpu && entry.Version == texture->Version())
        return entry.Gpu;
    if (!entry.Gpu) {
        entry.Gpu = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture->Width(), texture->Height());
        if (!entry.Gpu) {
            LogError(std::string("A texture could not be created: ") + SDL_GetError());
            m_Textures.erase(texture->Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.Gpu, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.Gpu, texture->Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // Held weakly, so the cache does not keep a picture alive; SweepTextures looks for the
        // expired ones.
        entry.Source = texture;
    }
    SDL_UpdateTexture(entry.Gpu, nullptr, texture->Pixels(), texture->Pitch());
    entry.Version = texture->Version();
    // Whether it is one colour is worked out while the pixels are here (the kept frame moves
    // such pictures' pixels freely); then a picture's pixels live on in the renderer's copy
    // and the game keeps none.
    texture->OneColour();
    texture->ReleasePixels();
    return entry.Gpu;
}

namespace {

// SDL's software rasteriser overflows its fixed-point arithmetic on large textured triangles
// (a full-screen background at 1080x1920 crashes it). Splitting every triangle whose bounding
// box is larger than this into four by its edge midpoints keeps each one small; the mapping of
// a triangle is affine, so the halves draw exactly what the whole would have.
constexpr float kMaxTriangleExtent = 256;

DrawVertex Midpoint(const DrawVertex& a, const DrawVertex& b) {
    // Adding 1 rounds halves up: 10 and 13 give 12. The result is the same with the ends swapped,
    // so two triangles sharing an edge split it at the same point and leave no gap.
    auto mid = [](uint8_t x, uint8_t y) { return uint8_t((int(x) + int(y) + 1) / 2); };
    return {(a.X + b.X) * 0.5f, (a.Y + b.Y) * 0.5f, mid(a.R, b.R),      mid(a.G, b.G),
            mid(a.B, b.B),      mid(a.A, b.A),      (a.U + b.U) * 0.5f, (a.V + b.V) * 0.5f};
}

bool IsLarge(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const float width = std::max({a.X, b.X, c.X}) - std::min({a.X, b.X, c.X});
    const float height = std::max({a.Y, b.Y, c.Y}) - std::min({a.Y, b.Y, c.Y});
    return width > kMaxTriangleExtent || height > kMaxTriangleExtent;
}

// Each level halves both extents and makes four triangles. One of 1080x1920 passes through 540x960
// and 270x480 to 135x240, so it ends as 64 triangles after three levels. The depth limit ends the
// recursion whatever the coordinates are.
void AppendSplit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                 std::vector<DrawVertex>& vertices, std::vector<int>& indices, int depth) {
    if (depth == 0 || !IsLarge(a, b, c)) {
        const int first = int(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        // Corners are not shared between pieces, so DrawTriangles does not mistake two of them for
        // a quad.
        indices.insert(indices.end(), {first, first + 1, first + 2});
        return;
    }
    const DrawVertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    AppendSplit(a, ab, ca, vertices, indices, depth - 1);
    AppendSplit(ab, b, bc, vertices, indices, depth - 1);
    AppendSplit(ca, bc, c, vertices, indices, depth - 1);
    // The middle triangle, between the three midpoints.
    AppendSplit(ab, bc, ca, vertices, indices, depth - 1);
}

bool Near(float a, float b) {
    return std::abs(a - b) < 0.01f;
}
bool Whole(float v) {
    return Near(v, std::round(v));
}

// The quad (corners lower-left, upper-left, upper-right, lower-right, as the draw list adds
// them) as a copy of whole texels onto whole pixels, if it is one: axis-aligned, one colour,
// and exactly one texel per pixel.
bool AsPixelCopy(const DrawVertex* q, int textureWidth, int textureHeight, SDL_Rect& source,
                 SDL_Rect& target) {
    // A copy takes a single colour and alpha for the whole picture, so corners that differ rule it
    // out.
    for (int i = 1; i < 4; ++i)
        if (q[i].R != q[0].R || q[i].G != q[0].G || q[i].B != q[0].B || q[i].A != q[0].A)
            return false;
    if (!Near(q[0].X, q[1].X) || !Near(q[2].X, q[3].X) || !Near(q[1].Y, q[2].Y) || !Near(q[0].Y, q[3].Y) ||
        !Near(q[0].U, q[1].U) || !Near(q[2].U, q[3].U) || !Near(q[1].V, q[2].V) || !Near(q[0].V, q[3].V))
        return false;
    // Corner 1 is the upper left, which has the smallest X and Y when Y runs down. A mirrored quad
    // gets a negative width or height and is refused below.
    const float x = q[1].X, y = q[1].Y, w = q[2].X - q[1].X, h = q[0].Y - q[1].Y;
    // Texture coordinates are turned into texels: U from 0.25 to 0.5 on a texture 256 wide starts
    // at texel 64 and spans 64, so the quad must be 64 pixels wide.
    const float u = q[1].U * float(textureWidth), v = q[1].V * float(textureHeight);
    const float uw = (q[2].U - q[1].U) * float(textureWidth), vh = (q[0].V - q[1].V) * float(textureHeight);
    if (w <= 0 || h <= 0 || !Near(w, uw) || !Near(h, vh) || !Whole(x) || !Whole(y) || !Whole(w) ||
        !Whole(h) || !Whole(u) || !Whole(v))
        return false;
    source = {int(std::lround(u)), int(std::lround(v)), int(std::lround(uw)), int(std::lround(vh))};
    // The size comes from the source so that the copy cannot scale.
    target = {int(std::lround(x)), int(std::lround(y)), source.w, source.h};
    return true;
}

} // namespace

// Issues one batch's triangles. On the software renderer, textured quads that map texels one to
// one onto pixels are drawn with SDL_RenderCopy and the others are gathered for the rasteriser. A
// failed geometry call is logged and drawing goes on.
void Renderer::DrawTriangles(SDL_Texture* texture, const TextureRef& source, const DrawVertex* vertices,
                             int vertexCount, const int* indices, int indexCount) {
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices);
    auto geometry = [&](const int* first, int count) {
        if (count > 0 && SDL_RenderGeometry(m_Renderer, texture, sdlVertices, vertexCount, first, count) != 0)
            LogWarning(std::string("Drawing a batch failed: ") + SDL_GetError());
    };
    if (!m_Software || !texture) {
        geometry(indices, indexCount);
        return;
    }
    // Quads in order; runs of the other kind go through the rasteriser between the copies, so
    // what overlaps still draws in list order.
    m_PendingIndices.clear();
    for (int i = 0; i + 5 < indexCount; i += 6) {
        const int* quad = indices + i;
        const int base = quad[0];
        SDL_Rect from, to;
        // Recognises the index pattern DrawList::AddQuad writes. Triangles from AppendSplit fail
        // it, because their fourth index is base + 3, not base.
        const bool isQuad = quad[1] == base + 1 && quad[2] == base + 2 && quad[3] == base &&
                            quad[4] == base + 2 && quad[5] == base + 3 && base + 3 < vertexCount;
        if (isQuad && AsPixelCopy(vertices + base, source->Width(), source->Height(), from, to)) {
            // What was gathered so far lies beneath this copy and must be drawn before it.
            geometry(m_PendingIndices.data(), int(m_PendingIndices.size()));
            m_PendingIndices.clear();
            SDL_SetTextureColorMod(texture, vertices[base].R, vertices[base].G, vertices[base].B);
            SDL_SetTextureAlphaMod(texture, vertices[base].A);
            SDL_RenderCopy(m_Renderer, texture, &from, &to);
        } else {
            m_PendingIndices.insert(m_PendingIndices.end(), quad, quad + 6);
        }
    }
    // Indices beyond the last full group of six are kept too: with 15, the last three are added
    // here.
    m_PendingIndices.insert(m_PendingIndices.end(), indices + (indexCount / 6) * 6, indices + indexCount);
    geometry(m_PendingIndices.data(), int(m_PendingIndices.size()));
    // The modulation belongs to the texture and outlasts the copy, so it is set back to neutral
    // for the next use.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Draws some or all of a batch's quads. The indices point into the list's whole vertex array, and
// `within`, when given, narrows the clip to a damaged rectangle.
void Renderer::DrawBatchPart(const DrawList& list, const DrawBatch& batch, const int* indices, int indexCount,
                             const SDL_Rect* within) {
    if (indexCount == 0)
        return;
    SDL_Texture* texture = batch.Texture ? Upload(batch.Texture) : nullptr;
    // After a failed upload the batch is skipped; drawn without its texture it would show as plain
    // colour.
    if (batch.Texture && !texture)
        return;
    // The clip starts as the viewport and is cut down by the batch's own rectangle and by
    // `within`; if nothing is left, nothing is drawn.
    SDL_Rect clip{0, 0, m_ViewW, m_ViewH};
    if (batch.Clipped) {
        SDL_Rect own{batch.ClipX, batch.ClipY, batch.ClipW, batch.ClipH};
        if (!SDL_IntersectRect(&own, &clip, &clip))
            return;
    }
    if (within && !SDL_IntersectRect(within, &clip, &clip))
        return;
    // SDL keeps the clip from one call to the next, so an unclipped batch has to clear it.
    if (batch.Clipped || within)
        SDL_RenderSetClipRect(m_Renderer, &clip);
    else
        SDL_RenderSetClipRect(m_Renderer, nullptr);
    const DrawVertex* batchVertices = list.Vertices.data();
    int batchVertexCount = int(list.Vertices.size());
    // Only the software rasteriser needs large triangles split; a GPU's draws them as they are.
    bool large = false;
    for (int i = 0; m_Software && i + 2 < indexCount && !large; i += 3)
        large =
            IsLarge(list.Vertices[indices[i]], list.Vertices[indices[i + 1]], list.Vertices[indices[i + 2]]);
    // One large triangle sends the whole batch through the split; the small ones come out
    // unchanged. The two buffers are members so their memory is reused.
    if (large) {
        m_SplitVertices.clear();
        m_SplitIndices.clear();
        for (int i = 0; i + 2 < indexCount; i += 3)
            AppendSplit(list.Vertices[indices[i]], list.Vertices[indices[i + 1]],
                        list.Vertices[indices[i + 2]], m_SplitVertices, m_SplitIndices, 8);
        batchVertices = m_SplitVertices.data();
        batchVertexCount = int(m_SplitVertices.size());
        indices = m_SplitIndices.data();
        indexCount = int(m_SplitIndices.size());
    }
    DrawTriangles(texture, batch.Texture, batchVertices, batchVertexCount, indices, indexCount);
    ++m_DrawCalls;
}

// Collects the pictures that have no pixels in memory and whose current version is not on the GPU,
// so that they are decoded together and not one by one in Upload.
void Renderer::DecodeNewPictures(const DrawList& list) {
    m_ToDecode.clear();
    for (const DrawBatch& batch : list.Batches) {
        if (!batch.Texture || batch.Texture->HasPixels())
            continue;
        auto uploaded = m_Textures.find(batch.Texture->Id());
        if (uploaded == m_Textures.end() || uploaded->second.Version != batch.Texture->Version())
            m_ToDecode.push_back(batch.Texture.get());
    }
    // A single picture has nothing to be decoded alongside and is left to Upload.
    if (m_ToDecode.size() < 2)
        return;
    // The PNG loader is made ready here, on this thread, before the decoders share it.
    IMG_Init(IMG_INIT_PNG);
    Texture::DecodeTogether(m_ToDecode);
}

// Batches are drawn in list order, since later quads lie over earlier ones.
void Renderer::Draw(const DrawList& list) {
    DecodeNewPictures(list);
    for (const DrawBatch& batch : list.Batches)
        DrawBatchPart(list, batch, list.Indices.data() + batch.FirstIndex, batch.IndexCount, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SweepTextures();
}

void Renderer::SweepTextures() {
    // Textures whose pictures are gone (a glyph atlas replaced) leave the GPU now and then.
    if (++m_FramesSinceSweep < 120)
        return;
    m_FramesSinceSweep = 0;
    // erase already returns the next entry, so the iterator is stepped only when nothing was
    // removed.
    for (auto it = m_Textures.begin(); it != m_Textures.end();)
        if (it->second.Source.expired()) {
            SDL_DestroyTexture(it->second.Gpu);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
}

// Serves both paths of DrawChanges: the damage history for kept frames and the stale flag for
// drawing straight to the output.
void Renderer::Invalidate() {
    m_Damage.Forget();
    m_DirectStale = true;
}

// Makes sure both kept textures exist at the viewport's size; false means the caller has to draw
// whole frames directly. The stored size stays zero until both are made, so with a non-empty
// viewport a failed attempt is tried again on the next call.
bool Renderer::EnsureKeptFrames() {
    if (m_KeptW == m_ViewW && m_KeptH == m_ViewH && m_Kept[0])
        return true;
    for (SDL_Texture*& kept : m_Kept) {
        if (kept)
            SDL_DestroyTexture(kept);
        kept = nullptr;
    }
    m_KeptW = m_KeptH = 0;
    // New textures hold no picture, so changes cannot be counted from an earlier frame.
    m_Damage.Forget();
    if (!SDL_RenderTargetSupported(m_Renderer) || m_ViewW <= 0 || m_ViewH <= 0)
        return false;
    for (SDL_Texture*& kept : m_Kept) {
        kept = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_ViewW,
                                 m_ViewH);
        if (!kept) {
            LogWarning(std::string("No kept frame; every frame is drawn whole: ") + SDL_GetError());
            return false;
        }
        // Copied as they are: the frame is opaque.
        SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(kept, SDL_ScaleModeNearest);
    }
    m_KeptW = m_ViewW;
    m_KeptH = m_ViewH;
    m_Current = 0;
    m_Behind = {};
    return true;
}

namespace {
// The background colour laid over the border colour, as a full frame clears it.
SDL_Color Background(Color color, Color border) {
    const float a = std::clamp(color.A, 0.f, 1.f);
    // White at alpha 0.25 over a black border gives 63.75, rounded to 64. The result is opaque, so
    // Fill can write it without blending.
    auto over = [a](float top, float bottom) { return Byte(top * a + bottom * (1 - a)); };
    return {over(color.R, border.R), over(color.G, border.G), over(color.B, border.B), 255};
}
} // namespace

// Overwrites the rectangle whatever clip the last batch left. Blending is turned back on
// afterwards because BeginFrame's background fill needs it.
void Renderer::Fill(const SDL_Rect& rect, SDL_Color color) {
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(m_Renderer, &rect);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

// Redraws each rectangle from the background up, so where two overlap translucent quads are not
// laid on twice. The list must be the one last given to m_Damage.Next, since LastQuads is read by
// quad position.
void Renderer::DrawDamage(const DrawList& list, const std::vector<PixelRect>& rects, SDL_Color background) {
    const auto& quads = m_Damage.LastQuads();
    for (const PixelRect& damage : rects) {
        const SDL_Rect rect{damage.X, damage.Y, damage.W, damage.H};
        Fill(rect, background);
        // Only the quads that reach into the rectangle, each batch clipped to it.
        size_t q = 0;
        for (const DrawBatch& batch : list.Batches) {
            m_DamageIndices.clear();
            // q counts skipped quads as well, and so stays in step with the list across batches.
            for (int i = 0; i < batch.IndexCount; i += 6, ++q)
                if (quads[q].Bounds.Meets(damage))
                    m_DamageIndices.insert(m_DamageIndices.end(), list.Indices.begin() + batch.FirstIndex + i,
                                           list.Indices.begin() + batch.FirstIndex + i + 6);
            DrawBatchPart(list, batch, m_DamageIndices.data(), int(m_DamageIndices.size()), &rect);
        }
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

// Builds the newest frame on the current render target from the kept frame, its scrolled region
// and the damage. The target must not be m_Kept[m_Current], which is read here.
void Renderer::Compose(const DrawList& list, SDL_Color background) {
    SDL_Texture* kept = m_Kept[m_Current];
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    auto copy = [&](const PixelRect& rect, int dx, int dy) {
        if (rect.Empty())
            return;
        const SDL_Rect src{rect.X, rect.Y, rect.W, rect.H};
        const SDL_Rect dst{rect.X + dx, rect.Y + dy, rect.W, rect.H};
        SDL_RenderCopy(m_Renderer, kept, &src, &dst);
    };
    const PixelRect& region = m_Behind.Region;
    if (m_Behind.Region.Empty()) {
        copy({0, 0, m_KeptW, m_KeptH}, 0, 0);
    } else {
        // The region's pixels moved as far as the list has scrolled since the kept frame was
        // drawn, everything around it as it is.
        copy(PixelRect::Intersect(region.Moved(-m_Behind.X, -m_Behind.Y), region), m_Behind.X, m_Behind.Y);
        // The bands above and below take the full width and those beside the region only its
        // height, so no pixel is copied twice.
        copy({0, 0, m_KeptW, region.Y}, 0, 0);
        copy({0, region.Bottom(), m_KeptW, m_KeptH - region.Bottom()}, 0, 0);
        copy({0, region.Y, region.X, region.H}, 0, 0);
        copy({region.Right(), region.Y, m_KeptW - region.Right(), region.H}, 0, 0);
    }
    // Comes last, as the copies put outdated pixels in these rectangles.
    DrawDamage(list, m_Behind.Damage, background);
}

// Points SDL at the window or surface again, with the viewport set, and notes where the frame is
// placed so that the next DrawChanges can tell whether it moved.
void Renderer::ToOutput() {
    SDL_SetRenderTarget(m_Renderer, nullptr);
    SDL_RenderSetViewport(m_Renderer, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    const Vec2 output = OutputSize();
    if (m_ViewX > 0 || m_ViewY > 0 || m_ViewW < int(output.X) || m_ViewH < int(output.Y)) {
        // The bars around the viewport: the output's pixels are not kept between presents.
        SDL_SetRenderDrawColor(m_Renderer, Byte(m_Border.R), Byte(m_Border.G), Byte(m_Border.B), 255);
        SDL_RenderClear(m_Renderer);
    }
    const SDL_Rect view{m_ViewX, m_ViewY, m_ViewW, m_ViewH};
    SDL_RenderSetViewport(m_Renderer, &view);
    m_PresentedView = {m_ViewX, m_ViewY, m_ViewW, m_ViewH};
}

namespace {
// The parts of `rect` outside `region`, and its part inside moved by (dx, dy) and kept inside.
void MoveWithRegion(const PixelRect& rect, const PixelRect& region, int dx, int dy,
                    std::vector<PixelRect>& out) {
    // For a rect of 100x300 at 0, 0 and a region of 60x100 at 20, 100, the bands are 100 rows
    // above, 100 rows below, and 20 columns on either side. Cutting each to the rect handles
    // regions that reach past it.
    const PixelRect around[] = {{rect.X, rect.Y, rect.W, region.Y - rect.Y},
                                {rect.X, region.Bottom(), rect.W, rect.Bottom() - region.Bottom()},
                                {rect.X, region.Y, region.X - rect.X, region.H},
                                {region.Right(), region.Y, rect.Right() - region.Right(), region.H}};
    for (const PixelRect& band : around)
        AddDamage(out, PixelRect::Intersect(band, rect));
    // Cut to the region after the move, since pixels outside it did not scroll.
    AddDamage(out, PixelRect::Intersect(PixelRect::Intersect(rect, region).Moved(dx, dy), region));
}
} // namespace

// Returns false when the output can stay as it is, and true when a frame has been drawn and waits
// for Present.
bool Renderer::DrawChanges(const DrawList& list, Color color, Color border) {
    m_Border = border;
    const bool viewMoved = m_PresentedView != std::array<int, 4>{m_ViewX, m_ViewY, m_ViewW, m_ViewH};
    if (!EnsureKeptFrames()) {
        // No render targets: the whole frame, straight to the output, when anything changed.
        if (!Changed(list) && !viewMoved && !m_DirectStale)
            return false;
        m_DirectStale = false;
        BeginFrame(color, border);
        Draw(list);
        m_PresentedView = {m_ViewX, m_ViewY, m_ViewW, m_ViewH};
        return true;
    }
    // Partial frames do not pass through Draw, so their pictures are decoded here.
    DecodeNewPictures(list);
    // Must come before any Compose, because DrawDamage reads the quads this call records.
    m_LastPlan = m_Damage.Next(list);
    const FramePlan& plan = m_LastPlan;
    // If only the viewport moved, no quad is drawn unless the kept frame is behind; it is placed
    // anew on the output.
    if (plan.Draw == FramePlan::Kind::Nothing && !viewMoved)
        return false;
    m_DrawCalls = 0;
    const SDL_Color background = Background(color, border);
    bool whole = plan.Draw == FramePlan::Kind::Whole;
    if (plan.Draw == FramePlan::Kind::Partial && plan.Shift && !m_Behind.Region.Empty() &&
        !(plan.ShiftRegion == m_Behind.Region))
        whole = true; // another region moves: the kept frame cannot follow both
    // The current kept frame is redrawn in place and then equals this frame, so nothing is left
    // behind.
    if (whole) {
        SDL_SetRenderTarget(m_Renderer, m_Kept[m_Current]);
        Fill({0, 0, m_KeptW, m_KeptH}, background);
        Draw(list);
        m_Behind = {};
    } else if (plan.Draw == FramePlan::Kind::Partial) {
        // The kept frame is left behind: what this frame would have changed in it is added to
        // what the output must draw again over it, moved with the list when it scrolls.
        if (plan.Shift) {
            const PixelRect& region = plan.ShiftRegion;
            std::vector<PixelRect> moved;
            // Older damage scrolls along with the content: a rectangle in the region at Y 300
            // moves to 250 for a shift of -50.
            for (const PixelRect& rect : m_Behind.Damage)
                MoveWithRegion(rect, region, plan.ShiftX, plan.ShiftY, moved);
            m_Behind.Damage = std::move(moved);
            m_Behind.Region = region;
            // Offsets add up over frames, because Compose starts from the same kept frame until it
            // catches up.
            m_Behind.X += plan.ShiftX;
            m_Behind.Y += plan.ShiftY;
            // The strip this move exposes.
            const PixelRect kept = PixelRect::Intersect(region.Moved(plan.ShiftX, plan.ShiftY), region);
            // With the region from Y 100 to 500 and a shift of 30, the part still covered starts
            // at 130, so the exposed strip is 30 rows from 100.
            if (plan.ShiftY > 0)
                AddDamage(m_Behind.Damage, {region.X, region.Y, region.W, kept.Y - region.Y});
            else if (plan.ShiftY < 0)
                AddDamage(m_Behind.Damage,
                          {region.X, kept.Bottom(), region.W, region.Bottom() - kept.Bottom()});
            if (plan.ShiftX > 0)
                AddDamage(m_Behind.Damage, {region.X, region.Y, kept.X - region.X, region.H});
            else if (plan.ShiftX < 0)
                AddDamage(m_Behind.Damage, {kept.Right(), region.Y, region.Right() - kept.Right(), region.H});
        }
        // Added after the older damage has moved, so these rectangles are not shifted.
        for (const PixelRect& damage : plan.Damage)
            AddDamage(m_Behind.Damage, damage);
        // Summed in 64 bits, rectangle by rectangle.
        int64_t area = 0;
        for (const PixelRect& rect : m_Behind.Damage)
            area += rect.Area();
        // Once too much is drawn again every frame, the kept frame catches up: the other kept
        // frame becomes this one.
        if (double(area) > kCatchUpShare * double(m_KeptW) * double(m_KeptH)) {
            // A texture cannot be read while it is the render target, hence the second one. The
            // switch and the reset of m_Behind follow Compose, which needs the old values of both.
            SDL_SetRenderTarget(m_Renderer, m_Kept[1 - m_Current]);
            Compose(list, background);
            m_Current = 1 - m_Current;
            m_Behind = {};
        }
        // Draw does this for whole frames; partial ones need it here.
        SweepTextures();
    }
    ToOutput();
    // An up-to-date kept frame needs one copy. Otherwise Compose works on the output and m_Behind
    // stays, so the next frame builds on it.
    if (m_Behind.Damage.empty() && m_Behind.Region.Empty()) {
        SDL_RenderCopy(m_Renderer, m_Kept[m_Current], nullptr, nullptr);
    } else {
        Compose(list, background);
    }
    return true;
}

void Renderer::Present() {
    SDL_RenderPresent(m_Renderer);
    ++m_Presented;
}

// Compares the list with the last one stored and keeps a copy when it differs. Used where there
// are no kept frames.
bool Renderer::Changed(const DrawList& list) {
    std::vector<std::array<int64_t, 8>> batches;
    batches.reserve(list.Batches.size() + 1);
    // The viewport is the first row, so moving or resizing it counts as a change.
    batches.push_back({m_ViewX, m_ViewY, m_ViewW, m_ViewH, 0, 0, 0, 0});
    // Texture versions are included because new pixels can arrive while the quads stay the same.
    // The last number packs two: the first index in the upper 32 bits, the count in the lower.
    for (const DrawBatch& b : list.Batches)
        batches.push_back({b.Texture ? int64_t(b.Texture->Id()) : 0,
                           b.Texture ? int64_t(b.Texture->Version()) : 0, b.Clipped ? 1 : 0, b.ClipX, b.ClipY,
                           b.ClipW, b.ClipH, int64_t(b.FirstIndex) << 32 | b.IndexCount});
    // The sizes are compared before the bytes, so memcmp stays within both arrays.
    bool same = batches == m_LastBatches && list.Indices == m_LastIndices &&
                list.Vertices.size() == m_LastVertices.size() &&
                std::memcmp(list.Vertices.data(), m_LastVertices.data(),
                            list.Vertices.size() * sizeof(DrawVertex)) == 0;
    if (same)
        return false;
    m_LastBatches = std::move(batches);
    m_LastIndices = list.Indices;
    m_LastVertices = list.Vertices;
    return true;
}

// Reads the current render target, so it belongs after drawing and before Present, when SDL no
// longer promises the contents. The caller frees the surface; null means failure.
SDL_Surface* Renderer::ReadPixels() const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, m_ViewW, m_ViewH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) !=
        0) {
        LogError(std::string("Reading the frame back failed: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool Renderer::SavePng(const std::filesystem::path& file) const {
    SDL_Surface* surface = ReadPixels();
    if (!surface)
        return false;
    // With an error code create_directories does not throw; if the folder is missing, writing the
    // file fails and is logged. A bare file name has no parent to create.
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok)
        LogError("The screenshot " + file.string() + " could not be written: " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine

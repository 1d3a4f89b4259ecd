// Drawing a scene's draw list with SDL_Renderer: one SDL_RenderGeometry call per batch, alpha
// blending, clip rectangles, textures uploaded from their in-memory pixels when they change.
// Either on a window (hardware renderer when available) or offscreen on a memory surface with
// SDL's software renderer, which headless runs use for screenshots.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"

#include <array>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Color;

namespace engine {

class Renderer {
public:
    // A renderer for a window; vsync asks for presentation in step with the display.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, bool vsync);
    // A software renderer drawing into a memory surface of this size.
    static std::unique_ptr<Renderer> Offscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Get() const { return m_Renderer; }
    // The renderer's output in pixels (the window's drawable size on high-DPI screens).
    Vec2 OutputSize() const;
    // The game viewport inside the output (letterboxing): origin top-left, pixels.
    void SetViewport(int x, int y, int width, int height);
    // Clears the whole output (bars included) to the border colour, the viewport to `color`.
    void BeginFrame(Color color, Color border = Color::Black());
    void Draw(const DrawList& list);
    // Brings the kept frame up to date with this list, redrawing only the rectangles that
    // changed since the last list given here (a scrolled region moved rather than redrawn;
    // the whole frame after Invalidate, a resize, or damage over most of it). Returns whether
    // there is anything new to present. Without render targets, the whole frame is drawn to
    // the output whenever the list changed.
    bool DrawChanges(const DrawList& list, Color color, Color border = Color::Black());
    // The kept frame is not to be trusted: the next DrawChanges draws it whole.
    void Invalidate();
    // Shows what was drawn to the output (by DrawChanges, or BeginFrame and Draw).
    void Present();
    // How the last DrawChanges brought the kept frame up to date.
    const FramePlan& LastPlan() const { return m_LastPlan; }
    // Whether this list would draw something other than the last list passed here (vertices,
    // batches, texture contents or the viewport changed). The window skips unchanged frames.
    bool Changed(const DrawList& list);

    // The viewport's pixels as an RGBA surface (caller frees), or null.
    SDL_Surface* ReadPixels() const;
    bool SavePng(const std::filesystem::path& file) const;
    int DrawCallsLastFrame() const { return m_DrawCalls; }
    // Frames presented since the renderer was made.
    uint64_t PresentedFrames() const { return m_Presented; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* target);
    SDL_Texture* Upload(const TextureRef& texture);
    // One batch's triangles through SDL_RenderGeometry; on the software renderer, quads that
    // map texels one to one onto whole pixels (glyphs) are copied instead.
    // Some of a batch's triangles, clipped to `within` as well when given.
    void DrawBatchPart(const DrawList& list, const DrawBatch& batch, const int* indices, int indexCount,
                       const SDL_Rect* within);
    void SweepTextures();
    // The pictures this list shows for the first time are decoded together before drawing.
    void DecodeNewPictures(const DrawList& list);
    bool EnsureKeptFrames();
    void Fill(const SDL_Rect& rect, SDL_Color color);
    // Redraws these rectangles of the list over what the current target holds.
    void DrawDamage(const DrawList& list, const std::vector<PixelRect>& rects, SDL_Color background);
    // The frame from the kept frame and what it is behind by, into the current target.
    void Compose(const DrawList& list, SDL_Color background);
    // Makes the output (the window's letterboxed viewport) the target.
    void ToOutput();
    void DrawTriangles(SDL_Texture* texture, const TextureRef& source, const DrawVertex* vertices,
                       int vertexCount, const int* indices, int indexCount);

    struct Uploaded {
        std::weak_ptr<Texture> Source;
        SDL_Texture* Gpu = nullptr;
        uint64_t Version = 0;
    };
    SDL_Renderer* m_Renderer;
    SDL_Surface* m_Target; // offscreen only
    // SDL's software rasteriser samples textured triangles unevenly (a column or row of a small
    // glyph doubled or lost), unlike a GPU: such quads take its exact copy path.
    bool m_Software = false;
    std::vector<int> m_PendingIndices;
    std::unordered_map<uint64_t, Uploaded> m_Textures;
    int m_ViewX = 0, m_ViewY = 0, m_ViewW = 0, m_ViewH = 0;
    int m_DrawCalls = 0;
    uint64_t m_Presented = 0;
    int m_FramesSinceSweep = 0;
    // The last list seen by Changed().
    // Scratch for batches whose large triangles are split before they reach SDL.
    std::vector<DrawVertex> m_SplitVertices;
    std::vector<int> m_SplitIndices;
    std::vector<DrawVertex> m_LastVertices;
    std::vector<int> m_LastIndices;
    std::vector<std::array<int64_t, 8>> m_LastBatches;
    // Two kept frames of the viewport's size: the current one, and the one it catches up into
    // (a texture cannot be copied onto itself).
    SDL_Texture* m_Kept[2] = {nullptr, nullptr};
    int m_Current = 0;
    int m_KeptW = 0, m_KeptH = 0;
    // While a list scrolls, the kept frame is not redrawn every frame: the output is composed
    // from it, with the region's pixels moved by (X, Y) and these rectangles drawn again; the
    // kept frame catches up once they grow past kCatchUpShare of the viewport.
    struct Behind {
        PixelRect Region;
        int X = 0, Y = 0;
        std::vector<PixelRect> Damage;
    };
    Behind m_Behind;
    static constexpr double kCatchUpShare = 0.3;
    DamageTracker m_Damage;
    FramePlan m_LastPlan;
    std::vector<int> m_DamageIndices;
    std::vector<Texture*> m_ToDecode;
    bool m_DirectStale = true;
    std::array<int, 4> m_PresentedView = {-1, -1, -1, -1};
    Color m_Border = Color::Black();
};

} // namespace engine

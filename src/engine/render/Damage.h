// Which pixels of the kept frame a new draw list changes. The last frame's quads are matched
// with the new frame's in draw order (a shortest edit script over the two sequences, where a
// quad also equals the same picture moved), and what is left unmatched or moved is damage.
// When quads inside one clip rectangle all moved by the same whole-pixel offset (a list
// scrolled inside its mask), the plan moves the kept pixels of that rectangle instead and
// redraws only what the move cannot bring: the strip it exposes and whatever did not move
// with the list over or under it (a fixed header, a badge, a picture behind the list).
#pragma once

#include "engine/render/DrawList.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Viewport pixels, origin top-left, Y down.
struct PixelRect {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Empty() const { return W <= 0 || H <= 0; }
    int64_t Area() const { return Empty() ? 0 : int64_t(W) * int64_t(H); }
    int Right() const { return X + W; }
    int Bottom() const { return Y + H; }
    PixelRect Moved(int dx, int dy) const { return {X + dx, Y + dy, W, H}; }
    bool Contains(const PixelRect& other) const {
        return other.X >= X && other.Y >= Y && other.Right() <= Right() && other.Bottom() <= Bottom();
    }
    bool Meets(const PixelRect& other) const {
        return !Empty() && !other.Empty() && other.X < Right() && X < other.Right() && other.Y < Bottom() &&
               Y < other.Bottom();
    }
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    static PixelRect Union(const PixelRect& a, const PixelRect& b);
    bool operator==(const PixelRect&) const = default;
};

// How to bring the kept frame up to date with a new list.
struct FramePlan {
    enum class Kind { Nothing, Partial, Whole };
    Kind Draw = Kind::Whole;
    // Partial frames may first move the kept pixels of a region by whole pixels (what moves in
    // from outside the region is not taken: that strip is damage).
    bool Shift = false;
    PixelRect ShiftRegion;
    int ShiftX = 0, ShiftY = 0;
    // Rectangles to redraw from the list, apart from one another.
    std::vector<PixelRect> Damage;
    int64_t DamageArea() const;
};

class DamageTracker {
public:
    struct Quad;
    // Plans the frame of this list against the last one, and keeps this one as the last.
    FramePlan Next(const DrawList& list);
    // The next frame is drawn whole (the kept pixels are lost or not to be trusted).
    void Forget() { m_Valid = false; }
    // The quads of the list last planned, in draw order (batch by batch).
    const std::vector<Quad>& LastQuads() const { return m_Last.Quads; }

    // Above this share of the viewport a frame is drawn whole.
    static constexpr double kWholeFrameShare = 0.6;
    // More edits than this between two lists (another screen) and the frame is drawn whole.
    static constexpr int kMaxEdits = 400;
    // Damage is kept as at most this many rectangles.
    static constexpr size_t kMaxRectangles = 12;

    struct Quad {
        uint64_t Key = 0; // the same for the same picture at another place
        int Batch = 0;
        int FirstVertex = 0;
        PixelRect Bounds;
    };
    struct BatchKey {
        uint64_t TextureId = 0, TextureVersion = 0;
        bool Clipped = false;
        PixelRect Clip;
        // Untextured, or a texture whose pixels all have one colour: whether it is and that
        // colour's alpha.
        bool OneColour = true;
        uint8_t TextureAlpha = 255;
        bool operator==(const BatchKey&) const = default;
    };
    // A frame's quads in draw order, or false when the list is not made of whole quads.
    struct Frame {
        std::vector<DrawVertex> Vertices;
        std::vector<int> Indices;
        std::vector<BatchKey> Batches;
        std::vector<std::pair<int, int>> BatchIndices; // first index and count, batch by batch
        std::vector<Quad> Quads;
        int Width = 0, Height = 0;
        bool Read(const DrawList& list);
        // Whether the list is this frame's list again, byte for byte (the quick answer of a
        // still screen).
        bool Same(const DrawList& list) const;
    };

private:
    Frame m_Last, m_Next;
    bool m_Valid = false;
    std::vector<int> m_Trace;
    std::vector<int> m_Front;
};

// Adds a rectangle to a set of apart rectangles: merged with those it meets (or lies close
// to), and, past `limit` rectangles, with the one that grows least.
void AddDamage(std::vector<PixelRect>& damage, PixelRect rect, size_t limit = DamageTracker::kMaxRectangles);

} // namespace engine

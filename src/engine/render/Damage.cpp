#include "engine/render/Damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    const int x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    const int x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
    return {x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
}

int64_t FramePlan::DamageArea() const {
    int64_t area = 0;
    for (const PixelRect& rect : Damage)
        area += rect.Area();
    return area;
}

void AddDamage(std::vector<PixelRect>& damage, PixelRect rect, size_t limit) {
    if (rect.Empty())
        return;
    // Two rectangles are drawn as one when their union wastes little: fewer passes over the
    // list for about the same pixels.
    auto worthMerging = [](const PixelRect& a, const PixelRect& b) {
        const PixelRect both = PixelRect::Union(a, b);
        return a.Meets(b) || both.Area() <= (a.Area() + b.Area()) * 5 / 4 + 64;
    };
    for (;;) {
        auto near = std::find_if(damage.begin(), damage.end(),
                                 [&](const PixelRect& other) { return worthMerging(rect, other); });
        if (near == damage.end() && damage.size() >= limit)
            near =
                std::min_element(damage.begin(), damage.end(), [&](const PixelRect& a, const PixelRect& b) {
                    return PixelRect::Union(a, rect).Area() - a.Area() <
                           PixelRect::Union(b, rect).Area() - b.Area();
                });
        if (near == damage.end())
            break;
        rect = PixelRect::Union(rect, *near);
        *near = damage.back();
        damage.pop_back();
    }
    damage.push_back(rect);
}

namespace {

uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr float kSamePlace = 1e-3f;

bool SameColour(const DrawVertex& a, const DrawVertex& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

} // namespace

bool DamageTracker::Frame::Same(const DrawList& list) const {
    if (Width != int(std::ceil(list.ViewportWidth)) || Height != int(std::ceil(list.ViewportHeight)) ||
        list.Batches.size() != Batches.size() || list.Indices != Indices ||
        list.Vertices.size() != Vertices.size() ||
        std::memcmp(list.Vertices.data(), Vertices.data(), Vertices.size() * sizeof(DrawVertex)) != 0)
        return false;
    for (size_t b = 0; b < Batches.size(); ++b) {
        const DrawBatch& batch = list.Batches[b];
        const BatchKey& key = Batches[b];
        const uint64_t id = batch.Texture ? batch.Texture->Id() : 0;
        const uint64_t version = batch.Texture ? batch.Texture->Version() : 0;
        const PixelRect clip =
            batch.Clipped ? PixelRect{batch.ClipX, batch.ClipY, batch.ClipW, batch.ClipH} : PixelRect{};
        if (id != key.TextureId || version != key.TextureVersion || batch.Clipped != key.Clipped ||
            !(clip == key.Clip) || BatchIndices[b] != std::pair(batch.FirstIndex, batch.IndexCount))
            return false;
    }
    return true;
}

bool DamageTracker::Frame::Read(const DrawList& list) {
    Vertices = list.Vertices;
    Indices = list.Indices;
    Batches.clear();
    BatchIndices.clear();
    Quads.clear();
    Width = int(std::ceil(list.ViewportWidth));
    Height = int(std::ceil(list.ViewportHeight));
    const PixelRect viewport{0, 0, Width, Height};
    for (const DrawBatch& batch : list.Batches) {
        BatchKey key;
        if (batch.Texture) {
            key.TextureId = batch.Texture->Id();
            key.TextureVersion = batch.Texture->Version();
            const auto colour = batch.Texture->OneColour();
            key.OneColour = colour.has_value();
            key.TextureAlpha = colour ? (*colour)[3] : 0;
        }
        key.Clipped = batch.Clipped;
        if (batch.Clipped)
            key.Clip = {batch.ClipX, batch.ClipY, batch.ClipW, batch.ClipH};
        const int batchIndex = int(Batches.size());
        Batches.push_back(key);
        BatchIndices.emplace_back(batch.FirstIndex, batch.IndexCount);
        if (batch.IndexCount % 6 != 0)
            return false;
        for (int i = 0; i < batch.IndexCount; i += 6) {
            const int* q = list.Indices.data() + batch.FirstIndex + i;
            const int base = q[0];
            if (q[1] != base + 1 || q[2] != base + 2 || q[3] != base || q[4] != base + 2 ||
                q[5] != base + 3 || base < 0 || base + 3 >= int(Vertices.size()))
                return false;
            const DrawVertex* v = Vertices.data() + base;
            float minX = v[0].X, maxX = v[0].X, minY = v[0].Y, maxY = v[0].Y;
            uint64_t hash = Mix(Mix(Mix(key.TextureId, key.TextureVersion),
                                    uint64_t(key.Clip.X) << 32 | uint32_t(key.Clip.Y)),
                                uint64_t(key.Clip.W) << 32 | uint32_t(key.Clip.H));
            for (int k = 0; k < 4; ++k) {
                minX = std::min(minX, v[k].X);
                maxX = std::max(maxX, v[k].X);
                minY = std::min(minY, v[k].Y);
                maxY = std::max(maxY, v[k].Y);
                hash = Mix(hash, uint64_t(v[k].R) | uint64_t(v[k].G) << 8 | uint64_t(v[k].B) << 16 |
                                     uint64_t(v[k].A) << 24 | Bits(v[k].U) << 32);
                hash = Mix(hash, Bits(v[k].V));
                // The shape, not the place: corners relative to the first, in 1/16 pixels.
                hash = Mix(hash, uint64_t(int64_t(std::lround((v[k].X - v[0].X) * 16))) << 32 ^
                                     uint64_t(uint32_t(std::lround((v[k].Y - v[0].Y) * 16))));
            }
            // A pixel of margin: smooth sampling and edges never reach further.
            PixelRect bounds{int(std::floor(minX)) - 1, int(std::floor(minY)) - 1, 0, 0};
            bounds.W = int(std::ceil(maxX)) + 1 - bounds.X;
            bounds.H = int(std::ceil(maxY)) + 1 - bounds.Y;
            bounds = PixelRect::Intersect(bounds, viewport);
            if (key.Clipped)
                bounds = PixelRect::Intersect(bounds, key.Clip);
            Quads.push_back({hash, batchIndex, base, bounds});
        }
    }
    return true;
}

namespace {

using Frame = DamageTracker::Frame;

// The same picture (texture, clip, colours, texture coordinates and shape) at any place.
bool SamePicture(const Frame& a, int i, const Frame& b, int j) {
    const DamageTracker::Quad& qa = a.Quads[size_t(i)];
    const DamageTracker::Quad& qb = b.Quads[size_t(j)];
    if (qa.Key != qb.Key || !(a.Batches[size_t(qa.Batch)] == b.Batches[size_t(qb.Batch)]))
        return false;
    const DrawVertex* va = a.Vertices.data() + qa.FirstVertex;
    const DrawVertex* vb = b.Vertices.data() + qb.FirstVertex;
    const float dx = vb[0].X - va[0].X, dy = vb[0].Y - va[0].Y;
    for (int k = 0; k < 4; ++k)
        if (!SameColour(va[k], vb[k]) || va[k].U != vb[k].U || va[k].V != vb[k].V ||
            std::abs(vb[k].X - va[k].X - dx) > kSamePlace || std::abs(vb[k].Y - va[k].Y - dy) > kSamePlace)
            return false;
    return true;
}

// Matched quads (last, next) in order by a shortest edit script (Myers' greedy algorithm,
// with the furthest reach of every diagonal kept per edit count to walk back), or nothing
// when more than `maxEdits` edits are needed.
template <class Equal>
std::optional<std::vector<std::pair<int, int>>>
MatchInOrder(int n, int m, Equal equal, int maxEdits, std::vector<int>& trace, std::vector<int>& front) {
    std::vector<std::pair<int, int>> matches;
    int start = 0;
    while (start < n && start < m && equal(start, start)) {
        matches.emplace_back(start, start);
        ++start;
    }
    int endA = n, endB = m;
    std::vector<std::pair<int, int>> tail;
    while (endA > start && endB > start && equal(endA - 1, endB - 1)) {
        --endA;
        --endB;
        tail.emplace_back(endA, endB);
    }
    const int a = endA - start, b = endB - start;
    const int limit = std::min(a + b, maxEdits);
    if (a + b > 0) {
        // front[k + offset]: the furthest x reached on diagonal k = x - y.
        const int offset = limit + 1;
        front.assign(size_t(2 * limit + 3), 0);
        trace.clear();
        std::vector<size_t> traceStart;
        int found = -1;
        for (int d = 0; d <= limit && found < 0; ++d) {
            traceStart.push_back(trace.size());
            trace.insert(trace.end(), front.begin() + (offset - d - 1), front.begin() + (offset + d + 2));
            for (int k = -d; k <= d; k += 2) {
                int x = (k == -d || (k != d && front[size_t(offset + k - 1)] < front[size_t(offset + k + 1)]))
                            ? front[size_t(offset + k + 1)]
                            : front[size_t(offset + k - 1)] + 1;
                int y = x - k;
                while (x < a && y < b && equal(start + x, start + y)) {
                    ++x;
                    ++y;
                }
                front[size_t(offset + k)] = x;
                if (x >= a && y >= b) {
                    found = d;
                    break;
                }
            }
        }
        if (found < 0)
            return std::nullopt;
        // Walk back from the end, collecting the diagonal runs (the matches).
        std::vector<std::pair<int, int>> middle;
        int x = a, y = b;
        for (int d = found; d >= 0; --d) {
            const int* saved = trace.data() + traceStart[size_t(d)];
            auto at = [&](int k) { return saved[k + d + 1]; };
            const int k = x - y;
            const int previousK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
            const int previousX = d == 0 ? 0 : at(previousK);
            const int previousY = d == 0 ? 0 : previousX - previousK;
            while (x > previousX && y > previousY) {
                --x;
                --y;
                middle.emplace_back(start + x, start + y);
            }
            x = previousX;
            y = previousY;
        }
        matches.insert(matches.end(), middle.rbegin(), middle.rend());
    }
    matches.insert(matches.end(), tail.rbegin(), tail.rend());
    return matches;
}

struct Moved {
    float DX = 0, DY = 0;
};

bool Whole(float v) {
    return std::abs(v - std::round(v)) <= kSamePlace;
}

// The pixels a quad of one colour (untextured, or a texture of one colour), axis-aligned, surely
// paints: those it covers whole (rasterisers differ on the pixels its edges cut), within its
// clip. Moving the pixels it paints inside that rectangle changes none of them. Empty for any
// other quad.
PixelRect OneColourCover(const Frame& frame, const DamageTracker::Quad& quad) {
    const DamageTracker::BatchKey& batch = frame.Batches[size_t(quad.Batch)];
    if (!batch.OneColour)
        return {};
    const DrawVertex* v = frame.Vertices.data() + quad.FirstVertex;
    for (int k = 1; k < 4; ++k)
        if (!SameColour(v[0], v[k]))
            return {};
    // Corners lower-left, upper-left, upper-right, lower-right (Y down here: lower = larger Y).
    if (v[0].X != v[1].X || v[2].X != v[3].X || v[1].Y != v[2].Y || v[0].Y != v[3].Y)
        return {};
    const int left = int(std::ceil(std::min(v[0].X, v[2].X))),
              right = int(std::floor(std::max(v[0].X, v[2].X)));
    const int top = int(std::ceil(std::min(v[0].Y, v[1].Y))),
              bottom = int(std::floor(std::max(v[0].Y, v[1].Y)));
    const PixelRect cover{left, top, right - left, bottom - top};
    return batch.Clipped ? PixelRect::Intersect(cover, batch.Clip) : cover;
}

// ... and it is opaque: it hides what is under it there.
bool Opaque(const Frame& frame, const DamageTracker::Quad& quad) {
    return frame.Vertices[size_t(quad.FirstVertex)].A == 255 &&
           frame.Batches[size_t(quad.Batch)].TextureAlpha == 255;
}

// A cover that reaches all of the clip rectangle but for a pixel at an edge (a background whose
// edge falls inside a pixel of the clip's edge).
bool AlmostCovers(const PixelRect& cover, const PixelRect& clip) {
    return !cover.Empty() && cover.X <= clip.X + 1 && cover.Y <= clip.Y + 1 &&
           cover.Right() >= clip.Right() - 1 && cover.Bottom() >= clip.Bottom() - 1;
}

} // namespace

FramePlan DamageTracker::Next(const DrawList& list) {
    FramePlan whole;
    if (m_Valid && m_Last.Same(list)) {
        FramePlan nothing;
        nothing.Draw = FramePlan::Kind::Nothing;
        return nothing;
    }
    const bool readable = m_Next.Read(list);
    const bool comparable =
        m_Valid && readable && m_Next.Width == m_Last.Width && m_Next.Height == m_Last.Height;
    std::swap(m_Last, m_Next);
    m_Valid = readable;
    if (!comparable)
        return whole;
    const Frame& last = m_Next; // swapped: m_Next now holds the previous frame
    const Frame& next = m_Last;
    const int n = int(last.Quads.size()), m = int(next.Quads.size());
    auto matched = MatchInOrder(
        n, m, [&](int i, int j) { return SamePicture(last, i, next, j); }, kMaxEdits, m_Trace, m_Front);
    if (!matched)
        return whole;

    std::vector<char> lastMatched(size_t(n), 0), nextMatched(size_t(m), 0);
    std::vector<Moved> moves;
    moves.reserve(matched->size());
    for (auto [i, j] : *matched) {
        lastMatched[size_t(i)] = nextMatched[size_t(j)] = 1;
        const DrawVertex& a = last.Vertices[size_t(last.Quads[size_t(i)].FirstVertex)];
        const DrawVertex& b = next.Vertices[size_t(next.Quads[size_t(j)].FirstVertex)];
        moves.push_back({b.X - a.X, b.Y - a.Y});
    }
    auto still = [](const Moved& move) {
        return std::abs(move.DX) <= kSamePlace && std::abs(move.DY) <= kSamePlace;
    };

    // The scroll candidate: the clip rectangle and whole-pixel offset that the most moved
    // pixels share.
    std::map<std::tuple<int, int, int, int, int, int>, int64_t> groups;
    for (size_t p = 0; p < matched->size(); ++p) {
        const Moved& move = moves[p];
        const Quad& quad = next.Quads[size_t((*matched)[p].second)];
        const BatchKey& batch = next.Batches[size_t(quad.Batch)];
        if (still(move) || !batch.Clipped || !Whole(move.DX) || !Whole(move.DY))
            continue;
        groups[{batch.Clip.X, batch.Clip.Y, batch.Clip.W, batch.Clip.H, int(std::lround(move.DX)),
                int(std::lround(move.DY))}] += std::max<int64_t>(quad.Bounds.Area(), 1);
    }

    // Damage without moving anything: every quad that changed or moved, where it was and is.
    FramePlan plain;
    plain.Draw = FramePlan::Kind::Partial;
    for (int i = 0; i < n; ++i)
        if (!lastMatched[size_t(i)])
            AddDamage(plain.Damage, last.Quads[size_t(i)].Bounds);
    for (int j = 0; j < m; ++j)
        if (!nextMatched[size_t(j)])
            AddDamage(plain.Damage, next.Quads[size_t(j)].Bounds);
    for (size_t p = 0; p < matched->size(); ++p)
        if (!still(moves[p])) {
            AddDamage(plain.Damage, last.Quads[size_t((*matched)[p].first)].Bounds);
            AddDamage(plain.Damage, next.Quads[size_t((*matched)[p].second)].Bounds);
        }
    FramePlan best = std::move(plain);

    if (!groups.empty()) {
        auto largest = std::max_element(groups.begin(), groups.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
        const auto [cx, cy, cw, ch, shiftX, shiftY] = largest->first;
        const PixelRect clip{cx, cy, cw, ch};
        // (Plain copies: lambdas below use them, and not every compiler lets a lambda take a
        // structured binding.)
        const auto dx = shiftX, dy = shiftY;
        auto inGroup = [&](size_t p) {
            const Moved& move = moves[p];
            const BatchKey& batch = next.Batches[size_t(next.Quads[size_t((*matched)[p].second)].Batch)];
            return !still(move) && batch.Clipped && batch.Clip == clip && Whole(move.DX) && Whole(move.DY) &&
                   std::lround(move.DX) == dx && std::lround(move.DY) == dy;
        };
        size_t firstInGroup = matched->size(), lastInGroup = 0;
        for (size_t p = 0; p < matched->size(); ++p)
            if (inGroup(p)) {
                firstInGroup = std::min(firstInGroup, p);
                lastInGroup = p;
            }
        // The region whose pixels move: the clip, less the pixels at its edges that a
        // one-coloured cover below or above the list may or may not paint (drawn again).
        auto beforeOrAfterList = [&](size_t p) { return p < firstInGroup || p > lastInGroup; };
        PixelRect region = clip;
        for (size_t p = 0; p < matched->size(); ++p) {
            const PixelRect cover = OneColourCover(next, next.Quads[size_t((*matched)[p].second)]);
            if (still(moves[p]) && beforeOrAfterList(p) && AlmostCovers(cover, clip))
                region = PixelRect::Intersect(region, cover);
        }
        FramePlan shifted;
        shifted.Draw = FramePlan::Kind::Partial;
        shifted.Shift = true;
        shifted.ShiftRegion = region;
        shifted.ShiftX = dx;
        shifted.ShiftY = dy;
        AddDamage(shifted.Damage, {clip.X, clip.Y, clip.W, region.Y - clip.Y});
        AddDamage(shifted.Damage, {clip.X, region.Bottom(), clip.W, clip.Bottom() - region.Bottom()});
        AddDamage(shifted.Damage, {clip.X, region.Y, region.X - clip.X, region.H});
        AddDamage(shifted.Damage, {region.Right(), region.Y, clip.Right() - region.Right(), region.H});
        // A quad of the last frame that did not move with the list: where it was, and where
        // the move carries its pixels inside the region.
        auto lastGone = [&](const Quad& quad) {
            if (!region.Contains(quad.Bounds))
                AddDamage(shifted.Damage, quad.Bounds);
            AddDamage(shifted.Damage, PixelRect::Intersect(quad.Bounds.Moved(dx, dy), region));
        };
        for (int i = 0; i < n; ++i)
            if (!lastMatched[size_t(i)])
                lastGone(last.Quads[size_t(i)]);
        for (int j = 0; j < m; ++j)
            if (!nextMatched[size_t(j)])
                AddDamage(shifted.Damage, next.Quads[size_t(j)].Bounds);
        // Still quads under an opaque one-coloured cover of the region (a screen's background
        // over the screen below) show nothing there.
        size_t hiddenBefore = 0;
        for (size_t p = 0; p < firstInGroup; ++p) {
            const Quad& quad = next.Quads[size_t((*matched)[p].second)];
            if (still(moves[p]) && Opaque(next, quad) && OneColourCover(next, quad).Contains(region))
                hiddenBefore = p;
        }
        for (size_t p = 0; p < matched->size(); ++p) {
            if (inGroup(p) || (p < hiddenBefore && still(moves[p])))
                continue;
            const Quad& was = last.Quads[size_t((*matched)[p].first)];
            const Quad& is = next.Quads[size_t((*matched)[p].second)];
            if (!still(moves[p])) {
                lastGone(was);
                AddDamage(shifted.Damage, is.Bounds);
                continue;
            }
            if (!is.Bounds.Meets(region))
                continue;
            // One colour over the whole region, below or above all the list's quads: the same
            // colour wherever the move puts it.
            if (beforeOrAfterList(p) && OneColourCover(next, is).Contains(region))
                continue;
            AddDamage(shifted.Damage, PixelRect::Intersect(is.Bounds, region));
            AddDamage(shifted.Damage, PixelRect::Intersect(is.Bounds.Moved(dx, dy), region));
        }
        // The strip the move exposes: what lies at the region's edge with nothing coming in.
        if (dy > 0)
            AddDamage(shifted.Damage, PixelRect::Intersect({region.X, region.Y, region.W, dy}, region));
        else if (dy < 0)
            AddDamage(shifted.Damage,
                      PixelRect::Intersect({region.X, region.Bottom() + dy, region.W, -dy}, region));
        if (dx > 0)
            AddDamage(shifted.Damage, PixelRect::Intersect({region.X, region.Y, dx, region.H}, region));
        else if (dx < 0)
            AddDamage(shifted.Damage,
                      PixelRect::Intersect({region.Right() + dx, region.Y, -dx, region.H}, region));
        // Moving the region's pixels costs about a third of drawing them through the layers.
        if (shifted.DamageArea() + region.Area() / 3 < best.DamageArea())
            best = std::move(shifted);
    }

    if (best.Damage.empty() && !best.Shift) {
        FramePlan nothing;
        nothing.Draw = FramePlan::Kind::Nothing;
        return nothing;
    }
    if (double(best.DamageArea()) > kWholeFrameShare * double(next.Width) * double(next.Height))
        return whole;
    return best;
}

} // namespace engine

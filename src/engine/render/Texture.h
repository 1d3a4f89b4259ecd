// A texture's pixels kept in memory (RGBA, 8 bits a channel, straight alpha) with a version
// number; the renderer uploads a GPU copy when the version changes. Keeping the pixels lets
// the tree, layout and the glyph atlas work without a renderer (headless tests), and lets a
// glyph atlas be updated in place: write pixels, then MarkDirty(). A picture's texture can be
// deferred: its pixels are decoded when first asked for, and dropped again once the renderer
// holds its own copy (decoded anew if ever needed again).
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace engine {

class Texture {
public:
    // A transparent texture.
    static std::shared_ptr<Texture> Create(int width, int height);
    // Takes the surface (any format; converted to RGBA). Null if the surface is null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A texture of this size whose pixels `decode` makes on first use (any format; one of
    // another size, or none, leaves the texture transparent).
    using Decoder = std::function<SDL_Surface*()>;
    static std::shared_ptr<Texture> Deferred(int width, int height, Decoder decode);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Row-major RGBA bytes, Pitch() bytes per row (decoded first if deferred).
    uint8_t* Pixels();
    const uint8_t* Pixels() const;
    int Pitch() const;
    SDL_Surface* Surface() const;
    // Whether the pixels are in memory now.
    bool HasPixels() const { return m_Surface != nullptr; }
    // Frees the pixels of a deferred texture (the renderer has uploaded them); others keep theirs.
    void ReleasePixels();
    // Decodes the deferred textures among these that have no pixels, side by side on a few
    // threads (a screen's pictures shown for the first time, all at once).
    static void DecodeTogether(const std::vector<Texture*>& textures);

    // The colour (RGBA) of every pixel when they all have the same one. Worked out from the
    // pixels of this version while they are in memory, and remembered after they are freed;
    // unknown (none) for a version whose pixels were never looked at.
    std::optional<std::array<uint8_t, 4>> OneColour() const;

    // Whether every pixel is known to be opaque, without looking at them: a picture whose file
    // has no alpha (MarkOpaque), or one of a single opaque colour.
    bool KnownOpaque() const;
    void MarkOpaque() { m_Opaque = true; }

    // Call after changing pixels so the next frame uploads them.
    void MarkDirty() { ++m_Version; }
    uint64_t Version() const { return m_Version; }
    uint64_t Id() const { return m_Id; }
    // Linear filtering (pictures) or nearest (pixel-exact atlases).
    bool Smooth = true;

private:
    Texture(SDL_Surface* surface, int width, int height);
    void EnsurePixels() const;
    mutable SDL_Surface* m_Surface;
    Decoder m_Decode;
    int m_Width, m_Height;
    uint64_t m_Version = 1;
    uint64_t m_Id;
    mutable bool m_Opaque = false;
    mutable uint64_t m_OneColourVersion = 0;
    mutable std::optional<std::array<uint8_t, 4>> m_OneColour;
};

using TextureRef = std::shared_ptr<Texture>;

} // namespace engine

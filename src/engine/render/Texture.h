// A texture's pixels kept in memory (RGBA, 8 bits a channel, straight alpha) with a version
// number; the renderer uploads a GPU copy when the version changes. Keeping the pixels lets
// the tree, layout and the glyph atlas work without a renderer (headless tests), and lets a
// glyph atlas be updated in place: write pixels, then MarkDirty().
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace engine {

class Texture {
public:
    // A transparent texture.
    static std::shared_ptr<Texture> Create(int width, int height);
    // Takes the surface (any format; converted to RGBA). Null if the surface is null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Row-major RGBA bytes, Pitch() bytes per row.
    uint8_t* Pixels();
    const uint8_t* Pixels() const;
    int Pitch() const;
    SDL_Surface* Surface() const { return m_Surface; }

    // Call after changing pixels so the next frame uploads them.
    void MarkDirty() { ++m_Version; }
    uint64_t Version() const { return m_Version; }
    uint64_t Id() const { return m_Id; }
    // Linear filtering (pictures) or nearest (pixel-exact atlases).
    bool Smooth = true;

private:
    explicit Texture(SDL_Surface* surface);
    SDL_Surface* m_Surface;
    int m_Width, m_Height;
    uint64_t m_Version = 1;
    uint64_t m_Id;
};

using TextureRef = std::shared_ptr<Texture>;

} // namespace engine

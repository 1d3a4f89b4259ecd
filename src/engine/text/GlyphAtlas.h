// A glyph atlas for one face at one pixel size: glyphs are rasterised by FreeType on first use
// into CPU-side 8-bit coverage pages (shelf packing); the renderer uploads a page again when
// its Version changes. Depends on FreeType and the engine's CPU-side textures.
#pragma once

#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace engine {

struct AtlasGlyph {
    int Page = 0;
    // Pixel rectangle in the page (top-left origin, rows go down).
    int X = 0, Y = 0, Width = 0, Height = 0;
    // Offset of the bitmap's top-left from the pen position, in pixels (Y up).
    int Left = 0, Top = 0;
};

struct AtlasPage {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height coverage values
    uint32_t Version = 0;
    // Pixels changed since the texture copy was last brought up to date.
    int DirtyX0 = 0, DirtyY0 = 0, DirtyX1 = 0, DirtyY1 = 0;
};

class GlyphAtlas {
public:
    GlyphAtlas(FT_FaceRec_* face, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int PixelSize() const { return m_PixelSize; }
    // The glyph's place in the atlas, rasterising it if needed.
    const AtlasGlyph& Get(uint32_t glyph);
    const std::vector<AtlasPage>& Pages() const { return m_Pages; }
    // The page as a drawable texture (white, with the coverage as alpha), updated in place
    // with the glyphs added since the last call.
    const TextureRef& PageTexture(int page);
    size_t Bytes() const;
    size_t GlyphCount() const { return m_Glyphs.size(); }

    static constexpr int kMaxPageSize = 2048;

private:
    bool Place(int width, int height, int& x, int& y);
    void Grow();

    struct Shelf {
        int Y = 0, Height = 0, NextX = 0;
    };
    FT_FaceRec_* m_Face;
    FT_SizeRec_* m_Size = nullptr;
    int m_PixelSize;
    std::vector<AtlasPage> m_Pages;
    std::vector<TextureRef> m_Textures;
    std::vector<Shelf> m_Shelves; // of the last page
    std::unordered_map<uint32_t, AtlasGlyph> m_Glyphs;
};

} // namespace engine

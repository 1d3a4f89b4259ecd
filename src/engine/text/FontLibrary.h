// The label font: Noto Sans CJK TC, regular and bold, found through fontconfig and opened once
// for the whole process. Each face is read by HarfBuzz (shaping, glyph extents, in font units
// so one shaping serves every size) and by FreeType (rasterising into the per-size atlases).
#pragma once

#include "engine/core/Result.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;
struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

// A glyph's ink box in em units, relative to its pen position on the baseline (Y up).
struct GlyphBox {
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool Empty() const { return MaxX <= MinX || MaxY <= MinY; }
};

class FontFace {
public:
    FontFace(FT_LibraryRec_* library, const std::string& file, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool IsValid() const { return m_Hb && m_Ft; }
    const std::string& File() const { return m_File; }
    int Index() const { return m_Index; }
    hb_font_t* Hb() const { return m_Hb; }
    FT_FaceRec_* Ft() const { return m_Ft; }
    float UnitsPerEm() const { return m_UnitsPerEm; }
    // Line metrics in em units (descender negative).
    float Ascender() const { return m_Ascender; }
    float Descender() const { return m_Descender; }
    // The ideographic em box, where a full-width character sits (bottom negative).
    float EmBoxBottom() const { return m_EmBoxBottom; }
    float EmBoxTop() const { return m_EmBoxBottom + 1; }

    const GlyphBox& Box(uint32_t glyph);
    // The atlas of this face at one pixel size, created on first use.
    GlyphAtlas& Atlas(int pixelSize);
    size_t AtlasBytes() const;
    size_t AtlasCount() const { return m_Atlases.size(); }

private:
    std::string m_File;
    int m_Index = 0;
    hb_font_t* m_Hb = nullptr;
    FT_FaceRec_* m_Ft = nullptr;
    float m_UnitsPerEm = 1000;
    float m_Ascender = 0.88f, m_Descender = -0.12f, m_EmBoxBottom = -0.12f;
    std::vector<GlyphBox> m_Boxes;
    std::vector<bool> m_BoxKnown;
    std::map<int, std::unique_ptr<GlyphAtlas>> m_Atlases;
};

class FontLibrary {
public:
    // Opens the two faces, or says why it cannot.
    static Result<std::unique_ptr<FontLibrary>> Open();
    // Opens the two faces from files in `folder`: NotoSansCJKtc-Regular.otf and -Bold.otf (a
    // subset made by tools/web/subset_font.py), else Debian's NotoSansCJK-Regular.ttc and
    // -Bold.ttc. What a build with its own fonts uses in place of fontconfig.
    static Result<std::unique_ptr<FontLibrary>> OpenFolder(const std::filesystem::path& folder);

    ~FontLibrary();
    FontFace& Face(FontStyle style) { return *m_Faces[static_cast<int>(style)]; }
    // Bytes held by the glyph bitmaps of every atlas.
    size_t AtlasBytes() const;

private:
    FontLibrary() = default;
    FT_LibraryRec_* m_Ft = nullptr;
    std::unique_ptr<FontFace> m_Faces[2];
};

} // namespace engine

// Shelf packing: glyphs of similar height share a row; a page doubles (keeping every placed
// glyph where it is) until it reaches the largest size, then a new page starts.
#include "engine/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Doubling from this power of two lands exactly on kMaxPageSize: 256, 512, 1024, 2048.
constexpr int kFirstPageSize = 256;
constexpr int kPadding = 1; // keeps bilinear sampling from bleeding into a neighbour

// Grows the dirty rectangle to cover a half-open one. An empty rectangle is replaced rather than
// merged, since its zero corner would drag the result to the origin: adding 40,10 to 52,24 would
// give 0,0 to 52,24.
void MarkDirty(AtlasPage& page, int x0, int y0, int x1, int y1) {
    if (page.DirtyX1 <= page.DirtyX0 || page.DirtyY1 <= page.DirtyY0) {
        page.DirtyX0 = x0, page.DirtyY0 = y0, page.DirtyX1 = x1, page.DirtyY1 = y1;
        return;
    }
    page.DirtyX0 = std::min(page.DirtyX0, x0), page.DirtyY0 = std::min(page.DirtyY0, y0);
    page.DirtyX1 = std::max(page.DirtyX1, x1), page.DirtyY1 = std::max(page.DirtyY1, y1);
}
} // namespace

const TextureRef& GlyphAtlas::PageTexture(int index) {
    static const TextureRef kNone;
    if (index < 0 || index >= static_cast<int>(m_Pages.size()))
        return kNone;
    // New pages get empty references here, which the check below fills. The resize can move the
    // stored references, so one returned earlier must not be kept across calls.
    m_Textures.resize(m_Pages.size());
    AtlasPage& page = m_Pages[static_cast<size_t>(index)];
    TextureRef& texture = m_Textures[static_cast<size_t>(index)];
    // Grow changes a page's size, and the replacement texture holds none of the earlier glyphs, so
    // the whole page is marked for copying.
    if (!texture || texture->Width() != page.Width || texture->Height() != page.Height) {
        texture = Texture::Create(page.Width, page.Height);
        if (!texture)
            return kNone;
        MarkDirty(page, 0, 0, page.Width, page.Height);
    }
    if (page.DirtyX1 > page.DirtyX0 && page.DirtyY1 > page.DirtyY0) {
        uint8_t* pixels = texture->Pixels();
        const int pitch = texture->Pitch();
        for (int y = page.DirtyY0; y < page.DirtyY1; ++y) {
            // The page has one byte per pixel and the texture four, with its own row pitch. With
            // Width 256, the pixel at 40,10 is read at 2600 and written at 10 * pitch + 160.
            uint8_t* out =
                pixels + static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(page.DirtyX0) * 4;
            const uint8_t* in = &page.Pixels[static_cast<size_t>(y * page.Width + page.DirtyX0)];
            for (int x = page.DirtyX0; x < page.DirtyX1; ++x, out += 4, ++in) {
                out[0] = out[1] = out[2] = 255;
                out[3] = *in;
            }
        }
        texture->MarkDirty();
        page.DirtyX0 = page.DirtyY0 = page.DirtyX1 = page.DirtyY1 = 0;
    }
    return texture;
}

GlyphAtlas::GlyphAtlas(FT_FaceRec_* face, int pixelSize) : m_Face(face), m_PixelSize(std::max(1, pixelSize)) {
    // The atlas has its own size object because the face can be shared. If creating it fails,
    // m_Size stays null and Get records empty glyphs.
    if (FT_New_Size(m_Face, &m_Size) == 0) {
        FT_Activate_Size(m_Size);
        FT_Set_Pixel_Sizes(m_Face, 0, static_cast<FT_UInt>(m_PixelSize));
    }
    m_Pages.push_back(
        {kFirstPageSize, kFirstPageSize, std::vector<uint8_t>(kFirstPageSize * kFirstPageSize), 1});
}

GlyphAtlas::~GlyphAtlas() {
    // FreeType frees a face's sizes together with the face, so the atlas must be destroyed before
    // its face.
    if (m_Size)
        FT_Done_Size(m_Size);
}

size_t GlyphAtlas::Bytes() const {
    size_t total = 0;
    for (const AtlasPage& page : m_Pages)
        total += page.Pixels.size();
    for (const TextureRef& texture : m_Textures)
        if (texture)
            total += static_cast<size_t>(texture->Pitch()) * static_cast<size_t>(texture->Height());
    return total;
}

// Blank glyphs and failed loads are stored too, with zero width and height, so they are not tried
// again. References into the map stay valid as it grows.
const AtlasGlyph& GlyphAtlas::Get(uint32_t glyph) {
    if (auto found = m_Glyphs.find(glyph); found != m_Glyphs.end())
        return found->second;
    AtlasGlyph entry;
    // The active size is a property of the face, so it is set again before each load.
    if (m_Size && FT_Activate_Size(m_Size) == 0 &&
        FT_Load_Glyph(m_Face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_Bitmap& bitmap = m_Face->glyph->bitmap;
        entry.Width = static_cast<int>(bitmap.width);
        entry.Height = static_cast<int>(bitmap.rows);
        entry.Left = m_Face->glyph->bitmap_left;
        entry.Top = m_Face->glyph->bitmap_top;
        if (entry.Width > 0 && entry.Height > 0 && Place(entry.Width, entry.Height, entry.X, entry.Y)) {
            entry.Page = static_cast<int>(m_Pages.size()) - 1;
            // Taken only after Place, which may have added a page and moved the others.
            AtlasPage& page = m_Pages.back();
            for (int row = 0; row < entry.Height; ++row)
                std::memcpy(&page.Pixels[static_cast<size_t>((entry.Y + row) * page.Width + entry.X)],
                            bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch,
                            static_cast<size_t>(entry.Width));
            ++page.Version;
            MarkDirty(page, entry.X, entry.Y, entry.X + entry.Width, entry.Y + entry.Height);
        } else {
            entry.Width = entry.Height = 0;
        }
    }
    return m_Glyphs.emplace(glyph, entry).first->second;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    // Without this refusal a glyph too large for an empty page of the largest size would keep the
    // loop growing forever. The largest side accepted is 2047.
    if (width + kPadding > kMaxPageSize || height + kPadding > kMaxPageSize)
        return false;
    for (;;) {
        AtlasPage& page = m_Pages.back();
        // The lowest shelf that is tall enough (but not wastefully so) and has room.
        for (Shelf& shelf : m_Shelves) {
            // A glyph must fill three quarters of the shelf: a shelf of height 24 takes 20 (80 >=
            // 72) but not 17 (68 < 72).
            if (height <= shelf.Height && height * 4 >= shelf.Height * 3 &&
                shelf.NextX + width + kPadding <= page.Width) {
                x = shelf.NextX;
                y = shelf.Y;
                shelf.NextX += width + kPadding;
                return true;
            }
        }
        int top = m_Shelves.empty() ? 0 : m_Shelves.back().Y + m_Shelves.back().Height + kPadding;
        if (top + height + kPadding <= page.Height && width + kPadding <= page.Width) {
            m_Shelves.push_back({top, height, width + kPadding});
            x = 0;
            y = top;
            return true;
        }
        // A doubled page gives the existing shelves more width or leaves space below them; a new
        // page starts without shelves. Either way the search is repeated.
        Grow();
    }
}

void GlyphAtlas::Grow() {
    AtlasPage& page = m_Pages.back();
    if (page.Width >= kMaxPageSize && page.Height >= kMaxPageSize) {
        m_Pages.push_back(
            {kFirstPageSize, kFirstPageSize, std::vector<uint8_t>(kFirstPageSize * kFirstPageSize), 1});
        // Shelves describe the last page only, so the full page takes no more glyphs.
        m_Shelves.clear();
        return;
    }
    // Widen first, then heighten, so pages stay close to square.
    int width = page.Width <= page.Height ? page.Width * 2 : page.Width;
    int height = page.Width <= page.Height ? page.Height : page.Height * 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The row stride changes with the width, so each row moves: going from 256 to 512 wide, row 3
    // moves from offset 768 to 1536. Glyph coordinates stay valid.
    for (int row = 0; row < page.Height; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row * width)],
                    &page.Pixels[static_cast<size_t>(row * page.Width)], static_cast<size_t>(page.Width));
    page.Pixels = std::move(pixels);
    page.Width = width;
    page.Height = height;
    ++page.Version;
}

} // namespace engine

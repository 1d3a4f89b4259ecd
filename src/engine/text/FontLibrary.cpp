// Font discovery and the two faces. fontconfig is asked for the family by name and the answer
// is checked, since fontconfig substitutes some other font rather than fail. A build that carries
// its own fonts (PHONETALE_FONT_DIR, the web build) opens them from that folder instead.
#include "engine/text/FontLibrary.h"

#ifndef PHONETALE_FONT_DIR
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include "engine/core/Log.h"

#include <cmath>
#include <hb-ot.h>
#include <hb.h>
#include <string_view>

namespace engine {

namespace {

// Compared exactly with FreeType's family name in FaceIndexIn, as well as being the name
// fontconfig is asked for.
constexpr const char* kFamily = "Noto Sans CJK TC";

// Index is the face's position within a collection file, and 0 for a file with a single font.
struct FoundFont {
    std::string File;
    int Index = 0;
};

#ifndef PHONETALE_FONT_DIR
bool FindFont(bool bold, FoundFont& found) {
    // A configuration of our own, released after the lookup: the fonts are opened by file.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_FAMILY, nullptr);
    // FcFontList returns just the installed fonts that fit the pattern, where FcFontMatch would
    // offer the nearest one. A missing family therefore shows as no usable entry, and the function
    // returns false.
    FcFontSet* set = FcFontList(config, pattern, objects);
    bool ok = false;
    if (set) {
        int want = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
        for (int i = 0; i < set->nfont && !ok; ++i) {
            FcChar8* file = nullptr;
            int index = 0, weight = 0;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) == FcResultMatch &&
                FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight) == FcResultMatch &&
                weight == want) {
                // `file` points into memory owned by the set, so it is copied into a string before
                // the set is destroyed below.
                found = {reinterpret_cast<const char*>(file), index};
                ok = true;
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return ok;
}
#endif

// The face of `file` whose family is kFamily in the wanted weight (a collection holds several
// regions' faces), or -1.
int FaceIndexIn(FT_Library library, const std::filesystem::path& file, bool bold) {
    FT_Face face = nullptr;
    // A face index of -1 makes FreeType only examine the file and report how many faces it holds.
    // A file that is missing or unreadable ends here with -1, which lets OpenFolder try the next
    // name.
    if (FT_New_Face(library, file.c_str(), -1, &face) != 0)
        return -1;
    const FT_Long count = face->num_faces;
    FT_Done_Face(face);
    for (FT_Long i = 0; i < count; ++i) {
        if (FT_New_Face(library, file.c_str(), i, &face) != 0)
            continue;
        // The bold flag must equal the request in both directions, so a bold face is not taken for
        // the regular one. If the fourth face of a collection is the first to match, the result is
        // 3.
        const bool match = face->family_name && std::string_view(face->family_name) == kFamily &&
                           bool(face->style_flags & FT_STYLE_FLAG_BOLD) == bold;
        FT_Done_Face(face);
        if (match)
            return int(i);
    }
    return -1;
}

} // namespace

// A failed open does not throw: it leaves m_Hb or m_Ft null, and callers must check IsValid before
// using the face.
FontFace::FontFace(FT_LibraryRec_* library, const std::string& file, int index)
    : m_File(file), m_Index(index) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob)
        return;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
    // so each can be released here once the next one is made.
    hb_blob_destroy(blob);
    m_UnitsPerEm = static_cast<float>(hb_face_get_upem(face));
    m_Hb = hb_font_create(face);
    hb_face_destroy(face);
    hb_font_extents_t extents{};
    // A new HarfBuzz font is scaled to its units per em, so dividing by that gives em units: 880
    // of 1000 becomes 0.88. Without these metrics the defaults from the header stay.
    if (hb_font_get_h_extents(m_Hb, &extents)) {
        m_Ascender = static_cast<float>(extents.ascender) / m_UnitsPerEm;
        m_Descender = static_cast<float>(extents.descender) / m_UnitsPerEm;
    }
    hb_position_t bottom = 0;
    // Fails when the font does not state this baseline, and then the default of -0.12 stays.
    if (hb_ot_layout_get_baseline(m_Hb, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT, HB_DIRECTION_LTR,
                                  HB_SCRIPT_HAN, HB_TAG_NONE, &bottom))
        m_EmBoxBottom = static_cast<float>(bottom) / m_UnitsPerEm;
    FT_Face ft = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &ft) == 0)
        m_Ft = ft;
    unsigned glyphs = hb_face_get_glyph_count(hb_font_get_face(m_Hb));
    // Sized once for every glyph and never again, so the references that Box returns stay good for
    // the life of the face.
    m_Boxes.resize(glyphs);
    m_BoxKnown.resize(glyphs);
}

FontFace::~FontFace() {
    // The atlases were given m_Ft, so they go before it is closed. Left to the normal member
    // destruction, they would outlive the FreeType face.
    m_Atlases.clear();
    if (m_Ft)
        FT_Done_Face(m_Ft);
    if (m_Hb)
        hb_font_destroy(m_Hb);
}

// Measures a glyph on its first request and serves it from the cache afterwards. A glyph number
// beyond the font gives a shared empty box.
const GlyphBox& FontFace::Box(uint32_t glyph) {
    static const GlyphBox kNone;
    if (glyph >= m_Boxes.size())
        return kNone;
    if (!m_BoxKnown[glyph]) {
        hb_glyph_extents_t e{};
        GlyphBox box;
        // A glyph without ink, such as a space, keeps the empty box.
        if (hb_font_get_glyph_extents(m_Hb, glyph, &e) && e.width != 0 && e.height != 0) {
            // HarfBuzz gives the top-left corner and a downward (negative) height.
            box.MinX = static_cast<float>(e.x_bearing) / m_UnitsPerEm;
            box.MaxX = static_cast<float>(e.x_bearing + e.width) / m_UnitsPerEm;
            box.MaxY = static_cast<float>(e.y_bearing) / m_UnitsPerEm;
            // The height is negative, so adding it moves down: a bearing of 800 and a height of
            // -900 at 1000 units per em give MaxY 0.8 and MinY -0.1.
            box.MinY = static_cast<float>(e.y_bearing + e.height) / m_UnitsPerEm;
        }
        m_Boxes[glyph] = box;
        // Kept apart from the box, since an empty box is also a valid answer and would otherwise
        // be measured on every call.
        m_BoxKnown[glyph] = true;
    }
    return m_Boxes[glyph];
}

GlyphAtlas& FontFace::Atlas(int pixelSize) {
    // Looking up a new size inserts an empty slot, which is filled just below. Map entries do not
    // move, so a returned atlas stays in place when other sizes are added.
    auto& slot = m_Atlases[pixelSize];
    if (!slot)
        slot = std::make_unique<GlyphAtlas>(m_Ft, pixelSize);
    return *slot;
}

size_t FontFace::AtlasBytes() const {
    size_t total = 0;
    for (const auto& [size, atlas] : m_Atlases)
        total += atlas->Bytes();
    return total;
}

Result<std::unique_ptr<FontLibrary>> FontLibrary::OpenFolder(const std::filesystem::path& folder) {
    // The constructor is private, so make_unique cannot be used. An early return below destroys
    // the half-built library, and its destructor frees what was opened so far.
    std::unique_ptr<FontLibrary> library(new FontLibrary());
    if (FT_Init_FreeType(&library->m_Ft) != 0)
        return Fail("cannot start FreeType");
    // The subset made for the build, else the collections as Debian ships them.
    const char* const kFiles[2][2] = {{"NotoSansCJKtc-Regular.otf", "NotoSansCJK-Regular.ttc"},
                                      {"NotoSansCJKtc-Bold.otf", "NotoSansCJK-Bold.ttc"}};
    for (int style = 0; style < 2; ++style) {
        int index = -1;
        std::filesystem::path file;
        for (const char* name : kFiles[style]) {
            file = folder / name;
            // The break leaves `file` at the name that matched, which is the one opened below.
            if ((index = FaceIndexIn(library->m_Ft, file, style == 1)) >= 0)
                break;
        }
        if (index < 0)
            return Fail(std::string("font \"") + kFamily + "\" (" + (style == 0 ? "regular" : "bold") +
                        ") not found in " + folder.string() + " (" + kFiles[style][0] + " or " +
                        kFiles[style][1] + ")");
        // Face() uses the FontStyle value as an index into this array, so the order of regular and
        // bold here must agree with that enumeration.
        library->m_Faces[style] = std::make_unique<FontFace>(library->m_Ft, file.string(), index);
        if (!library->m_Faces[style]->IsValid())
            return Fail("cannot open font " + file.string() + " face " + std::to_string(index));
    }
    return library;
}

Result<std::unique_ptr<FontLibrary>> FontLibrary::Open() {
#ifdef PHONETALE_FONT_DIR
    return OpenFolder(PHONETALE_FONT_DIR);
#else
    std::unique_ptr<FontLibrary> library(new FontLibrary());
    if (FT_Init_FreeType(&library->m_Ft) != 0)
        return Fail("cannot start FreeType");
    // Both styles are required: if either is missing or cannot be opened, the whole call fails.
    for (int style = 0; style < 2; ++style) {
        FoundFont found;
        const char* name = style == 0 ? "regular" : "bold";
        if (!FindFont(style == 1, found)) {
            return Fail(std::string("font \"") + kFamily + "\" (" + name +
                        ") not found through fontconfig; install Debian's fonts-noto-cjk");
        }
        library->m_Faces[style] = std::make_unique<FontFace>(library->m_Ft, found.File, found.Index);
        if (!library->m_Faces[style]->IsValid())
            return Fail("cannot open font " + found.File + " face " + std::to_string(found.Index));
    }
    return library;
#endif
}

FontLibrary::~FontLibrary() {
    // FT_Done_FreeType also destroys the faces still open in the library, so both must be closed
    // first. The automatic destruction of m_Faces would come after this body, too late.
    m_Faces[0].reset();
    m_Faces[1].reset();
    if (m_Ft)
        FT_Done_FreeType(m_Ft);
}

size_t FontLibrary::AtlasBytes() const {
    return (m_Faces[0] ? m_Faces[0]->AtlasBytes() : 0) + (m_Faces[1] ? m_Faces[1]->AtlasBytes() : 0);
}

} // namespace engine

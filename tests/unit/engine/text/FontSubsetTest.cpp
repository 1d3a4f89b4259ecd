// The fonts a build carries with it: tools/web/subset_font.py cuts Noto Sans CJK TC down to the
// content's characters, and FontLibrary::OpenFolder opens the result. The subset must draw and
// shape every kept character exactly as the system's font does.
#include "engine/text/FontLibrary.h"

#include <cstdlib>
#include <fstream>
#include <ft2build.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include <filesystem>
#include <hb.h>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A Python that has fontTools, or empty.
std::string FontToolsPython() {
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string probe = std::string(python) + " -c 'import fontTools' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0)
            return python;
    }
    return {};
}

struct Shaped {
    std::vector<int> Advances, OffsetsX, OffsetsY;
    bool operator==(const Shaped&) const = default;
};

Shaped Shape(FontFace& face, const std::string& text, hb_script_t script, const char* language) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
    hb_shape(face.Hb(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    Shaped shaped;
    for (unsigned i = 0; i < count; ++i) {
        shaped.Advances.push_back(positions[i].x_advance);
        shaped.OffsetsX.push_back(positions[i].x_offset);
        shaped.OffsetsY.push_back(positions[i].y_offset);
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

// The character's bitmap at 32 pixels as FreeType renders it (size, bearing and coverage).
std::vector<int> Bitmap(FontFace& face, char32_t code) {
    FT_Face ft = face.Ft();
    FT_Set_Pixel_Sizes(ft, 0, 32);
    if (FT_Load_Char(ft, code, FT_LOAD_RENDER) != 0)
        return {-1};
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    std::vector<int> out{int(bitmap.width), int(bitmap.rows), ft->glyph->bitmap_left, ft->glyph->bitmap_top,
                         int(ft->glyph->advance.x)};
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned x = 0; x < bitmap.width; ++x)
            out.push_back(bitmap.buffer[row * bitmap.pitch + x]);
    return out;
}

bool HasGlyph(FontFace& face, char32_t code) {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(face.Hb(), code, &glyph);
}

TEST(FontSubsetTest, TheSubsetDrawsAndShapesTheContentAsTheSystemFont) {
    const std::string python = FontToolsPython();
    if (python.empty())
        GTEST_SKIP() << "fontTools is not installed (python3-fonttools): the font subset is not checked";
    const fs::path root = fs::temp_directory_path() / ("phonetale-subset-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "CSV");
    // A line of the content: ideographs, full-width and proportional punctuation, Latin, the
    // em quad that emoji pictures sit on.
    const std::string line = "你好，世界！「名字」…Phonetale 1.0 \u2001：（測試）";
    std::ofstream(root / "content" / "CSV" / "Texts.csv") << "Id,Text\n1," << line << "\n";
    const std::string command = python + " " +
                                PHONETALE_FIXTURES "/../../tools/web/subset_font.py --content " +
                                (root / "content").string() + " --no-name-characters --out " +
                                (root / "fonts").string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto subset = FontLibrary::OpenFolder(root / "fonts");
    ASSERT_TRUE(subset) << subset.Error();
    auto system = FontLibrary::Open();
    ASSERT_TRUE(system) << system.Error();
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        FontFace& cut = (*subset)->Face(style);
        FontFace& full = (*system)->Face(style);
        EXPECT_EQ(cut.Index(), 0);
        EXPECT_NE(cut.File().find("NotoSansCJKtc-"), std::string::npos);
        EXPECT_FLOAT_EQ(cut.Ascender(), full.Ascender());
        EXPECT_FLOAT_EQ(cut.EmBoxBottom(), full.EmBoxBottom());
        // As the engine shapes Chinese and Latin runs, and Latin set in the Chinese forms.
        EXPECT_EQ(Shape(cut, line, HB_SCRIPT_HAN, "zh-Hant"), Shape(full, line, HB_SCRIPT_HAN, "zh-Hant"));
        EXPECT_EQ(Shape(cut, line, HB_SCRIPT_LATIN, "en"), Shape(full, line, HB_SCRIPT_LATIN, "en"));
        EXPECT_EQ(Shape(cut, line, HB_SCRIPT_LATIN, "zh-Hant"),
                  Shape(full, line, HB_SCRIPT_LATIN, "zh-Hant"));
        for (char32_t code : std::u32string(U"你好，世界！「」…Pe1 （）")) {
            ASSERT_TRUE(HasGlyph(cut, code)) << "U+" << std::hex << uint32_t(code);
            EXPECT_EQ(Bitmap(cut, code), Bitmap(full, code)) << "U+" << std::hex << uint32_t(code);
        }
        // Characters the content does not use are left out (the font stays small).
        EXPECT_FALSE(HasGlyph(cut, U'龘'));
        EXPECT_TRUE(HasGlyph(full, U'龘'));
    }
    fs::remove_all(root);
}

TEST(FontSubsetTest, AFolderWithoutTheFontsSaysWhichFilesItLookedFor) {
    const fs::path empty = fs::temp_directory_path() / ("phonetale-nofonts-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    auto opened = FontLibrary::OpenFolder(empty);
    ASSERT_FALSE(opened);
    const std::string& error = opened.Error();
    EXPECT_NE(error.find("NotoSansCJKtc-Regular.otf"), std::string::npos) << error;
    EXPECT_NE(error.find(empty.string()), std::string::npos) << error;
    fs::remove_all(empty);
}

TEST(FontSubsetTest, DebiansCollectionsServeWhenNoSubsetWasMade) {
    auto opened = FontLibrary::Open();
    ASSERT_TRUE(opened) << opened.Error();
    auto& system = *opened;
    const fs::path folder = fs::temp_directory_path() / ("phonetale-ttc-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::create_symlink(system->Face(FontStyle::Normal).File(), folder / "NotoSansCJK-Regular.ttc");
    fs::create_symlink(system->Face(FontStyle::Bold).File(), folder / "NotoSansCJK-Bold.ttc");
    auto bundledOpened = FontLibrary::OpenFolder(folder);
    ASSERT_TRUE(bundledOpened) << bundledOpened.Error();
    auto& bundled = *bundledOpened;
    // The Traditional Chinese face of each collection, found by its family name.
    EXPECT_EQ(bundled->Face(FontStyle::Normal).Index(), system->Face(FontStyle::Normal).Index());
    EXPECT_EQ(bundled->Face(FontStyle::Bold).Index(), system->Face(FontStyle::Bold).Index());
    fs::remove_all(folder);
}

} // namespace
} // namespace engine

// Hand-checked layouts: which characters get quads, where lines begin in the text, wrapping
// of Latin and Chinese, line feeds, em quads, truncation, best fit and alignment.
#include "engine/text/TextLayout.h"

#include "engine/context/EngineContext.h"

#include <gtest/gtest.h>
#include <linebreak.h>
#include <random>

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(EngineContext::Current().Fonts(), nullptr) << "Noto Sans CJK TC is missing";
    }

    TextLayout Layout() { return TextLayout(*EngineContext::Current().Fonts()); }
    ShapedText Shape(std::string_view text, bool markup = true) {
        return ShapeText(ParseRichText(text, markup, FontStyle::Normal), *EngineContext::Current().Fonts());
    }
    TextLayoutResult Lay(std::string_view text, float width, TextSettings settings = {},
                         float height = 10000) {
        settings.VerticalOverflow = height >= 10000 ? VerticalWrapMode::Overflow : settings.VerticalOverflow;
        return Layout().Layout(Shape(text, settings.RichText), settings, Rect{0, -height, width, height});
    }
    static std::vector<uint32_t> LineStarts(const TextLayoutResult& r) {
        std::vector<uint32_t> starts;
        for (const TextLine& line : r.Lines)
            starts.push_back(line.StartCharIdx);
        return starts;
    }
    static std::vector<uint32_t> QuadChars(const TextLayoutResult& r) {
        std::vector<uint32_t> chars;
        for (const CharQuad& q : r.Quads)
            chars.push_back(q.CharIdx);
        return chars;
    }
};

TEST(RichTextTest, ParsesPairedTagsAndShowsTheRestAsText) {
    struct Case {
        const char* Text;
        const char* Visible;
    };
    const Case cases[] = {
        {"<b>Hi</b> <color=#ff0000>you</color>", "Hi you"},
        {"<color=#0c85a8ff>a</color>", "a"},
        {"<b>open", "<b>open"},                                 // unclosed
        {"close</b>", "close</b>"},                             // unopened
        {"<i>x</i>", "<i>x</i>"},                               // unknown
        {"<color=#12345>x</color>", "<color=#12345>x</color>"}, // five digits
        {"<color=#gg0000>x</color>", "<color=#gg0000>x</color>"},
        {"a < b > c", "a < b > c"},
        {"<b><b>x</b>", "<b>x"}, // the inner pair matches, the outer opening shows
    };
    for (const Case& c : cases) {
        RichText parsed = ParseRichText(c.Text, true, FontStyle::Normal);
        std::string visible;
        for (const TextChar& ch : parsed.Chars)
            AppendUtf8(visible, ch.Code);
        EXPECT_EQ(visible, c.Visible) << c.Text;
    }
}

TEST(RichTextTest, CarriesStylesAndOriginalPositions) {
    RichText parsed = ParseRichText("<b>我</b>a<color=#ff000080>b</color>", true, FontStyle::Normal);
    ASSERT_EQ(parsed.Chars.size(), 3u);
    EXPECT_EQ(parsed.Chars[0].Style, FontStyle::Bold);
    EXPECT_EQ(parsed.Chars[0].Utf16Index, 3u);
    EXPECT_EQ(parsed.Chars[0].ByteIndex, 3u);
    EXPECT_EQ(parsed.Chars[1].Style, FontStyle::Normal);
    EXPECT_EQ(parsed.Chars[1].Utf16Index, 8u);
    EXPECT_EQ(parsed.Chars[1].ByteIndex, 10u);
    EXPECT_FALSE(parsed.Chars[1].HasColor);
    ASSERT_TRUE(parsed.Chars[2].HasColor);
    EXPECT_EQ(parsed.Chars[2].Tint, (PackedColor{255, 0, 0, 128}));
    // A line starting with "b" starts at its opening tag.
    EXPECT_EQ(parsed.Chars[2].LineStartUtf16, 9u);
    EXPECT_EQ(parsed.Utf16Length, 35u);
    // Without markup every character shows.
    EXPECT_EQ(ParseRichText("<b>x</b>", false, FontStyle::Normal).Chars.size(), 8u);
}

TEST_F(TextLayoutTest, NoQuadsForTagsSpacesAndLineFeeds) {
    // Visible: "Amy said" LF "hi " em-quad "!" -> quads for A m y s a i d h i (em) !
    TextLayoutResult r = Lay("<color=#0c85a8>Amy</color> said\nhi \u2001!", 2000);
    const std::vector<uint32_t> expected = {15, 16, 17, 27, 28, 29, 30, 32, 33, 35, 36};
    EXPECT_EQ(QuadChars(r), expected);
    EXPECT_EQ(LineStarts(r), (std::vector<uint32_t>{0, 32}));
    ASSERT_EQ(r.Lines.size(), 2u);
    EXPECT_EQ(r.Lines[0].QuadCount, 7u);
    EXPECT_EQ(r.Lines[1].FirstQuad, 7u);
    // A no-break space, a tab and a full-width space are drawn characters with blank quads.
    EXPECT_EQ(Lay("a\u00a0b\tc\u3000d", 2000).Quads.size(), 7u);
}

TEST_F(TextLayoutTest, EmQuadIsABlankOneEmWideWithAQuad) {
    TextSettings settings;
    settings.FontSize = 40;
    TextLayoutResult r = Lay("\u2001\u2001", 2000, settings);
    ASSERT_EQ(r.Quads.size(), 2u);
    EXPECT_TRUE(r.Sprites.empty());
    const auto q = r.Quads[1].Corners();
    EXPECT_NEAR(q[0].X, 40, 1e-3); // upper left
    EXPECT_NEAR(q[1].X, 80, 1e-3); // upper right
    EXPECT_NEAR(q[1].Y - q[2].Y, 40, 1e-3);
    EXPECT_EQ(q[3].X, q[0].X); // lower left under upper left
    EXPECT_EQ(q[3].Y, q[2].Y);
    EXPECT_NEAR(r.Width, 80, 1e-3);
    // Corners go clockwise from the upper left in Y-up coordinates.
    TextLayoutResult glyph = Lay("W", 2000);
    const auto c = glyph.Quads[0].Corners();
    EXPECT_LT(c[0].X, c[1].X);
    EXPECT_GT(c[1].Y, c[2].Y);
    EXPECT_GT(c[2].X, c[3].X);
    EXPECT_EQ(glyph.Sprites.size(), 1u);
}

TEST_F(TextLayoutTest, LatinWrapsAtSpacesAndLinesBeginAfterThem) {
    const float word = Layout().PreferredWidth(Shape("aaa bbb"), TextSettings{});
    TextLayoutResult r = Lay("aaa bbb ccc ddd", word + 1);
    EXPECT_EQ(LineStarts(r), (std::vector<uint32_t>{0, 8}));
    EXPECT_NEAR(r.Lines[0].Width, word, 1e-3); // the space at the break does not count
    // A word wider than the label is cut where it overflows.
    TextLayoutResult cut = Lay("abcdefghij", Layout().PreferredWidth(Shape("abcd"), TextSettings{}) + 0.5f);
    EXPECT_EQ(LineStarts(cut), (std::vector<uint32_t>{0, 4, 8}));
    EXPECT_EQ(cut.Quads.size(), 10u);
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenIdeographsButNotBeforeClosingPunctuation) {
    TextSettings settings;
    settings.FontSize = 40;
    // Ideographs are one em wide: four fit into 161.
    EXPECT_EQ(LineStarts(Lay("一二三四五六七", 161, settings)), (std::vector<uint32_t>{0, 4}));
    // The full stop may not begin a line, so the ideograph before it moves down with it.
    EXPECT_EQ(LineStarts(Lay("一二三。四", 121, settings)), (std::vector<uint32_t>{0, 2}));
    // Mixed: the Latin word stays whole.
    EXPECT_EQ(LineStarts(Lay("一二hello", 121, settings)), (std::vector<uint32_t>{0, 2}));
}

TEST_F(TextLayoutTest, LineFeedsMakeLinesIncludingEmptyOnes) {
    TextLayoutResult r = Lay("ab\n\ncd\n", 2000);
    EXPECT_EQ(LineStarts(r), (std::vector<uint32_t>{0, 3, 4, 7}));
    EXPECT_EQ(r.Quads.size(), 4u);
    TextSettings settings;
    EXPECT_NEAR(
        r.Height,
        Layout().LineHeight(settings.FontSize) + 3 * Layout().LineAdvance(settings, settings.FontSize), 1e-3);
    EXPECT_NEAR(r.Lines[1].TopY - r.Lines[2].TopY, Layout().LineAdvance(settings, settings.FontSize), 1e-3);
}

TEST_F(TextLayoutTest, LineBeginsAtTheOpeningTagOfItsFirstWord) {
    const float word = Layout().PreferredWidth(Shape("bbb"), TextSettings{});
    // The break falls before the coloured word: the second line starts at "<color".
    TextLayoutResult r = Lay("aaa <color=#ff0000>bbb</color> ccc", word + 1);
    EXPECT_EQ(LineStarts(r), (std::vector<uint32_t>{0, 4, 31}));
    // The fold of a long body keeps what came before the line start.
    std::string text = "aaa <color=#ff0000>bbb</color> ccc";
    EXPECT_EQ(text.substr(0, r.Lines[1].StartByte), "aaa ");
    // Chinese, where a closing tag ends the previous line.
    TextSettings settings;
    settings.FontSize = 40;
    TextLayoutResult zh = Lay("一二<b>三四</b>五", 81, settings);
    EXPECT_EQ(LineStarts(zh), (std::vector<uint32_t>{0, 2, 11}));
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFitAndTheirQuads) {
    TextSettings settings;
    settings.FontSize = 40;
    settings.VerticalOverflow = VerticalWrapMode::Truncate;
    const float twoLines = Layout().LineHeight(40) + Layout().LineAdvance(settings, 40);
    TextLayoutResult r = Layout().Layout(Shape("一二\n三四\n五六"), settings, Rect{0, 0, 500, twoLines + 1});
    EXPECT_TRUE(r.Truncated);
    EXPECT_EQ(r.Lines.size(), 2u);
    EXPECT_EQ(r.Quads.size(), 4u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings settings;
    settings.BestFit = true;
    settings.MinSize = 10;
    settings.MaxSize = 60;
    settings.VerticalOverflow = VerticalWrapMode::Truncate;
    const std::string text = "這是一段需要縮小字體才能放進框裡的文字";
    const Rect box{0, 0, 300, 120};
    TextLayoutResult r = Layout().Layout(Shape(text), settings, box);
    ASSERT_GT(r.FontSize, settings.MinSize);
    ASSERT_LT(r.FontSize, settings.MaxSize);
    EXPECT_FALSE(r.Truncated);
    EXPECT_EQ(r.Quads.size(), 19u);
    // One size larger overflows the box.
    TextSettings larger = settings;
    larger.BestFit = false;
    larger.FontSize = r.FontSize + 1;
    EXPECT_GT(Layout().PreferredHeight(Shape(text), larger, box.Width), box.Height);
    // A short text takes the maximum.
    EXPECT_EQ(Layout().Layout(Shape("短"), settings, box).FontSize, 60);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    TextSettings settings;
    settings.FontSize = 40;
    settings.Alignment = TextAnchor::MiddleCenter;
    const Rect box{-100, -50, 200, 100};
    TextLayoutResult r = Layout().Layout(Shape("\u2001"), settings, box);
    ASSERT_EQ(r.Quads.size(), 1u);
    EXPECT_NEAR(r.Quads[0].Corners()[0].X, -20, 1e-3);
    EXPECT_NEAR(r.Lines[0].TopY, Layout().LineHeight(40) / 2, 1e-3);
    settings.Alignment = TextAnchor::LowerRight;
    r = Layout().Layout(Shape("\u2001"), settings, box);
    EXPECT_NEAR(r.Quads[0].Corners()[1].X, 100, 1e-3);
    EXPECT_NEAR(r.Lines[0].TopY - r.Lines[0].Height, -50, 1e-3);
}

TEST_F(TextLayoutTest, PreferredSizes) {
    TextSettings settings;
    settings.FontSize = 40;
    EXPECT_NEAR(Layout().PreferredWidth(Shape("一二三\n一"), settings), 120, 1e-3);
    EXPECT_NEAR(Layout().PreferredHeight(Shape("一二三四"), settings, 100),
                Layout().LineHeight(40) + Layout().LineAdvance(settings, 40), 1e-3);
    settings.LineSpacing = 1.5f;
    EXPECT_NEAR(Layout().PreferredHeight(Shape("一\n二"), settings, 100), Layout().LineHeight(40) * 2.5f,
                1e-3);
    EXPECT_EQ(Layout().PreferredHeight(Shape(""), settings, 100), 0);
    // Tags take no room.
    EXPECT_NEAR(Layout().PreferredWidth(Shape("<b>一</b>二"), settings), 80, 1e-3);
}

TEST_F(TextLayoutTest, CharactersOutsideTheBasicPlaneCountTwoQuads) {
    TextLayoutResult r = Lay("a\U0001F600b", 2000);
    EXPECT_EQ(QuadChars(r), (std::vector<uint32_t>{0, 1, 2, 3}));
}

// Whatever a player types or a content file holds reaches the line breaker as characters:
// noncharacters, surrogates (lone or encoded in UTF-8), bytes that are no UTF-8 at all.
TEST_F(TextLayoutTest, AnyBytesLayOutWithReplacementCharacters) {
    const std::string texts[] = {
        "A\xEF\xBF\xBF"
        "B", // U+FFFF
        "A\xEF\xBF\xBE"
        "B",                // U+FFFE
        "\xEF\xB7\x90 x",   // U+FDD0
        "\xF4\x8F\xBF\xBF", // U+10FFFF
        "\xF0\x9F\xBF\xBE", // U+1FFFE
        "a\xED\xA0\x80"
        "b",                            // a surrogate in UTF-8
        "\xFF\xFE\xC0\x80\x80\xE4\xB8", // no UTF-8 at all
        std::string("a\0b", 3),
    };
    for (const std::string& text : texts) {
        const TextLayoutResult result = Lay(text, 2000, TextSettings{});
        EXPECT_EQ(result.Lines.size(), 1u) << text;
    }
    const ShapedText shaped = Shape("A\xEF\xBF\xBF"
                                    "B");
    ASSERT_EQ(shaped.Text.Chars.size(), 3u);
    EXPECT_EQ(shaped.Glyphs.size(), Shape("A\xEF\xBF\xBD"
                                          "B")
                                        .Glyphs.size())
        << "drawn as U+FFFD";
}

TEST_F(TextLayoutTest, TheEllipsisSitsOnTheBaselineInEnglishAndMidHeightInChinese) {
    struct Case {
        const char* Text;
        size_t Ellipsis; // its quad
        bool OnBaseline;
    };
    const Case cases[] = {
        {"Wait\xE2\x80\xA6", 4, true},
        {"\xE2\x80\xA6It is.", 0, true},
        {"\xE7\xAD\x89\xE7\xAD\x89\xE2\x80\xA6", 2, false}, // 等等…
        {"\xE2\x80\xA6\xE2\x80\xA6", 0, false},             // a Chinese line of dots alone
    };
    TextSettings settings;
    settings.FontSize = 40;
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay(c.Text, 2000, settings);
        ASSERT_GT(r.Quads.size(), c.Ellipsis) << c.Text;
        const float bottom = r.Quads[c.Ellipsis].MinY - r.Lines[0].Baseline;
        if (c.OnBaseline)
            EXPECT_NEAR(bottom, 0, 2) << c.Text;
        else
            EXPECT_GT(bottom, 8) << c.Text;
    }
}

TEST_F(TextLayoutTest, ACutTextEndsInAnEllipsisThatFitsTheLineAndHasNoQuad) {
    struct Case {
        const char* Text;
        bool Cut;
    };
    const Case cases[] = {
        {"We should talk about the pies on the ground floor tonight", true},
        {"\xE4\xBB\x8A\xE5\xA4\xA9\xE6\x99\x9A\xE4\xB8\x8A\xE4\xB8\x80\xE6\xA8\x93"
         "\xE7\x9A\x84\xE6\xB4\xBE\xE9\x82\x84\xE6\x9C\x89\xE5\xBE\x88\xE5\xA4\x9A",
         true},           // 今天晚上一樓的派還有很多
        {"Short", false}, // fits: no ellipsis
    };
    TextSettings settings;
    settings.FontSize = 40;
    settings.Ellipsis = true;
    settings.VerticalOverflow = VerticalWrapMode::Truncate;
    const float width = 300, height = 60; // one line
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay(c.Text, width, settings, height);
        ASSERT_EQ(r.Lines.size(), 1u) << c.Text;
        EXPECT_EQ(r.Truncated, c.Cut) << c.Text;
        EXPECT_LE(r.Lines[0].Width, width + 0.01f) << c.Text;
        // Every drawn glyph but the ellipsis belongs to a quad; the ellipsis comes last.
        EXPECT_EQ(r.Sprites.size(), r.Quads.size() + (c.Cut ? 1 : 0)) << c.Text;
        if (c.Cut) {
            EXPECT_GE(r.Sprites.back().Pen.X + 0.01f, r.Quads.back().MaxX - 2) << c.Text;
            EXPECT_LE(r.Sprites.back().Pen.X, width) << c.Text;
        }
    }
    settings.Ellipsis = false;
    const TextLayoutResult plain = Lay(cases[0].Text, width, settings, height);
    EXPECT_EQ(plain.Sprites.size(), plain.Quads.size()) << "no ellipsis unless asked for";
}

TEST_F(TextLayoutTest, BoldUsesTheBoldFace) {
    TextLayoutResult r = Lay("<b>字</b>字", 2000);
    ASSERT_EQ(r.Sprites.size(), 2u);
    EXPECT_EQ(r.Sprites[0].Style, FontStyle::Bold);
    EXPECT_EQ(r.Sprites[1].Style, FontStyle::Normal);
}

TEST(FontLibraryTest, OpensTheTraditionalChineseFaces) {
    auto opened = FontLibrary::Open();
    ASSERT_TRUE(opened) << opened.Error();
    auto& fonts = *opened;
    EXPECT_EQ(fonts->Face(FontStyle::Normal).Index(), 3);
    EXPECT_NE(fonts->Face(FontStyle::Normal).File().find("NotoSansCJK-Regular"), std::string::npos);
    EXPECT_NE(fonts->Face(FontStyle::Bold).File().find("NotoSansCJK-Bold"), std::string::npos);
    GlyphAtlas& atlas = fonts->Face(FontStyle::Normal).Atlas(32);
    const AtlasGlyph& glyph = atlas.Get(1000);
    EXPECT_GT(glyph.Width, 0);
    EXPECT_GT(fonts->AtlasBytes(), 0u);
    // Asking again rasterises nothing new.
    uint32_t version = atlas.Pages()[0].Version;
    atlas.Get(1000);
    EXPECT_EQ(atlas.Pages()[0].Version, version);
}

TEST(GlyphAtlasTest, GrowsWithoutMovingPlacedGlyphs) {
    auto opened = FontLibrary::Open();
    ASSERT_TRUE(opened) << opened.Error();
    auto& fonts = *opened;
    GlyphAtlas& atlas = fonts->Face(FontStyle::Normal).Atlas(64);
    const AtlasGlyph first = atlas.Get(2000);
    const AtlasPage& page = atlas.Pages()[0];
    std::vector<uint8_t> before;
    for (int row = 0; row < first.Height; ++row)
        for (int col = 0; col < first.Width; ++col)
            before.push_back(page.Pixels[static_cast<size_t>((first.Y + row) * page.Width + first.X + col)]);
    for (uint32_t g = 2001; g < 2200; ++g)
        atlas.Get(g);
    const AtlasPage& grown = atlas.Pages()[0];
    EXPECT_GT(grown.Width * grown.Height, 256 * 256);
    std::vector<uint8_t> after;
    for (int row = 0; row < first.Height; ++row)
        for (int col = 0; col < first.Width; ++col)
            after.push_back(grown.Pixels[static_cast<size_t>((first.Y + row) * grown.Width + first.X + col)]);
    EXPECT_EQ(before, after);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The shortcut over runs of ideographs must give exactly what libunibreak gives for the
// whole text: random mixes of ideographs with every kind of neighbour that the line-break
// rules treat specially (punctuation both ways, quotes, spaces, glue, zero width, marks).
TEST(LineBreaksTest, MatchLibunibreakOverTheWholeText) {
    const char32_t pool[] = {U'一',     U'二',     U'龍',     U'㐀',         U'。',     U'，',     U'「',
                             U'」',     U'（',     U'）',     U'、',         U'！',     U'？',     U' ',
                             U'a',      U'Z',      U'0',      U'9',          U'.',      U',',      U'-',
                             U'(',      U')',      U'"',      U'“',          U'”',      U'‘',      U'’',
                             U'…',      U'\n',     U'\u00A0', U'\u200B',     U'\u0301', U'\uFE0F', U'\u2001',
                             U'ー',     U'ぁ',     U'あ',     U'々',         U'$',      U'%',      U'/',
                             U'\u2014', U'\u3000', U'\u200D', U'\U0001F600', U'\u00AD', U'\u2060'};
    std::mt19937 random(20261222);
    std::uniform_int_distribution<size_t> pick(0, std::size(pool) - 1), length(1, 40);
    for (int round = 0; round < 5000; ++round) {
        std::vector<uint32_t> codes(length(random));
        for (uint32_t& c : codes)
            c = pool[pick(random)];
        std::vector<char> expected(codes.size()), actual(codes.size());
        set_linebreaks_utf32(codes.data(), codes.size(), "zh", expected.data());
        FindLineBreaks(codes.data(), codes.size(), actual.data());
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

// Flags are two regional indicators, which the line-break library cannot take on its own: a
// text with flags breaks (between flags, never inside one) instead of aborting.
TEST(LineBreaksTest, FlagsKeepTheirTwoLettersTogether) {
    const std::vector<uint32_t> codes = {U'a', 0x1F1F9, 0x1F1FC, 0x1F1EF, 0x1F1F5, 0x1F1EB, U' ', U'b'};
    std::vector<char> breaks(codes.size());
    FindLineBreaks(codes.data(), codes.size(), breaks.data());
    EXPECT_EQ(breaks[1], LINEBREAK_NOBREAK) << "inside the first flag";
    EXPECT_EQ(breaks[2], LINEBREAK_ALLOWBREAK) << "between two flags";
    EXPECT_EQ(breaks[3], LINEBREAK_NOBREAK) << "inside the second flag";
    EXPECT_EQ(breaks.back(), LINEBREAK_MUSTBREAK);
}

} // namespace
} // namespace engine

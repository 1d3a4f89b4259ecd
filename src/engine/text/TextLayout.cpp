// Greedy line filling over prefix sums of the advances, so a line break costs nothing more
// than finding the last break opportunity on the line.
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <hb.h>
#include <linebreak.h>

namespace engine {

namespace {
// Slack in layout units for comparisons against the rectangle, so that rounding in summed advances
// does not reject text that fits exactly.
constexpr float kEpsilon = 0.01f;

// Just the plain space: it may hang past the line edge and is left out of line widths. Other space
// characters are measured like visible ones.
bool IsBlankSpace(char32_t c) {
    return c == ' ';
}

// The ellipsis glyph of a face, in the English form after Latin text (on the baseline) or the
// Chinese one (centred), with its advance in em.
struct EllipsisGlyph {
    // Zero means there is no ellipsis to draw; Layout tests for it before adding the sprite.
    uint32_t Glyph = 0;
    float Advance = 0;
};
// Shapes U+2026 by itself, with script and language set so that the font can choose the form that
// suits the surrounding text.
EllipsisGlyph ShapeEllipsis(FontFace& face, bool latin) {
    hb_buffer_t* buffer = hb_buffer_create();
    const uint32_t code = 0x2026;
    hb_buffer_add_utf32(buffer, &code, 1, 0, 1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, latin ? HB_SCRIPT_LATIN : HB_SCRIPT_HAN);
    hb_buffer_set_language(buffer, hb_language_from_string(latin ? "en" : "zh-Hant", -1));
    hb_shape(face.Hb(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    EllipsisGlyph glyph;
    if (count > 0) {
        glyph.Glyph = infos[0].codepoint;
        glyph.Advance = static_cast<float>(positions[0].x_advance) / face.UnitsPerEm();
    }
    // The glyph and position arrays belong to the buffer, so the values are copied out before it
    // is destroyed.
    hb_buffer_destroy(buffer);
    return glyph;
}

// The reference points into a growing vector, so a later call may invalidate it; copy the value,
// as Layout does.
const EllipsisGlyph& Ellipsis(FontFace& face, bool latin) {
    // Per face (regular and bold) and form; the faces live as long as the process.
    thread_local std::vector<std::pair<std::pair<FontFace*, bool>, EllipsisGlyph>> known;
    for (const auto& [key, glyph] : known)
        if (key.first == &face && key.second == latin)
            return glyph;
    known.push_back({{&face, latin}, ShapeEllipsis(face, latin)});
    return known.back().second;
}

bool IsLatinLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x250);
}
} // namespace

// Drops characters from the end until the ellipsis fits. With a width of 100, an ellipsis of 10
// and 95 in use, removing a last character of 20 leaves 75, and the line ends up 85 wide. If
// nothing fits, the line becomes empty and holds the ellipsis alone.
void TextLayout::MakeRoomForEllipsis(const ShapedText& text, float size, float width, float ellipsisWidth,
                                     Break& line) {
    const auto& chars = text.Text.Chars;
    float used = 0;
    for (uint32_t i = line.First; i < line.End; ++i)
        used += text.Advance[i] * size;
    uint32_t end = line.End;
    while (end > line.First) {
        // Blanks are dropped even when there is room, so the ellipsis follows a visible character
        // directly.
        const bool blank = IsBlankSpace(chars[end - 1].Code) || chars[end - 1].Code == '\n';
        if (!blank && used + ellipsisWidth <= width + kEpsilon)
            break;
        used -= text.Advance[end - 1] * size;
        --end;
    }
    line.End = end;
    line.Width = std::max(0.f, used) + ellipsisWidth;
}

// Taken from the regular face whatever the style, so bold characters do not change the line
// spacing.
float TextLayout::LineHeight(int size) const {
    FontFace& face = m_Fonts.Face(FontStyle::Normal);
    return (face.Ascender() - face.Descender()) * static_cast<float>(size);
}

float TextLayout::LineAdvance(const TextSettings& settings, int size) const {
    return LineHeight(size) * settings.LineSpacing;
}

// The first line counts with its full height and each further one with the line advance: three
// lines of height 20 at a spacing of 1.5 take 20 + 2 * 30 = 80. Zero is handled first because
// lines - 1 would wrap around.
float TextLayout::BlockHeight(size_t lines, const TextSettings& settings, int size) const {
    if (lines == 0)
        return 0;
    return LineHeight(size) + static_cast<float>(lines - 1) * LineAdvance(settings, size);
}

// Produces half-open character ranges. With every character 10 wide and a width of 50, "aa bb cc"
// breaks into [0,6), measured as 50 without its trailing space, and [6,8), measured as 20. Empty
// text gives no lines.
void TextLayout::BreakLines(const ShapedText& text, float size, bool wrap, float width,
                            std::vector<Break>& lines) const {
    lines.clear();
    const auto& chars = text.Text.Chars;
    const uint32_t n = static_cast<uint32_t>(chars.size());
    if (n == 0)
        return;
    // Running pen position at each character, in em.
    thread_local std::vector<float> prefix;
    // One entry more than there are characters, so the width of any range is the difference of two
    // entries.
    prefix.resize(n + 1);
    prefix[0] = 0;
    for (uint32_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + text.Advance[i];

    // Trailing spaces stay in the range but not in its width, otherwise centred and right-aligned
    // lines would look shifted.
    auto widthOf = [&](uint32_t first, uint32_t end) {
        while (end > first && IsBlankSpace(chars[end - 1].Code))
            --end;
        return (prefix[end] - prefix[first]) * size;
    };
    const float limit = width + kEpsilon;
    uint32_t first = 0;
    // Signed and wider than the indices, so that -1 can stand for no break on this line yet.
    int64_t lastBreak = -1; // break allowed after this character
    uint32_t i = 0;
    while (i < n) {
        const char32_t code = chars[i].Code;
        if (code == '\n') {
            // The line feed belongs to neither line; the next one begins behind it.
            lines.push_back({first, i, widthOf(first, i)});
            first = ++i;
            lastBreak = -1;
            continue;
        }
        // Requiring i > first gives every wrapped line at least one character, so the loop moves
        // on even when a single character is wider than the limit.
        if (wrap && i > first && !IsBlankSpace(code) && (prefix[i + 1] - prefix[first]) * size > limit) {
            // Without a break opportunity on the line, the word is cut right before the character
            // that does not fit.
            uint32_t at = lastBreak >= first ? static_cast<uint32_t>(lastBreak + 1) : i;
            lines.push_back({first, at, widthOf(first, at)});
            first = at;
            // Nothing is lost by this reset: the break just used was the latest one, so none lies
            // between the new line's start and i.
            lastBreak = -1;
            continue; // the character may not fit the new line either
        }
        // Recorded after the width test, so a break behind this character is usable only once the
        // character itself has fitted.
        if (text.Breaks[i] == LINEBREAK_ALLOWBREAK) {
            // The test for a following character avoids an extra empty line when a mandatory break
            // is reported at the end of the text. A following line feed ends the line itself.
            lastBreak = i;
        } else if (text.Breaks[i] == LINEBREAK_MUSTBREAK && i + 1 < n && chars[i + 1].Code != '\n') {
            // Other mandatory breaks (a lone carriage return, the line separator).
            lines.push_back({first, i + 1, widthOf(first, i + 1)});
            first = i + 1;
            lastBreak = -1;
        }
        ++i;
    }
    // Closes the last line; after a trailing line feed this is an empty one, so "a" plus a line
    // feed counts as two lines.
    lines.push_back({first, n, widthOf(first, n)});
}

// A count beyond the end of the text measures the whole text.
float TextLayout::Advance(const ShapedText& text, size_t count, float size) {
    float pen = 0;
    for (size_t i = 0; i < count && i < text.Advance.size(); ++i)
        pen += text.Advance[i];
    return pen * size;
}

float TextLayout::PreferredWidth(const ShapedText& text, const TextSettings& settings) const {
    thread_local std::vector<Break> lines;
    // With wrapping off the width argument is ignored, and only breaks written in the text split
    // it; the widest resulting line counts.
    BreakLines(text, static_cast<float>(settings.FontSize), false, 0, lines);
    float widest = 0;
    for (const Break& line : lines)
        widest = std::max(widest, line.Width);
    return widest;
}

float TextLayout::PreferredHeight(const ShapedText& text, const TextSettings& settings, float width) const {
    thread_local std::vector<Break> lines;
    // Uses the configured font size, not a best-fit search, so the height does not depend on the
    // rectangle's own height.
    BreakLines(text, static_cast<float>(settings.FontSize),
               settings.HorizontalOverflow == HorizontalWrapMode::Wrap, width, lines);
    return BlockHeight(lines.size(), settings, settings.FontSize);
}

TextLayoutResult TextLayout::Layout(const ShapedText& text, const TextSettings& settings, Rect rect) const {
    TextLayoutResult result;
    Layout(text, settings, rect, result);
    return result;
}

// Settles the font size first, then the lines, then how many of them show and where the ellipsis
// goes, and positions glyphs last, because alignment needs the final line widths and block height.
void TextLayout::Layout(const ShapedText& text, const TextSettings& settings, Rect rect,
                        TextLayoutResult& result) const {
    // The vectors keep their capacity: a label laid out again fills the same memory.
    result.Lines.clear();
    result.Quads.clear();
    result.Sprites.clear();
    result.Width = result.Height = 0;
    result.Truncated = result.Ellipsis = false;
    const bool wrap = settings.HorizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncate = settings.VerticalOverflow == VerticalWrapMode::Truncate;
    thread_local std::vector<Break> lines;

    int size = settings.FontSize;
    if (settings.BestFit) {
        // The largest size whose lines fit both ways; the smallest when none does.
        int low = std::min(settings.MinSize, settings.MaxSize),
            high = std::max(settings.MinSize, settings.MaxSize);
        // Stays at the minimum if no probe fits.
        size = low;
        while (low <= high) {
            // Bisection, which assumes that if a size fits, the smaller ones do too. For a range
            // of 10 to 20 where 13 is the largest that fits, the probes are 15, 12, 13 and 14, and
            // 13 remains.
            int mid = (low + high) / 2;
            BreakLines(text, static_cast<float>(mid), wrap, rect.Width, lines);
            float widest = 0;
            for (const Break& line : lines)
                widest = std::max(widest, line.Width);
            // Width is tested only without wrapping, since wrapping already cuts the lines to the
            // rectangle.
            bool fits = BlockHeight(lines.size(), settings, mid) <= rect.Height + kEpsilon &&
                        (wrap || widest <= rect.Width + kEpsilon);
            if (fits) {
                size = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
    }
    result.FontSize = size;
    const float fsize = static_cast<float>(size);
    // Needed after best fit as well: lines then holds the breaks of the last size probed, which
    // need not be the chosen one.
    BreakLines(text, fsize, wrap, rect.Width, lines);

    size_t shown = lines.size();
    if (truncate) {
        // Can reach zero when the rectangle is lower than a single line; then nothing is drawn,
        // not even an ellipsis.
        while (shown > 0 && BlockHeight(shown, settings, size) > rect.Height + kEpsilon)
            --shown;
        result.Truncated = shown < lines.size();
    }

    // The last line shown ends in an ellipsis when lines after it were dropped.
    const auto& textChars = text.Text.Chars;
    EllipsisGlyph ellipsis;
    FontStyle ellipsisStyle = settings.Style;
    bool ellipsisLatin = false;
    if (settings.Ellipsis && shown > 0 && shown < lines.size()) {
        Break& last = lines[shown - 1];
        // The ellipsis takes the look of the character it follows, in its language's form.
        const uint32_t before = last.End > last.First ? last.End - 1 : last.First;
        if (before < textChars.size()) {
            ellipsisStyle = textChars[before].Style;
            // Walks back over blanks to the nearest visible character. ASCII digits and
            // punctuation count as Latin here, so "42" gets the baseline form.
            for (uint32_t i = before + 1; i-- > last.First;)
                if (!IsBlankSpace(textChars[i].Code)) {
                    ellipsisLatin = IsLatinLetter(textChars[i].Code) ||
                                    (textChars[i].Code < 0x80 && textChars[i].Code > ' ');
                    break;
                }
        }
        ellipsis = Ellipsis(m_Fonts.Face(ellipsisStyle), ellipsisLatin);
        // Changes the range and width of the last line, so it must run before the alignment below
        // reads them.
        MakeRoomForEllipsis(text, fsize, rect.Width, ellipsis.Advance * fsize, last);
    }

    const float lineHeight = LineHeight(size);
    const float advance = LineAdvance(settings, size);
    const float blockHeight = BlockHeight(shown, settings, size);
    // Relies on the alignment values running row by row from the top, left to right: the value 7
    // gives column 1 and row 2, the lower centre.
    const int column = static_cast<int>(settings.Alignment) % 3,
              row = static_cast<int>(settings.Alignment) / 3;
    // Y grows upwards, so top is the upper edge of the first line. In a rectangle from 0 to 100
    // with a block of 40, it is 100 for the upper row, 70 for the middle and 40 for the lower.
    float top = rect.Y + rect.Height;
    if (row == 1)
        top = rect.Y + (rect.Height + blockHeight) / 2;
    else if (row == 2)
        top = rect.Y + blockHeight;

    FontFace& regular = m_Fonts.Face(FontStyle::Normal);
    const float ascender = regular.Ascender() * fsize;
    const float emBottom = regular.EmBoxBottom() * fsize, emTop = regular.EmBoxTop() * fsize;
    const auto& chars = text.Text.Chars;
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const PackedColor baseTint{channel(settings.Tint.R), channel(settings.Tint.G), channel(settings.Tint.B),
                               channel(settings.Tint.A)};
    result.Lines.reserve(shown);
    result.Quads.reserve(chars.size());
    result.Sprites.reserve(text.Glyphs.size());

    for (size_t l = 0; l < shown; ++l) {
        const Break& line = lines[l];
        TextLine out;
        // An empty last line starts past the final character, so it takes the end of the original
        // text as its position.
        if (line.First < chars.size()) {
            out.StartCharIdx = chars[line.First].LineStartUtf16;
            out.StartByte = chars[line.First].LineStartByte;
        } else {
            out.StartCharIdx = text.Text.Utf16Length;
            out.StartByte = text.Text.ByteLength;
        }
        out.TopY = top - static_cast<float>(l) * advance;
        out.Height = lineHeight;
        out.Width = line.Width;
        out.FirstQuad = static_cast<uint32_t>(result.Quads.size());
        result.Width = std::max(result.Width, line.Width);

        float x = rect.X;
        if (column == 1)
            x = rect.X + (rect.Width - line.Width) / 2;
        else if (column == 2)
            x = rect.X + rect.Width - line.Width;
        const float baseline = out.TopY - ascender;
        out.X = x;
        out.Baseline = baseline;
        for (uint32_t i = line.First; i < line.End; ++i) {
            const TextChar& c = chars[i];
            const float pen = x;
            // The pen moves before blanks are skipped, so a space takes up room without getting a
            // quad.
            x += text.Advance[i] * fsize;
            if (c.Code == ' ' || c.Code == '\n')
                continue;
            PackedColor tint = baseTint;
            // The tag's alpha is multiplied by the base alpha and rounded to nearest: 128 and 128
            // give (16384 + 127) / 255 = 64.
            if (c.HasColor)
                tint = {c.Tint.R, c.Tint.G, c.Tint.B,
                        static_cast<uint8_t>((c.Tint.A * baseTint.A + 127) / 255)};
            // Starts as a box without height on the baseline, which is kept if no glyph has ink.
            // The quad is still added, so quad numbering does not depend on the font.
            float x0 = pen, x1 = x, y0 = baseline, y1 = baseline;
            // This character gets a quad as wide as its advance and as tall as the em box, but no
            // sprite.
            if (c.Code == kEmQuad) {
                y0 = baseline + emBottom;
                y1 = baseline + emTop;
            } else {
                FontFace& face = m_Fonts.Face(c.Style);
                bool any = false;
                // The glyphs of character i end where those of the next begin, so FirstGlyph needs
                // one entry beyond the last character.
                for (uint32_t g = text.FirstGlyph[i]; g < text.FirstGlyph[i + 1]; ++g) {
                    const ShapedGlyph& glyph = text.Glyphs[g];
                    const GlyphBox& box = face.Box(glyph.Glyph);
                    if (box.Empty())
                        continue;
                    Vec2 origin{pen + glyph.OffsetX * fsize, baseline + glyph.OffsetY * fsize};
                    float gx0 = origin.X + box.MinX * fsize, gx1 = origin.X + box.MaxX * fsize;
                    float gy0 = origin.Y + box.MinY * fsize, gy1 = origin.Y + box.MaxY * fsize;
                    // The quad becomes the union of all inked glyph boxes, which covers a base
                    // letter together with its marks.
                    if (!any) {
                        x0 = gx0, x1 = gx1, y0 = gy0, y1 = gy1;
                        any = true;
                    } else {
                        x0 = std::min(x0, gx0), x1 = std::max(x1, gx1);
                        y0 = std::min(y0, gy0), y1 = std::max(y1, gy1);
                    }
                    result.Sprites.push_back({glyph.Glyph, origin, c.Style, c.HasColor, tint});
                }
            }
            CharQuad quad{x0, y0, x1, y1, c.Utf16Index};
            result.Quads.push_back(quad);
            // A character outside the basic plane is two UTF-16 units: it gets a quad per
            // unit so that quad counts and text positions in units agree.
            if (c.Code >= 0x10000) {
                quad.CharIdx += 1;
                result.Quads.push_back(quad);
            }
        }
        // Drawn at the pen position behind the last character kept. It adds a sprite but no quad,
        // so quads still correspond to characters of the text.
        if (ellipsis.Glyph != 0 && l + 1 == shown) {
            PackedColor tint = baseTint;
            const uint32_t before = line.End > line.First ? line.End - 1 : line.First;
            // An emptied line has no character to take a colour from and falls back to the base
            // tint.
            const bool tagged = before < chars.size() && line.End > line.First && chars[before].HasColor;
            if (tagged)
                tint = {chars[before].Tint.R, chars[before].Tint.G, chars[before].Tint.B,
                        static_cast<uint8_t>((chars[before].Tint.A * baseTint.A + 127) / 255)};
            result.Sprites.push_back({ellipsis.Glyph, {x, baseline}, ellipsisStyle, tagged, tint});
            result.Ellipsis = true;
        }
        out.QuadCount = static_cast<uint32_t>(result.Quads.size()) - out.FirstQuad;
        result.Lines.push_back(out);
    }
    // Covers the lines shown, not the dropped ones.
    result.Height = blockHeight;
}

} // namespace engine

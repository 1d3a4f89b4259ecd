// Laying a shaped text out in a label's rectangle: line breaking at the width (libunibreak's
// opportunities, a forced break inside a word only when a word alone is too wide), alignment,
// line spacing, vertical truncation and best-fit sizing. The result is what a label reports:
// its lines with the text position where each begins, one quad per drawn character and the
// glyphs to draw, all in the label's local coordinates (origin at its pivot, Y up).
#pragma once

#include "engine/core/Math.h"
#include "engine/text/TextShaper.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    int FontSize = 40;
    FontStyle Style = FontStyle::Normal;
    Color Tint = Color::Black();
    // Multiplies the distance between baselines.
    float LineSpacing = 1;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool RichText = true;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
    // The largest size between the two at which the text fits the rectangle.
    bool BestFit = false;
    int MinSize = 10;
    int MaxSize = 40;
    // When truncation drops lines, the last line shown ends in "…" (cut shorter to make room).
    // The ellipsis is drawn but gets no quad: it is no character of the text.
    bool Ellipsis = false;
};

struct TextLine {
    // Where the line begins in the text, in UTF-16 units and in UTF-8 bytes (tags count).
    uint32_t StartCharIdx = 0;
    uint32_t StartByte = 0;
    // Top of the line box and its height, and the width of its characters (trailing spaces
    // excluded), in local units.
    float TopY = 0;
    float Height = 0;
    float Width = 0;
    float X = 0; // where the line's first character begins
    float Baseline = 0;
    uint32_t FirstQuad = 0;
    uint32_t QuadCount = 0;
};

// One drawn character's box. Corners() gives upper left, upper right, lower right, lower left.
struct CharQuad {
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    uint32_t CharIdx = 0; // UTF-16 position in the text
    std::array<Vec2, 4> Corners() const {
        return {Vec2{MinX, MaxY}, Vec2{MaxX, MaxY}, Vec2{MaxX, MinY}, Vec2{MinX, MinY}};
    }
};

struct GlyphSprite {
    uint32_t Glyph = 0;
    Vec2 Pen; // baseline position of the glyph origin, local units
    FontStyle Style = FontStyle::Normal;
    bool Tagged = false; // the tint comes from a colour tag
    PackedColor Tint;
};

struct TextLayoutResult {
    int FontSize = 0; // the size used (differs from the settings' under best fit)
    std::vector<TextLine> Lines;
    std::vector<CharQuad> Quads;
    std::vector<GlyphSprite> Sprites;
    float Width = 0;  // widest line
    float Height = 0; // from the first line's top to the last line's bottom
    bool Truncated = false;
    bool Ellipsis = false; // the last line shown ends in an ellipsis
};

class TextLayout {
public:
    explicit TextLayout(FontLibrary& fonts) : m_Fonts(fonts) {}

    TextLayoutResult Layout(const ShapedText& text, const TextSettings& settings, Rect rect) const;
    // The same into an existing result, reusing its memory.
    void Layout(const ShapedText& text, const TextSettings& settings, Rect rect,
                TextLayoutResult& result) const;
    // Width with no wrapping, and height when wrapping at `width`, at the settings' size.
    float PreferredWidth(const ShapedText& text, const TextSettings& settings) const;
    float PreferredHeight(const ShapedText& text, const TextSettings& settings, float width) const;

    // The pen advance of the first `count` characters at a size (spaces included).
    static float Advance(const ShapedText& text, size_t count, float size);
    // Distance between baselines and the height of one line at a size.
    float LineAdvance(const TextSettings& settings, int size) const;
    float LineHeight(int size) const;

private:
    struct Break {
        uint32_t First, End; // characters [First, End)
        float Width;
    };
    void BreakLines(const ShapedText& text, float size, bool wrap, float width,
                    std::vector<Break>& lines) const;
    // Shortens a line so that an ellipsis of `ellipsisWidth` fits after it in `width`.
    static void MakeRoomForEllipsis(const ShapedText& text, float size, float width, float ellipsisWidth,
                                    Break& line);
    float BlockHeight(size_t lines, const TextSettings& settings, int size) const;

    FontLibrary& m_Fonts;
};

} // namespace engine

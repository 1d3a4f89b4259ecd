// Shaping of a parsed label text with HarfBuzz, once for all sizes: per character its advance
// and its glyphs in em units, and libunibreak's break opportunities. Kerning and the CJK
// punctuation forms come from the font's own tables; ligatures are off so that every
// character keeps a glyph of its own (the layout reports one quad per character).
#pragma once

#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"

#include <cstdint>
#include <vector>

namespace engine {

struct ShapedGlyph {
    uint32_t Glyph = 0;
    // From the character's pen position, in em.
    float OffsetX = 0, OffsetY = 0;
};

struct ShapedText {
    RichText Text;
    // Per character (index into Text.Chars).
    std::vector<float> Advance;       // em
    std::vector<uint32_t> FirstGlyph; // glyphs of char i: [FirstGlyph[i], FirstGlyph[i + 1])
    std::vector<char> Breaks;         // LINEBREAK_* after char i
    std::vector<ShapedGlyph> Glyphs;
};

// The em quad (U+2001): a blank one em wide that the emoji pictures are laid over.
inline constexpr char32_t kEmQuad = 0x2001;

// The character itself, or U+FFFD for what the line breaker and the shaper must never see:
// noncharacters, surrogates and values past U+10FFFF. Every text is cleaned this way before
// line breaking (invalid UTF-8 already decodes to U+FFFD).
char32_t CleanCodePoint(char32_t code);

ShapedText ShapeText(RichText text, FontLibrary& fonts);
// libunibreak's break opportunities (LINEBREAK_* after each character) for Chinese text,
// sparing libunibreak the runs of ideographs, between which a break is always allowed. The
// codes must be clean (CleanCodePoint).
void FindLineBreaks(const uint32_t* codes, size_t n, char* breaks);
// The same into an existing result, reusing its memory.
void ShapeText(RichText text, FontLibrary& fonts, ShapedText& shaped);
// Shapes shaped.Text (already parsed) in place.
void ShapeParsedText(FontLibrary& fonts, ShapedText& shaped);

} // namespace engine

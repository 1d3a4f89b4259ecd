// Rich-text markup of labels: <b>...</b> and <color=#rrggbb>/<color=#rrggbbaa>...</color>.
// The parser turns a UTF-8 label text into the sequence of characters the layout draws, each
// with its style and its position in the original text (as UTF-16 units and UTF-8 bytes, so
// callers that cut texts by either count agree with the layout). Depends only on Math.h.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontStyle : uint8_t { Normal = 0, Bold = 1 };

// A colour in 8 bits a channel, as tags write it (keeps per-character records small).
struct PackedColor {
    uint8_t R = 255, G = 255, B = 255, A = 255;
    Color ToColor() const { return {R / 255.f, G / 255.f, B / 255.f, A / 255.f}; }
    bool operator==(const PackedColor&) const = default;
};

// One code point of the text that is not part of a tag.
struct TextChar {
    char32_t Code = 0;
    // Where the code point sits in the original text.
    uint32_t Utf16Index = 0;
    uint32_t ByteIndex = 0;
    // Where a line that begins with this character begins in the original text: opening tags
    // right before the character belong to its line, so cutting the text there keeps them.
    uint32_t LineStartUtf16 = 0;
    uint32_t LineStartByte = 0;
    FontStyle Style = FontStyle::Normal;
    bool HasColor = false;
    PackedColor Tint;
};

struct RichText {
    std::vector<TextChar> Chars;
    uint32_t Utf16Length = 0;
    uint32_t ByteLength = 0;
};

// With markup off every character shows. With it on, a tag counts only when it is well formed
// and has its partner (an opening tag its closing tag and the other way round); any other
// "<...>" shows as text. Invalid UTF-8 bytes become U+FFFD.
RichText ParseRichText(std::string_view utf8, bool markup, FontStyle baseStyle);
// The same into an existing result, reusing its memory.
void ParseRichText(std::string_view utf8, bool markup, FontStyle baseStyle, RichText& result);

// Decodes UTF-8 into code points with their byte offsets (invalid bytes become U+FFFD).
struct DecodedChar {
    char32_t Code;
    uint32_t ByteIndex;
    uint32_t ByteLength;
};
std::vector<DecodedChar> DecodeUtf8(std::string_view utf8);
void DecodeUtf8(std::string_view utf8, std::vector<DecodedChar>& out);
void AppendUtf8(std::string& out, char32_t code);

} // namespace engine

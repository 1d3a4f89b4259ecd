// Reading one UTF-8 sequence: the rule every reader of text shares (the layout's decoder, the
// table checker), so that a stray byte, a cut-short sequence, an overlong form, an encoded
// surrogate or a value past U+10FFFF is not UTF-8 to any of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

struct Utf8Sequence {
    char32_t Code;   // U+FFFD when the bytes are not UTF-8
    uint32_t Length; // the bytes it takes: the whole sequence, or 1 for a byte that starts none
    bool Valid;
};

// The sequence that starts at text[i] (i < text.size()).
inline Utf8Sequence ReadUtf8(std::string_view text, size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80)
        return {b0, 1, true};
    const uint32_t length = (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return {0xFFFD, 1, false};
    char32_t code = b0 & (0x7F >> length);
    for (uint32_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return {0xFFFD, 1, false};
        code = (code << 6) | (b & 0x3F);
    }
    // A well-formed sequence whose value is no character is read as one replacement character.
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {0xFFFD, length, false};
    return {code, length, true};
}

} // namespace engine

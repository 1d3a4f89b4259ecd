// Graphemes: the characters as a person sees them. A letter with its combining marks, an emoji
// with its skin tone, its variation selector or its joined parts, a flag's two letters and a
// Hangul syllable's jamo are each one character (an extended grapheme cluster). A text field
// counts and edits by them, so a limit never cuts a character in half. Also whether a text shows
// anything at all, since blanks, zero-width characters and direction marks show nothing.
// Character properties come from HarfBuzz's Unicode tables.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// The indexes in `codes` at which a character begins (0 first for a non-empty text).
std::vector<size_t> GraphemeStarts(const std::vector<char32_t>& codes);
// The number of characters of a UTF-8 text.
size_t CountGraphemes(std::string_view utf8);
// Whether a text holds something a person sees: not only blanks (of any width), zero-width
// characters, direction controls, variation selectors or marks without a letter to sit on.
bool HasVisibleCharacter(std::string_view utf8);

} // namespace engine

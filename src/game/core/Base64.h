// Base64 with the standard alphabet and "=" padding, without line breaks: the text form of the
// saves. Encoding is on the per-frame save path, so it runs 24 bytes at a time with AVX2 where
// the processor has it; decoding is strict and accepts only what the encoder can produce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

constexpr size_t Base64EncodedSize(size_t bytes) {
    return (bytes + 2) / 3 * 4;
}

// Replaces out with the Base64 text of the bytes (its capacity is reused).
void Base64Encode(const uint8_t* data, size_t size, std::string& out);
std::string Base64Encode(std::string_view bytes);

// The bytes of a Base64 text, or nothing when the text is not exactly the padded standard
// form: a length that is a multiple of four, only alphabet characters, "=" only as the last one
// or two characters, and zero bits in the unused low bits of the last character.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace game

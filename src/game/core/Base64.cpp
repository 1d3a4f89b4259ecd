/*
 * Converts bytes to Base64 text and back. Encoding runs in up to three stages over one output
 * buffer: AVX2 blocks where the processor supports them, then groups of three bytes through a
 * table, then a padded group for the one or two bytes left. Each stage continues where the
 * previous one stopped, which works because the first two consume multiples of three bytes.
 * Decoding takes four characters at a time and treats a padded last group separately.
 */
#include "game/core/Base64.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PHONETALE_BASE64_AVX2 1
#endif

namespace game {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two output characters per 12 input bits: one table read per two characters.
struct PairTable {
    // Indexed by 12 bits. The first character sits in the low byte, so copying the entry to memory
    // on a little-endian machine writes the characters in order: entry 1 is 0x4241, stored as
    // "AB".
    std::array<uint16_t, 4096> Pairs{};
    constexpr PairTable() {
        for (int i = 0; i < 4096; ++i)
            Pairs[size_t(i)] =
                uint16_t(uint8_t(kAlphabet[i >> 6]) | (uint16_t(uint8_t(kAlphabet[i & 63])) << 8));
    }
};
constexpr PairTable kPairs;

// Maps a character to its 6-bit value, or to -1 outside the alphabet, "=" included. The negative
// mark survives an OR, so one sign test checks a whole group.
struct DecodeTable {
    std::array<int8_t, 256> Values{};
    constexpr DecodeTable() {
        for (auto& v : Values)
            v = -1;
        for (int i = 0; i < 64; ++i)
            Values[uint8_t(kAlphabet[i])] = int8_t(i);
    }
};
constexpr DecodeTable kDecode;

// Encodes whole groups of three bytes; returns the number of input bytes consumed.
size_t EncodeScalar(const uint8_t* in, size_t size, char* out) {
    size_t i = 0;
    for (; i + 3 <= size; i += 3, out += 4) {
        // "Man" gives 0x4D616E; the halves 0x4D6 and 0x16E select "TW" and "Fu".
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        const uint16_t a = kPairs.Pairs[v >> 12];
        const uint16_t b = kPairs.Pairs[v & 0xFFF];
        std::memcpy(out, &a, 2);
        std::memcpy(out + 2, &b, 2);
    }
    return i;
}

#ifdef PHONETALE_BASE64_AVX2
// Twelve bytes per 128-bit lane become sixteen 6-bit indices (the reshuffle and the multiply
// shifts of Muła and Lemire's method), which a lookup of per-range offsets turns into ASCII.
__attribute__((target("avx2"))) size_t EncodeAvx2(const uint8_t* in, size_t size, char* out) {
    // Turns each group a, b, c into b, a, c, b, so that every 6-bit field lies whole inside one
    // 16-bit word.
    const __m256i shuffle = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10, 1, 0, 2, 1, 4,
                                             3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    // The multiplications act as a different shift for each word: the high-half products move the
    // first and third fields right by 10 and 6, the low-half ones move the second and fourth left
    // by 4 and 8. Each field ends in its own byte.
    const __m256i maskHigh = _mm256_set1_epi32(0x0fc0fc00);
    const __m256i mulHigh = _mm256_set1_epi32(0x04000040);
    const __m256i maskLow = _mm256_set1_epi32(0x003f03f0);
    const __m256i mulLow = _mm256_set1_epi32(0x01000010);
    // Slot 0 serves lower case, 1 to 10 the digits, 11 and 12 "+" and "/", and 13 upper case. Each
    // entry is the distance from index to character.
    const __m256i offsets = _mm256_setr_epi8(
        'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
        '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0, 'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
        '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    size_t i = 0;
    // Each step reads 16 bytes at i and at i + 12, so 28 bytes must remain.
    for (; i + 28 <= size; i += 24, out += 32) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 12));
        // The shuffle cannot cross 128-bit lanes, so each lane gets its own 12 bytes to use and
        // ignores its last 4.
        __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
        v = _mm256_shuffle_epi8(v, shuffle);
        const __m256i t1 = _mm256_mulhi_epu16(_mm256_and_si256(v, maskHigh), mulHigh);
        const __m256i t3 = _mm256_mullo_epi16(_mm256_and_si256(v, maskLow), mulLow);
        const __m256i indices = _mm256_or_si256(t1, t3);
        // Saturating subtraction gives 0 for indices up to 51 and 1 to 12 for 52 to 63. Indices
        // below 26 are then moved to slot 13. Index 27 stays in slot 0 and becomes "b".
        __m256i range = _mm256_subs_epu8(indices, _mm256_set1_epi8(51));
        const __m256i less = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), indices);
        range = _mm256_or_si256(range, _mm256_and_si256(less, _mm256_set1_epi8(13)));
        const __m256i ascii = _mm256_add_epi8(_mm256_shuffle_epi8(offsets, range), indices);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), ascii);
    }
    return i;
}

// Must be asked before EncodeAvx2 is called, since its instructions fault on a processor without
// AVX2. The answer is kept after the first call.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
} // namespace

void Base64Encode(const uint8_t* data, size_t size, std::string& out) {
    out.resize(Base64EncodedSize(size));
    char* dst = out.data();
    size_t done = 0;
#ifdef PHONETALE_BASE64_AVX2
    if (HasAvx2())
        done = EncodeAvx2(data, size, dst);
#endif
    // With 50 bytes, AVX2 takes 24 and this call 24 more, so the tail starts at character 64 and
    // holds the last 2 bytes.
    done += EncodeScalar(data + done, size - done, dst + done / 3 * 4);
    char* tail = dst + done / 3 * 4;
    const size_t rest = size - done;
    // Missing bytes count as zero bits: "M" alone becomes "TQ==".
    if (rest == 1) {
        const uint32_t v = uint32_t(data[done]) << 16;
        tail[0] = kAlphabet[v >> 18];
        tail[1] = kAlphabet[(v >> 12) & 63];
        tail[2] = '=';
        tail[3] = '=';
    } else if (rest == 2) {
        const uint32_t v = (uint32_t(data[done]) << 16) | (uint32_t(data[done + 1]) << 8);
        tail[0] = kAlphabet[v >> 18];
        tail[1] = kAlphabet[(v >> 12) & 63];
        tail[2] = kAlphabet[(v >> 6) & 63];
        tail[3] = '=';
    }
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    size_t padding = 0;
    // Looks at the last two characters alone. A "=" anywhere else meets -1 in the table and fails.
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.resize(text.size() / 4 * 3 - padding);
    uint8_t* dst = reinterpret_cast<uint8_t*>(out.data());
    const size_t fullGroups = text.size() / 4 - (padding ? 1 : 0);
    const auto* src = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t g = 0; g < fullGroups; ++g, src += 4, dst += 3) {
        const int32_t a = kDecode.Values[src[0]], b = kDecode.Values[src[1]];
        const int32_t c = kDecode.Values[src[2]], d = kDecode.Values[src[3]];
        if ((a | b | c | d) < 0)
            return std::nullopt;
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        dst[0] = uint8_t(v >> 16);
        dst[1] = uint8_t(v >> 8);
        dst[2] = uint8_t(v);
    }
    if (padding) {
        // The first "=" of a double padding is not looked up but taken as 0. "TQ==" gives 0x4D0000
        // and passes the check below; "TR==" gives 0x4D1000 and is refused.
        const int32_t a = kDecode.Values[src[0]], b = kDecode.Values[src[1]];
        const int32_t c = padding == 1 ? kDecode.Values[src[2]] : 0;
        if ((a | b | c) < 0)
            return std::nullopt;
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6);
        // Only the canonical text of the bytes decodes: the bits past the last byte are zero.
        if (padding == 2 ? (v & 0xFFFF) != 0 : (v & 0xFF) != 0)
            return std::nullopt;
        dst[0] = uint8_t(v >> 16);
        if (padding == 1)
            dst[1] = uint8_t(v >> 8);
    }
    return out;
}

} // namespace game

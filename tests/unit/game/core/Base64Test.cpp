#include "game/core/Base64.h"

#include <gtest/gtest.h>
#include <random>

namespace game {
namespace {

TEST(Base64Test, EncodesTheStandardPaddedForm) {
    EXPECT_EQ(Base64Encode(""), "");
    EXPECT_EQ(Base64Encode("f"), "Zg==");
    EXPECT_EQ(Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64Encode("foo"), "Zm9v");
    EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(Base64Encode(std::string("\xfb\xff\xbf", 3)), "+/+/");
}

TEST(Base64Test, WideAndScalarPathsAgreeAtEveryLengthAndOffset) {
    // Lengths around the 24-byte steps and their 28-byte read window; each result is checked
    // by decoding it back and against a plain bit-by-bit encoder.
    std::mt19937 random(7);
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t size = 0; size < 200; ++size) {
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = char(random());
        std::string expected;
        for (size_t i = 0; i < size; i += 3) {
            uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
            if (i + 1 < size)
                v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
            if (i + 2 < size)
                v |= uint8_t(bytes[i + 2]);
            expected += alphabet[v >> 18];
            expected += alphabet[(v >> 12) & 63];
            expected += i + 1 < size ? alphabet[(v >> 6) & 63] : '=';
            expected += i + 2 < size ? alphabet[v & 63] : '=';
        }
        const std::string text = Base64Encode(bytes);
        ASSERT_EQ(text, expected) << size;
        ASSERT_EQ(Base64Decode(text), bytes) << size;
    }
}

TEST(Base64Test, DecodesOnlyTheCanonicalForm) {
    const char* rejected[] = {
        "Zg=",      // length not a multiple of four
        "Zg",       // no padding
        "Z===",     // three padding characters
        "Zm9v\n",   // a line break
        " Zm9v",    // white space
        "Zm-v",     // outside the alphabet (URL-safe form)
        "Zg==Zm9v", // padding in the middle
        "Zh==",     // bits after the last byte
        "Zm9=",     // bits after the last byte
        "=Zm9",     // padding first
    };
    for (const char* text : rejected)
        EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
    EXPECT_EQ(Base64Decode(""), std::string());
    EXPECT_EQ(Base64Decode("CgFBEAIYASoCCALgAwHoAwG4BAo=")->size(), 20u);
}

} // namespace
} // namespace game

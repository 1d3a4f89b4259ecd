/*
 * Runs one table of texts through ParseInteger as int32_t and as uint32_t, where nullopt means the
 * text is refused.
 */
#include "engine/core/ParseInteger.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ParseIntegerTest, TakesASignAndDigitsOnlyWithinTheTypesRange) {
    struct Case {
        const char* Text;
        std::optional<int32_t> Signed;
        std::optional<uint32_t> Unsigned;
    };
    // The unsigned type refuses the minus sign itself, so "-0" is 0 when signed and nothing when
    // unsigned. 2147483648 is one past the signed maximum and fits only the unsigned type;
    // 4294967296 is one past the unsigned maximum and fits neither.
    const Case cases[] = {
        {"42", 42, 42u},
        {"+42", 42, 42u},
        {"-42", -42, std::nullopt},
        {"-0", 0, std::nullopt},
        {"2147483647", 2147483647, 2147483647u},
        {"-2147483648", INT32_MIN, std::nullopt},
        {"2147483648", std::nullopt, 2147483648u},
        {"4294967296", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"++5", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"5x", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes in the message make the empty text and stray spaces visible.
        EXPECT_EQ(ParseInteger<int32_t>(c.Text), c.Signed) << '"' << c.Text << '"';
        EXPECT_EQ(ParseInteger<uint32_t>(c.Text), c.Unsigned) << '"' << c.Text << '"';
    }
}

} // namespace
} // namespace engine

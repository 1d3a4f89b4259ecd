// Characters as a person sees them: combining marks, emoji sequences, flags and Hangul jamo are
// one character each; blanks and invisible characters show nothing.
#include "engine/text/Graphemes.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

TEST(Graphemes, CountsWhatAPersonSees) {
    const struct {
        const char* Text;
        size_t Characters;
    } cases[] = {
        {"", 0},
        {"Mia", 3},
        {"小明", 2},
        {"e\u0301", 1},                                    // e with a combining acute
        {"\U0001F44D\U0001F3FD", 1},                       // thumbs up, medium skin tone
        {"\u2764\uFE0F", 1},                               // red heart with the emoji selector
        {"\U0001F469\u200D\U0001F469\u200D\U0001F467", 1}, // a family joined by ZWJs
        {"\U0001F3F3\uFE0F\u200D\U0001F308", 1},           // rainbow flag
        {"\U0001F1F9\U0001F1FC\U0001F1EF\U0001F1F5", 2},   // two flags
        {"\U0001F1F9\U0001F1FC\U0001F1EF", 2},             // a flag and a lone letter
        {"\u1100\u1161\u11A8", 1},                         // Hangul jamo of one syllable
        {"\uD55C\uAE00", 2},                               // two precomposed syllables
        {"a\u200Db", 2},                                   // a joiner between letters joins nothing
        {"\r\n", 1},
        {"\u0915\u093F", 1}, // a Devanagari letter and its vowel sign
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountGraphemes(c.Text), c.Characters) << c.Text;
}

TEST(Graphemes, OnlyBlankOrInvisibleTextShowsNothing) {
    const struct {
        const char* Text;
        bool Visible;
    } cases[] = {
        {"", false},
        {"   ", false},
        {"\u3000\t", false},                       // ideographic space, tab
        {"\u200B\u200C\u200D\uFEFF", false},       // zero-width characters
        {"\u200E\u200F\u202A\u202E\u2066", false}, // direction marks and controls
        {"\uFE0F\u0301", false},                   // a selector and a mark with nothing to sit on
        {"\u3164\u2800", false},                   // Hangul filler, blank braille
        {" a ", true},
        {"小", true},
        {"\u200B\U0001F600", true},
        {"_", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasVisibleCharacter(c.Text), c.Visible) << c.Text;
}

} // namespace
} // namespace engine

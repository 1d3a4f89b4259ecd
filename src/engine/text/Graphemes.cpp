/*
 * Splits text into the units a reader sees as single characters, and tells whether a text would
 * show anything. Each code point is first reduced to a break class, by fixed ranges and then by
 * HarfBuzz's general category. A small state machine then decides, from the classes and a little
 * history, whether a boundary lies before the code. Its two steps must alternate in order: ask
 * about a code, then record it. Counting decodes UTF-8 and reuses the same boundaries, so counts
 * and edit positions agree.
 */
#include "engine/text/Graphemes.h"

#include "engine/text/RichText.h"

#include <hb.h>

namespace engine {
namespace {

// The grapheme break classes that the rules below tell apart.
enum class Class { Other, CR, LF, Control, Extend, ZWJ, RegionalIndicator, SpacingMark, L, V, T, LV, LVT };

hb_unicode_general_category_t Category(char32_t code) {
    static hb_unicode_funcs_t* const unicode = hb_unicode_funcs_get_default();
    return hb_unicode_general_category(unicode, code);
}

// The fixed code points and ranges come before the category switch because the categories would
// misplace them: the joiner, the non-joiner and the tag characters are format characters, which
// would become Control and force breaks.
Class ClassOf(char32_t c) {
    if (c == 0x0D)
        return Class::CR;
    if (c == 0x0A)
        return Class::LF;
    if (c == 0x200D)
        return Class::ZWJ;
    if (c >= 0x1F1E6 && c <= 0x1F1FF)
        return Class::RegionalIndicator;
    // Skin tones, emoji tag letters and the zero-width non-joiner extend what precedes them.
    if ((c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x200C)
        return Class::Extend;
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C))
        return Class::L;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6))
        return Class::V;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB))
        return Class::T;
    // Precomposed syllables are laid out in groups of 28, the first of each group having no final
    // consonant: U+AC00 gives remainder 0 and is LV, U+AC01 gives 1 and is LVT.
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? Class::LV : Class::LVT;
    switch (Category(c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return Class::Extend;
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        return Class::SpacingMark;
    case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
    case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_SURROGATE:
        return Class::Control;
    default:
        return Class::Other;
    }
}

// Emoji and the pictographs that emoji sequences join (the blocks that hold them).
bool IsPictographic(char32_t c) {
    // This early exit also keeps digits and other ASCII out of the pictographs.
    if (c < 0xA9)
        return false;
    if (c == 0xA9 || c == 0xAE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 || c == 0x24C2 ||
        c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299)
        return true;
    if ((c >= 0x2194 && c <= 0x21AA) || (c >= 0x231A && c <= 0x23FF) || (c >= 0x25AA && c <= 0x25FE) ||
        (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2934 && c <= 0x2935) || (c >= 0x2B05 && c <= 0x2B55))
        return true;
    if (c >= 0x1F1E6 && c <= 0x1F1FF)
        return false; // regional indicators pair by their own rule
    if (c >= 0x1F3FB && c <= 0x1F3FF)
        return false; // skin tones extend
    // Whole blocks are accepted, including codes that are not emoji. That only matters right after
    // a joiner, the one place where BreakBefore asks. The two exclusions above are needed because
    // their codes lie inside the first range.
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x1FC00 && c <= 0x1FFFD);
}

// Walks a text code by code, knowing enough of what came before to tell whether a character
// ends before the next code.
struct Segmenter {
    Class Previous = Class::Other;
    bool InPictographicSequence = false; // pictograph, then extenders, then maybe a joiner
    bool AfterJoinerInSequence = false;
    int RegionalCount = 0; // regional indicators in a row before this one

    // The first matching rule wins, so the order matters: the control rules precede the extender
    // rule, which makes a combining mark after a line feed start a character of its own.
    bool BreakBefore(char32_t code, Class current) const {
        const Class p = Previous;
        if (p == Class::CR && current == Class::LF)
            return false;
        if (p == Class::CR || p == Class::LF || p == Class::Control)
            return true;
        if (current == Class::CR || current == Class::LF || current == Class::Control)
            return true;
        if (p == Class::L &&
            (current == Class::L || current == Class::V || current == Class::LV || current == Class::LVT))
            return false;
        if ((p == Class::LV || p == Class::V) && (current == Class::V || current == Class::T))
            return false;
        if ((p == Class::LVT || p == Class::T) && current == Class::T)
            return false;
        if (current == Class::Extend || current == Class::ZWJ || current == Class::SpacingMark)
            return false;
        if (AfterJoinerInSequence && IsPictographic(code))
            return false;
        // An odd count means the previous indicator is still unpaired. For four in a row the
        // counts are 0, 1, 2 and 3, so breaks fall before the first and third, giving two flags.
        if (p == Class::RegionalIndicator && current == Class::RegionalIndicator && RegionalCount % 2 == 1)
            return false;
        return true;
    }

    // Extenders leave the sequence open, a joiner keeps it open once, and other codes close it.
    // Pictograph, skin tone, joiner, pictograph therefore stays whole, while two joiners in a row
    // end the sequence and the next pictograph starts a new character.
    void Advance(char32_t code, Class current) {
        if (IsPictographic(code))
            InPictographicSequence = true;
        else if (current != Class::Extend)
            InPictographicSequence =
                InPictographicSequence && current == Class::ZWJ && !AfterJoinerInSequence;
        // Reads the flag just updated above, so a joiner after an ordinary letter does not count.
        AfterJoinerInSequence = InPictographicSequence && current == Class::ZWJ;
        RegionalCount = current == Class::RegionalIndicator ? RegionalCount + 1 : 0;
        Previous = current;
    }
};

} // namespace

std::vector<size_t> GraphemeStarts(const std::vector<char32_t>& codes) {
    std::vector<size_t> starts;
    Segmenter segmenter;
    for (size_t i = 0; i < codes.size(); ++i) {
        const Class current = ClassOf(codes[i]);
        // The first code is a boundary whatever its class, so a leading combining mark still
        // counts as a character. For e, U+0301, x the result is 0 and 2.
        const bool boundary = i == 0 || segmenter.BreakBefore(codes[i], current);
        if (boundary)
            starts.push_back(i);
        segmenter.Advance(codes[i], current);
    }
    return starts;
}

size_t CountGraphemes(std::string_view utf8) {
    std::vector<char32_t> codes;
    for (const DecodedChar& c : DecodeUtf8(utf8))
        codes.push_back(c.Code);
    return GraphemeStarts(codes).size();
}

bool HasVisibleCharacter(std::string_view utf8) {
    for (const DecodedChar& decoded : DecodeUtf8(utf8)) {
        const char32_t c = decoded.Code;
        // Fillers and blanks that fonts draw as nothing although they are letters or symbols.
        if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x2800 || c == 0x034F ||
            (c >= 0x180B && c <= 0x180F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0000 && c <= 0xE0FFF) ||
            c == 0x17B4 || c == 0x17B5)
            continue;
        switch (Category(c)) {
        case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_SURROGATE:
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            continue;
        // Unassigned and private-use codes land here too and count as visible. A lone combining
        // mark does not, but a letter carrying one is found at the letter.
        default:
            return true;
        }
    }
    return false;
}

} // namespace engine

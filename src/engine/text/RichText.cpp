// Rich-text parsing: decode, find the tag candidates, pair them, then emit the visible
// characters with their styles.
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <optional>

namespace engine {

std::vector<DecodedChar> DecodeUtf8(std::string_view s) {
    std::vector<DecodedChar> out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::vector<DecodedChar>& out) {
    // Written by index into a vector sized for the worst case (one character per byte).
    out.resize(s.size());
    size_t count = 0;
    size_t i = 0;
    while (i < s.size()) {
        const Utf8Sequence sequence = ReadUtf8(s, i);
        // This relies on ReadUtf8 reporting a Length of at least 1: the step below advances by it,
        // and one character per byte is what keeps count inside the worst-case size.
        out[count++] = {sequence.Code, static_cast<uint32_t>(i), sequence.Length};
        i += sequence.Length;
    }
    // Cuts the unused tail: a two-byte character followed by "!" was sized as 3 entries and ends
    // as 2.
    out.resize(count);
}

// Picks the sequence length by the size of the code point, then writes six bits per continuation
// byte. U+20AC takes the three-byte branch and gives E2 82 AC. The code point is expected to be at
// most 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

enum class TagKind { Bold, Color };

struct Tag {
    size_t First = 0, Last = 0; // code point range of "<" .. ">" inclusive
    TagKind Kind = TagKind::Bold;
    bool Closing = false;
    PackedColor Value;
    bool Valid = false;
    // Index of the other tag of the pair in the tag list, meaningful once Valid is set.
    size_t Partner = 0;
};

// Returns -1 for anything that is not a hex digit, which makes ReadTag turn the whole tag down.
int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

// Reads a tag whose "<" is at `first` and whose ">" is at `last`.
std::optional<Tag> ReadTag(const std::vector<DecodedChar>& chars, size_t first, size_t last) {
    std::u32string body;
    for (size_t k = first + 1; k < last; ++k)
        body += chars[k].Code;
    Tag tag;
    tag.First = first;
    tag.Last = last;
    // The comparison is exact, so "<B>" or "<b >" is no tag and shows as text.
    if (body == U"b" || body == U"/b") {
        tag.Kind = TagKind::Bold;
        tag.Closing = body[0] == '/';
        return tag;
    }
    if (body == U"/color") {
        tag.Kind = TagKind::Color;
        tag.Closing = true;
        return tag;
    }
    static constexpr std::u32string_view kColor = U"color=#";
    // Exactly six or eight digits may follow the prefix, so the body has 13 or 15 characters. The
    // digit loop below reads pairs and needs this even count to stay inside the body.
    if (body.size() != kColor.size() + 6 && body.size() != kColor.size() + 8)
        return std::nullopt;
    if (std::u32string_view(body).substr(0, kColor.size()) != kColor)
        return std::nullopt;
    // Alpha starts opaque because the six-digit form leaves the fourth channel untouched: "ff8000"
    // gives 255, 128, 0, 255.
    uint8_t channels[4] = {255, 255, 255, 255};
    for (size_t c = 0; kColor.size() + 2 * c < body.size(); ++c) {
        int high = HexDigit(body[kColor.size() + 2 * c]), low = HexDigit(body[kColor.size() + 2 * c + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[c] = static_cast<uint8_t>(high * 16 + low);
    }
    tag.Kind = TagKind::Color;
    tag.Value = {channels[0], channels[1], channels[2], channels[3]};
    return tag;
}

} // namespace

RichText ParseRichText(std::string_view utf8, bool markup, FontStyle baseStyle) {
    RichText result;
    ParseRichText(utf8, markup, baseStyle, result);
    return result;
}

// Works in two passes, since whether a tag counts depends on a partner that may come much later:
// first collect and pair the tags, then walk the characters and emit those outside valid tags.
void ParseRichText(std::string_view utf8, bool markup, FontStyle baseStyle, RichText& result) {
    thread_local std::vector<DecodedChar> chars;
    DecodeUtf8(utf8, chars);
    result.Chars.clear();
    result.ByteLength = static_cast<uint32_t>(utf8.size());
    // Without a "<" there is no tag to look for.
    markup = markup && utf8.find('<') != std::string_view::npos;

    // Every "<...>" without a "<" or line feed inside is a candidate.
    thread_local std::vector<Tag> tags;
    // Must happen with markup off too: the list outlives the call, and the emitting loop below
    // would otherwise apply the tags of the previous text.
    tags.clear();
    if (markup) {
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i].Code != '<')
                continue;
            size_t j = i + 1;
            while (j < chars.size() && chars[j].Code != '>' && chars[j].Code != '<' && chars[j].Code != '\n')
                ++j;
            if (j < chars.size() && chars[j].Code == '>') {
                if (auto tag = ReadTag(chars, i, j)) {
                    tags.push_back(*tag);
                    // Goes on behind the tag. When nothing was recognised, i stays put, so in
                    // "<<b>" the second "<" still gets its own try.
                    i = j;
                }
            }
        }
        // A closing tag pairs with the latest unpaired opening tag of its kind.
        std::vector<size_t> open;
        for (size_t t = 0; t < tags.size(); ++t) {
            if (!tags[t].Closing) {
                open.push_back(t);
                continue;
            }
            // Searches backwards and skips tags of the other kind, so overlapping pairs such as
            // "<b><color=#ff0000>x</b></color>" both count. A closing tag without a match stays
            // invalid and shows as text.
            for (size_t k = open.size(); k-- > 0;) {
                if (tags[open[k]].Kind == tags[t].Kind) {
                    tags[open[k]].Valid = tags[t].Valid = true;
                    tags[open[k]].Partner = t;
                    tags[t].Partner = open[k];
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
            }
        }
    }

    result.Chars.reserve(chars.size());
    // A depth rather than a flag: in "<b><b>x</b>y</b>" the y is still bold.
    int boldDepth = 0;
    std::vector<size_t> colors; // open colour tags, latest last
    uint32_t utf16 = 0;
    std::optional<std::pair<uint32_t, uint32_t>> lineStart; // start of the opening tags before the next char
    size_t nextTag = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        while (nextTag < tags.size() && tags[nextTag].Last < i)
            ++nextTag;
        if (nextTag < tags.size() && tags[nextTag].First == i && tags[nextTag].Valid) {
            const Tag& tag = tags[nextTag];
            // The first of several opening tags in a row sets the start. In "ab<b>c</b>" the c
            // sits at unit 5, but a line beginning with it starts at unit 2.
            if (!tag.Closing && !lineStart)
                lineStart = std::pair{utf16, chars[i].ByteIndex};
            // A closing tag belongs to the text before it, so a line start must not reach back
            // across it.
            if (tag.Closing)
                lineStart.reset();
            if (tag.Kind == TagKind::Bold) {
                boldDepth += tag.Closing ? -1 : 1;
            } else if (!tag.Closing) {
                colors.push_back(nextTag);
            } else {
                std::erase(colors, tag.Partner);
            }
            // Hidden tags still advance the position, because indices refer to the original text.
            for (size_t k = tag.First; k <= tag.Last; ++k)
                utf16 += chars[k].Code >= 0x10000 ? 2 : 1;
            i = tag.Last;
            continue;
        }
        TextChar c;
        c.Code = chars[i].Code;
        c.Utf16Index = utf16;
        c.ByteIndex = chars[i].ByteIndex;
        c.LineStartUtf16 = lineStart ? lineStart->first : utf16;
        c.LineStartByte = lineStart ? lineStart->second : c.ByteIndex;
        // Outside bold tags the base style applies, so a label that is bold throughout stays bold
        // after "</b>".
        c.Style = boldDepth > 0 ? FontStyle::Bold : baseStyle;
        if (!colors.empty()) {
            c.HasColor = true;
            c.Tint = tags[colors.back()].Value;
        }
        lineStart.reset();
        result.Chars.push_back(c);
        utf16 += c.Code >= 0x10000 ? 2 : 1;
    }
    result.Utf16Length = utf16;
}

} // namespace engine

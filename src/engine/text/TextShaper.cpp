// Runs: a run is a stretch of one style and one script (common characters such as spaces and
// digits join their neighbours), so that each script's GPOS features (Latin kerning, CJK
// punctuation) apply and bold text uses the bold face. Line feeds end runs. Within a run the
// text is shaped segment by segment between line-break opportunities (after a space, between
// ideographs), and shaped segments are cached: no kerning applies across a break opportunity.
// Latin runs use the font's English forms, every other run its Traditional Chinese ones.
#include "engine/text/TextShaper.h"

#include <algorithm>
#include <hb.h>
#include <linebreak.h>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace {

hb_script_t ScriptOf(hb_unicode_funcs_t* unicode, char32_t code) {
    // The common cases without a table lookup: ASCII, and the unified ideographs.
    if (code < 0x80)
        return (code | 0x20) >= 'a' && (code | 0x20) <= 'z' ? HB_SCRIPT_LATIN : HB_SCRIPT_INVALID;
    if ((code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF))
        return HB_SCRIPT_HAN;
    hb_script_t script = hb_unicode_script(unicode, code);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
        return HB_SCRIPT_INVALID;
    // Kana and Hangul mixed into Chinese shape as one CJK run.
    if (script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA || script == HB_SCRIPT_BOPOMOFO)
        return HB_SCRIPT_HAN;
    return script;
}

struct ShapedSegment {
    std::vector<float> Advance;
    std::vector<uint32_t> GlyphCount;
    std::vector<ShapedGlyph> Glyphs;
};

struct SegmentKey {
    std::u32string Codes;
    int Style;
    hb_script_t Script;
    bool operator==(const SegmentKey&) const = default;
};

struct SegmentKeyHash {
    size_t operator()(const SegmentKey& key) const {
        return std::hash<std::u32string>()(key.Codes) ^ (static_cast<size_t>(key.Style) << 1) ^
               (static_cast<size_t>(key.Script) << 3);
    }
};

// Shapes characters [first, end) of `codes` alone (no context from outside the segment).
const ShapedSegment& ShapeSegment(FontLibrary& fonts, FontStyle style, hb_script_t script,
                                  const std::vector<uint32_t>& codes, size_t first, size_t end) {
    static std::unordered_map<SegmentKey, ShapedSegment, SegmentKeyHash> cache;
    static thread_local hb_buffer_t* buffer = hb_buffer_create();
    // Latin runs shape as English: the font's Traditional Chinese forms would set the ellipsis
    // and the quotes of an English sentence as full-width CJK punctuation (a centred "…").
    static const hb_language_t chinese = hb_language_from_string("zh-Hant", -1),
                               english = hb_language_from_string("en", -1);
    const hb_language_t language = script == HB_SCRIPT_LATIN ? english : chinese;
    static const hb_feature_t kFeatures[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    // The cache is bounded; when full it starts again (texts on screen refill it at once).
    constexpr size_t kMaxSegments = 200000;

    // Most segments of Chinese text are one ideograph: those are found by a number.
    static std::unordered_map<uint64_t, ShapedSegment> singles;
    uint64_t single = 0;
    if (end - first == 1) {
        // Code point (21 bits), script tag (32 bits) and style (1 bit) side by side.
        single = (static_cast<uint64_t>(codes[first]) << 33) | (static_cast<uint64_t>(script) << 1) |
                 static_cast<uint64_t>(style);
        if (auto found = singles.find(single); found != singles.end())
            return found->second;
        if (singles.size() >= kMaxSegments)
            singles.clear();
    }
    thread_local SegmentKey key;
    key.Codes.assign(codes.begin() + static_cast<std::ptrdiff_t>(first),
                     codes.begin() + static_cast<std::ptrdiff_t>(end));
    key.Style = static_cast<int>(style);
    key.Script = script;
    if (single == 0) {
        if (auto found = cache.find(key); found != cache.end())
            return found->second;
        if (cache.size() >= kMaxSegments)
            cache.clear();
    }

    FontFace& face = fonts.Face(style);
    const float toEm = 1.f / face.UnitsPerEm();
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf32(buffer, codes.data() + first, static_cast<int>(end - first), 0,
                        static_cast<int>(end - first));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script == HB_SCRIPT_INVALID ? HB_SCRIPT_LATIN : script);
    hb_buffer_set_language(buffer, language);
    hb_shape(face.Hb(), buffer, kFeatures, 2);
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    ShapedSegment segment;
    segment.Advance.assign(end - first, 0.f);
    segment.GlyphCount.assign(end - first, 0);
    // A left-to-right buffer gives its glyphs in character order; a cluster's glyphs belong to
    // its first character.
    for (unsigned g = 0; g < count; ++g) {
        size_t owner = infos[g].cluster;
        ShapedGlyph glyph;
        glyph.Glyph = infos[g].codepoint;
        glyph.OffsetX = segment.Advance[owner] + static_cast<float>(positions[g].x_offset) * toEm;
        glyph.OffsetY = static_cast<float>(positions[g].y_offset) * toEm;
        segment.Advance[owner] += static_cast<float>(positions[g].x_advance) * toEm;
        segment.GlyphCount[owner] += 1;
        segment.Glyphs.push_back(glyph);
    }
    if (single != 0)
        return singles.emplace(single, std::move(segment)).first->second;
    return cache.emplace(key, std::move(segment)).first->second;
}

// Ideographs of the basic plane shaped alone, by code point: one array read per character
// for the bulk of Chinese text. Filled from ShapeSegment on first use.
struct SingleGlyph {
    float Advance = 0;
    uint32_t GlyphCount = 0; // 0: not known yet
    ShapedGlyph Glyph;
};

const SingleGlyph* FindIdeograph(FontLibrary& fonts, FontStyle style, const std::vector<uint32_t>& codes,
                                 size_t at) {
    static std::vector<SingleGlyph> tables[2];
    const uint32_t code = codes[at];
    if (code >= 0x10000)
        return nullptr;
    std::vector<SingleGlyph>& table = tables[static_cast<int>(style)];
    if (table.empty())
        table.resize(0x10000);
    SingleGlyph& entry = table[code];
    if (entry.GlyphCount == 0) {
        const ShapedSegment& shaped = ShapeSegment(fonts, style, HB_SCRIPT_HAN, codes, at, at + 1);
        // Only the usual one-glyph result fits the table; anything else takes the general path.
        if (shaped.Glyphs.size() != 1)
            return nullptr;
        entry = {shaped.Advance[0], 1, shaped.Glyphs[0]};
    }
    return &entry;
}

bool IsUnifiedIdeograph(uint32_t code) {
    return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF);
}

} // namespace

char32_t CleanCodePoint(char32_t code) {
    // Noncharacters: U+FDD0..U+FDEF and the last two code points of every plane.
    const bool nonCharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return nonCharacter || surrogate || code > 0x10FFFF ? char32_t(0xFFFD) : code;
}

void FindLineBreaks(const uint32_t* codes, size_t n, char* breaks) {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
    // libunibreak 1.1 aborts on regional indicators (the letters of a flag emoji): they go in
    // as an ideograph each, and the two letters of a flag are then kept together.
    const auto isRegional = [](uint32_t code) { return code >= 0x1F1E6 && code <= 0x1F1FF; };
    if (std::any_of(codes, codes + n, isRegional)) {
        std::vector<uint32_t> mapped(codes, codes + n);
        for (uint32_t& code : mapped)
            if (isRegional(code))
                code = 0x2F00; // KANGXI RADICAL ONE: line-break class ID, not a unified ideograph
        FindLineBreaks(mapped.data(), n, breaks);
        for (size_t i = 0, run = 0; i < n; ++i) {
            run = isRegional(codes[i]) ? run + 1 : 0;
            if (run % 2 == 1 && i + 1 < n && isRegional(codes[i + 1]))
                breaks[i] = LINEBREAK_NOBREAK;
        }
        if (n > 0)
            breaks[n - 1] = LINEBREAK_MUSTBREAK;
        return;
    }
    // Between two unified ideographs (line-break class ID) a break is always allowed, and the
    // break after an ideograph depends only on what follows it: so libunibreak runs only over
    // the stretches between ideographs, each from the ideograph before it to the one after it.
    size_t i = 0;
    while (i < n) {
        if (IsUnifiedIdeograph(codes[i]) && i + 1 < n && IsUnifiedIdeograph(codes[i + 1])) {
            breaks[i++] = LINEBREAK_ALLOWBREAK;
            continue;
        }
        // A stretch starting at i (an ideograph followed by other characters, or other
        // characters) up to and including the next ideograph, which ends it as context.
        size_t end = i + 1;
        while (end < n && !IsUnifiedIdeograph(codes[end]))
            ++end;
        const size_t last = end < n ? end : n - 1; // the context ideograph, or the text's end
        set_linebreaks_utf32(codes + i, last - i + 1, "zh", breaks + i);
        i = last;
        if (end >= n)
            break;
    }
    if (n > 0)
        breaks[n - 1] = LINEBREAK_MUSTBREAK;
}

ShapedText ShapeText(RichText text, FontLibrary& fonts) {
    ShapedText shaped;
    ShapeText(std::move(text), fonts, shaped);
    return shaped;
}

void ShapeText(RichText text, FontLibrary& fonts, ShapedText& shaped) {
    shaped.Text = std::move(text);
    ShapeParsedText(fonts, shaped);
}

void ShapeParsedText(FontLibrary& fonts, ShapedText& shaped) {
    const RichText& text = shaped.Text;
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
    const size_t n = text.Chars.size();
    thread_local std::vector<uint32_t> codes;
    codes.resize(n);
    for (size_t i = 0; i < n; ++i)
        codes[i] = CleanCodePoint(text.Chars[i].Code);
    shaped.Glyphs.clear();
    shaped.Advance.assign(n, 0.f);
    shaped.FirstGlyph.assign(n + 1, 0);
    shaped.Breaks.assign(n, LINEBREAK_NOBREAK);
    FindLineBreaks(codes.data(), n, shaped.Breaks.data());

    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    thread_local std::vector<hb_script_t> scripts;
    scripts.resize(n);
    for (size_t i = 0; i < n; ++i)
        scripts[i] = ScriptOf(unicode, text.Chars[i].Code);

    size_t start = 0;
    while (start < n) {
        if (text.Chars[start].Code == '\n') {
            ++start;
            continue;
        }
        FontStyle style = text.Chars[start].Style;
        hb_script_t script = HB_SCRIPT_INVALID;
        size_t end = start;
        for (; end < n; ++end) {
            const TextChar& c = text.Chars[end];
            if (c.Code == '\n' || c.Style != style)
                break;
            if (scripts[end] != HB_SCRIPT_INVALID) {
                if (script == HB_SCRIPT_INVALID)
                    script = scripts[end];
                else if (scripts[end] != script)
                    break;
            }
        }
        // Segments end at break opportunities; each is shaped on its own and kept, so
        // texts that share words (and every reuse of an ideograph) shape once.
        size_t segment = start;
        while (segment < end) {
            size_t segmentEnd = segment + 1;
            while (segmentEnd < end && shaped.Breaks[segmentEnd - 1] != LINEBREAK_ALLOWBREAK)
                ++segmentEnd;
            if (segmentEnd == segment + 1 && script == HB_SCRIPT_HAN && scripts[segment] == HB_SCRIPT_HAN) {
                if (const SingleGlyph* single = FindIdeograph(fonts, style, codes, segment)) {
                    shaped.FirstGlyph[segment] = static_cast<uint32_t>(shaped.Glyphs.size());
                    shaped.Advance[segment] = single->Advance;
                    shaped.Glyphs.push_back(single->Glyph);
                    segment = segmentEnd;
                    continue;
                }
            }
            const ShapedSegment& piece = ShapeSegment(fonts, style, script, codes, segment, segmentEnd);
            size_t g = 0;
            for (size_t k = 0; k < segmentEnd - segment; ++k) {
                const size_t owner = segment + k;
                shaped.FirstGlyph[owner] = static_cast<uint32_t>(shaped.Glyphs.size());
                shaped.Advance[owner] = piece.Advance[k];
                const char32_t code = codes[owner];
                for (uint32_t c = 0; c < piece.GlyphCount[k]; ++c, ++g)
                    // Spaces and the em quad are blanks: they advance the pen and draw nothing.
                    if (code != ' ' && code != kEmQuad)
                        shaped.Glyphs.push_back(piece.Glyphs[g]);
            }
            segment = segmentEnd;
        }
        start = end;
    }
    // Line feeds have no glyphs; give them (and the end) the running glyph count.
    uint32_t running = static_cast<uint32_t>(shaped.Glyphs.size());
    shaped.FirstGlyph[n] = running;
    for (size_t i = n; i-- > 0;) {
        if (codes[i] == '\n')
            shaped.FirstGlyph[i] = running;
        running = shaped.FirstGlyph[i];
        if (codes[i] == kEmQuad)
            shaped.Advance[i] = 1.f;
    }
}

} // namespace engine

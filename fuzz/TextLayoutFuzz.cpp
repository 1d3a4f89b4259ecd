// Any bytes as a label's text through rich-text parsing, shaping, line breaking and layout:
// nothing may crash, and the result must hold together (lines in text order, every quad
// pointing into the text). The first byte picks the settings: markup, wrapping, best fit, width.
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetLogToStderr(false), true);
    (void)quiet;
    static engine::FontLibrary* fonts = engine::EngineContext::Current().Fonts();
    if (!fonts || size == 0)
        return 0;
    const uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::TextSettings settings;
    settings.RichText = flags & 1;
    settings.HorizontalOverflow =
        flags & 2 ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap;
    settings.VerticalOverflow =
        flags & 4 ? engine::VerticalWrapMode::Overflow : engine::VerticalWrapMode::Truncate;
    settings.BestFit = flags & 8;
    const float width = float(20 + (flags >> 4) * 60);
    const engine::ShapedText shaped =
        engine::ShapeText(engine::ParseRichText(text, settings.RichText, engine::FontStyle::Normal), *fonts);
    Check(shaped.Advance.size() == shaped.Text.Chars.size());
    Check(shaped.Breaks.size() == shaped.Text.Chars.size());
    const engine::TextLayoutResult result =
        engine::TextLayout(*fonts).Layout(shaped, settings, engine::Rect{0, -400, width, 400});
    uint32_t end = 0; // past the last character, in UTF-16 units
    for (const engine::TextChar& c : shaped.Text.Chars)
        end = std::max(end, c.Utf16Index + (c.Code >= 0x10000 ? 2 : 1));
    for (size_t i = 1; i < result.Lines.size(); ++i)
        Check(result.Lines[i].StartByte >= result.Lines[i - 1].StartByte);
    for (const engine::TextLine& line : result.Lines)
        Check(line.StartByte <= text.size());
    for (const engine::CharQuad& quad : result.Quads)
        Check(quad.CharIdx < end && quad.MinX <= quad.MaxX && quad.MinY <= quad.MaxY);
    return 0;
}

// EmojiConverter: emoji in a label's text are replaced by em quads, and once the label is laid
// out an emoji picture is placed over each quad. The scan and the placement are pure functions
// over the text, the emoji map of the table registry and the label's laid-out glyph quads; the
// component on the label runs them as one frame-stepped task (scan now, place at the end of
// the frame, once the label has been laid out with the new text).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

struct PosStringTuple {
    int pos = 0;          // index of the placeholder among the label's drawn quads
    std::u16string emoji; // the emoji as found in the input (a key of the emoji map)
    bool operator==(const PosStringTuple&) const = default;
};

struct EmojiScanResult {
    std::u16string Output; // the input with each emoji replaced by emSpace
    std::vector<PosStringTuple> Replacements;
};

// One emoji picture to place: its size, its lower-left anchor point in the label's coordinates
// and the picture name from the emoji map.
struct EmojiPlacement {
    int Size = 0;
    float X = 0;
    float Y = 0;
    std::string ImageName;
    bool operator==(const EmojiPlacement&) const = default;
};

struct QuadVertex {
    float X = 0;
    float Y = 0;
};

class EmojiConverter : public engine::Component {
public:
    static constexpr int DefaultFontSize = 40;
    static constexpr int DefaultHeightWidth = 52;
    static constexpr char16_t emSpace = u'\u2001';

    // The emoji map keyed by the emoji's UTF-16 units, valued by picture name.
    using EmojiMap = std::map<std::u16string, std::string>;

    // Scans the text unit by unit, trying 4-, 2-, 3- and 1-unit candidates in that order, and
    // counts the units the layout draws no quad for (tags, spaces, line feeds).
    static EmojiScanResult Scan(const std::u16string& input, const EmojiMap& map);

    // Places one picture per replacement whose quad was laid out. vertices: four per drawn
    // quad (upper left, upper right, lower right, lower left); scale: the drawing surface's.
    static std::vector<EmojiPlacement> Place(const std::vector<PosStringTuple>& replacements,
                                             const std::vector<QuadVertex>& vertices, int fontSize,
                                             float scale, const EmojiMap& map);

    static int EmojiSize(int fontSize) { return DefaultHeightWidth * fontSize / DefaultFontSize; }

    // The template of one emoji picture (an inactive image node of the screen template).
    engine::Handle<engine::Object> EmojiTemplate;
    // The emoji map to use instead of the table registry's (tools and tests).
    const EmojiMap* MapOverride = nullptr;
    // The pictures placed on the label and not yet removed.
    std::vector<engine::Handle<engine::Object>> objectList;

    // Removes the pictures placed before, then converts the label's current text.
    void ReplaceEmoji(engine::Text& label);
    void Configure(engine::TemplateProperties& properties) override;

private:
    engine::Task ParseEmoji(engine::Handle<engine::Text> label, std::u16string inputString);
};

// UTF-8 <-> UTF-16 for the scan, which counts 16-bit units as the label's text does.
std::u16string ToUtf16(const std::string& text);
std::string ToUtf8(const std::u16string& text);

} // namespace game

/*
 * Swaps the emoji in a label for blank placeholders and lays a picture over each one. ReplaceEmoji
 * destroys the earlier pictures and starts ParseEmoji, which rewrites the text, waits for the end
 * of the frame, then reads the laid-out vertices and creates the pictures. Scan and Place share
 * one convention: a replacement's position counts drawn quads, not characters, so both must agree
 * with the layout on which units draw nothing. Matching works on UTF-16 units, hence the
 * conversions on the way in and out.
 */
#include "game/text/EmojiConverter.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/RichText.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"

namespace game {

EmojiScanResult EmojiConverter::Scan(const std::u16string& input, const EmojiMap& map) {
    EmojiScanResult result;
    result.Output.reserve(input.size());
    int skip = 0;
    bool inTag = false;
    // 2-unit candidates come before 3-unit ones: with emoji AB and ABC both known, ABC reads as
    // AB followed by C.
    static constexpr std::size_t kCandidates[] = {4, 2, 3, 1};
    std::size_t i = 0;
    while (i < input.size()) {
        std::optional<std::u16string> winner;
        for (const std::size_t length : kCandidates) {
            // Near the end of the text the longer candidates no longer fit and are passed over; i
            // stays below the size here, so the unsigned subtraction cannot wrap.
            if (input.size() - i < length)
                continue;
            std::u16string candidate = input.substr(i, length);
            if (map.contains(candidate)) {
                winner = std::move(candidate);
                break;
            }
        }
        if (winner) {
            result.Output.push_back(emSpace);
            // The placeholder's index in Output, less the units before it that draw no quad. For
            // "a", a space and an emoji, Output holds 3 units and skip is 1, so the position is 3
            // - 1 - 1 = 1, the second drawn quad.
            result.Replacements.push_back({static_cast<int>(result.Output.size()) - 1 - skip, *winner});
            i += winner->size();
            continue;
        }
        const char16_t c = input[i];
        // Units inside a tag draw nothing, and neither do spaces and line feeds; a space inside a
        // tag is counted twice, as the layout's quad count has it.
        if (c == u'<' || inTag)
            ++skip;
        if (c == u'\n')
            ++skip;
        if (c == u' ')
            ++skip;
        // The flag changes only after the unit is counted, so both brackets count as part of the
        // tag: "<b>" adds 3 to skip, while a ">" outside a tag adds nothing.
        inTag = c == u'<' || inTag;
        if (c == u'>')
            inTag = false;
        result.Output.push_back(c);
        ++i;
    }
    return result;
}

std::vector<EmojiPlacement> EmojiConverter::Place(const std::vector<PosStringTuple>& replacements,
                                                  const std::vector<QuadVertex>& vertices, int fontSize,
                                                  float scale, const EmojiMap& map) {
    std::vector<EmojiPlacement> placements;
    for (const PosStringTuple& replacement : replacements) {
        // The placeholder was not laid out (cut off, or a count shifted by a lone "<").
        const long lowerLeft = 4L * replacement.pos + 3;
        // Position 2 has its lower-left vertex at index 11 and so needs at least 12 vertices.
        // Replacements without them are dropped, so the result can be shorter than the input and
        // must not be matched to it by index.
        if (replacement.pos < 0 || static_cast<long>(vertices.size()) < lowerLeft + 1)
            continue;
        const QuadVertex& corner = vertices[static_cast<std::size_t>(lowerLeft)];
        EmojiPlacement placement;
        // Integer arithmetic rounds down: font size 30 gives 39, and 25 gives 32 rather than 32.5.
        placement.Size = EmojiSize(fontSize);
        // Scale must not be zero.
        placement.X = corner.X / scale;
        placement.Y = corner.Y / scale;
        // An emoji without a map entry still gets its placement, with an empty picture name.
        const auto found = map.find(replacement.emoji);
        if (found != map.end())
            placement.ImageName = found->second;
        placements.push_back(std::move(placement));
    }
    return placements;
}

namespace {

// The table registry's emoji map, keyed by 16-bit units for the scan.
EmojiConverter::EmojiMap CurrentEmojiMap() {
    EmojiConverter::EmojiMap map;
    // With no active story the map stays empty, and the scan then leaves the text as it is.
    if (const PlayerController* story = PlayerController::Active())
        for (const auto& [emoji, picture] : story->Tables().EmojiAndUnicodeDictionary)
            map.emplace(ToUtf16(emoji), picture);
    return map;
}

} // namespace

void EmojiConverter::Configure(engine::TemplateProperties& properties) {
    properties.Read("EmojiTemplate", EmojiTemplate);
}

void EmojiConverter::ReplaceEmoji(engine::Text& label) {
    for (auto& placed : objectList)
        if (engine::Object* object = placed.Get())
            object->Destroy();
    objectList.clear();
    // ParseEmoji overwrites the label with placeholders, so the caller has to set the original
    // text again before a repeated call; otherwise there are no emoji left to find.
    std::u16string input = ToUtf16(label.GetText());
    if (!label.GetObject().ActiveSelf())
        label.GetObject().SetActive(true);
    StartTask(ParseEmoji(engine::Handle<engine::Text>(label), std::move(input)));
}

// Both parameters are taken by value because the task outlives the call that starts it: the
// coroutine keeps its own copies across the wait, where a reference to the caller's string would
// dangle.
engine::Task EmojiConverter::ParseEmoji(engine::Handle<engine::Text> label, std::u16string inputString) {
    const EmojiMap map = MapOverride ? *MapOverride : CurrentEmojiMap();
    const EmojiScanResult scan = Scan(inputString, map);
    // The new text has to be in place before the wait, since the vertices read afterwards must
    // belong to the text with the placeholders.
    if (engine::Text* text = label.Get())
        text->SetText(ToUtf8(scan.Output));
    co_await engine::EndOfFrame();

    // Both handles are resolved after the wait, as the label or the template may have gone in the
    // meantime; a pointer taken earlier could be stale.
    engine::Text* text = label.Get();
    engine::Object* prototype = EmojiTemplate.Get();
    if (!text || !prototype || scan.Replacements.empty())
        co_return;
    std::vector<QuadVertex> vertices;
    for (const engine::Vec2& v : text->Vertices())
        vertices.push_back({v.X, v.Y});
    // The label reports its quads in its own coordinates, whatever the interface's scale.
    const std::vector<EmojiPlacement> placements =
        Place(scan.Replacements, vertices, text->UsedFontSize(), 1.0f, map);
    for (const EmojiPlacement& placement : placements) {
        // The copy is made under the label's own object, which lets the placement's label
        // coordinates serve directly as its local position.
        engine::Object& picture = engine::Instantiate(*prototype, text->GetObject());
        engine::RectTransform& rect = picture.Transform();
        rect.AnchorMin = rect.AnchorMax = {0.5f, 1.0f};
        rect.SizeDelta = {static_cast<float>(placement.Size), static_cast<float>(placement.Size)};
        if (auto* image = picture.GetComponent<engine::Image>())
            image->SetSprite(ImageLoader::LoadEmojiImage(placement.ImageName));
        rect.SetLocalPosition({placement.X, placement.Y, 0});
        picture.SetActive(true);
        // Recorded so that the next ReplaceEmoji can destroy it.
        objectList.emplace_back(&picture);
    }
}

std::u16string ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (const engine::DecodedChar& c : engine::DecodeUtf8(text)) {
        if (c.Code >= 0x10000) {
            // Code points beyond 16 bits become a surrogate pair. U+1F600 leaves 0xF600, whose
            // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            const char32_t code = c.Code - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c.Code));
        }
    }
    return out;
}

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Reverses the split in ToUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra increment then steps over the low half.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // The placeholder U+2001 takes this branch and becomes E2 80 81.
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

} // namespace game

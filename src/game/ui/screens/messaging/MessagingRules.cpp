/*
 * Turns conversation records into what the messaging screens show: text with coloured names,
 * one-line previews, typing pauses and summed heights. PreviewText builds on TaggedText for
 * ordinary lines, and both take the table registry from the caller. ActiveTables gives null while
 * no story engine runs, so its result needs a check first.
 */
#include "game/ui/screens/messaging/MessagingRules.h"

#include "game/core/GlobalDefine.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

#include <algorithm>

namespace game::messaging {

const TableController* ActiveTables() {
    const PlayerController* story = PlayerController::Active();
    return story ? &story->Tables() : nullptr;
}

std::string TaggedText(const TableController& tables, int textId, const std::vector<int32_t>& tags) {
    std::string text = tables.GetLocaliztionText(textId);
    // Text without tags skips FormatComposite, so any braces in it stay as written.
    if (tags.empty())
        return text;
    std::vector<std::string> names;
    names.reserve(tags.size());
    for (int32_t account : tags)
        names.push_back(kTagColorOpen + tables.GetAccountText(account) + kTagColorClose);
    return FormatComposite(text, names);
}

std::string PreviewText(const TableController& tables, const History& line) {
    switch (line.Frame) {
    case MessageFrameType::Image:
        return tables.GetLocaliztionText(kPictureTextID);
    case MessageFrameType::Like:
        return kLikePreview;
    case MessageFrameType::Normal:
        return TaggedText(tables, line.MessageContent, line.Tags.value_or(IdList{}));
    case MessageFrameType::Period:
    case MessageFrameType::Empty:
        break;
    }
    return {};
}

float TypingDelay(int utf16Length) {
    // The division is on integers, so only full groups of four count: 10 units give 2 groups and
    // 0.7 seconds. The cap of 6 is reached at 220 units.
    return std::min(0.5f + 0.1f * static_cast<float>(std::max(utf16Length, 0) / 4), 6.0f);
}

bool ShowsName(int account, const int* previousAccount, MessageFrameType previousFrame) {
    if (previousAccount == nullptr)
        return true;
    return *previousAccount != account || previousFrame == MessageFrameType::Period;
}

float ContentTotal(const std::vector<float>& bubbleHeights) {
    float total = 100;
    for (float height : bubbleHeights)
        total += height + 10;
    return total;
}

float OptionPanelHeight(const std::vector<float>& optionHeights) {
    float height = 136;
    for (float option : optionHeights)
        height += option + 30;
    return height;
}

} // namespace game::messaging

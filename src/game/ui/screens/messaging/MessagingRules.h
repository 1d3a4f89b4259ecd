// The rules the conversation list, the chat screen and its bubbles share: the text a chat line
// shows (tagged accounts' names filled in, coloured), the typing pause before a line, whether a
// bubble shows its sender's name, and the heights the chat screen adds up. Pure functions over
// the conversation records and the table registry, so they are tested without a scene.
#pragma once

#include "game/conversation/MessageData.h"

#include <string>
#include <vector>

namespace game {

class TableController;

namespace messaging {

// The colour in which the name of a tagged account is written into a line's text.
inline constexpr const char* kTagColorOpen = "<color=#0c85a8>";
inline constexpr const char* kTagColorClose = "</color>";
// The text shown for a picture line in the conversation list.
inline constexpr int kPictureTextID = 10003;
// The heart shown for a like line in the conversation list (U+2764 U+FE0F).
inline constexpr const char* kLikePreview = "\u2764\uFE0F";

// The table registry of the active story engine, or null when none runs.
const TableController* ActiveTables();

// The localized text of TID textId; when tags is non-empty it is a format string whose {k}
// receives the k-th tagged account's name in the tag colour.
std::string TaggedText(const TableController& tables, int textId, const std::vector<int32_t>& tags);

// The one-line preview of a conversation's last line: text 10003 for a picture, the heart for a
// like, the tagged text for a text line, nothing for a period or empty line.
std::string PreviewText(const TableController& tables, const History& line);

// Seconds the typing indicator shows before a line whose text is utf16Length units long:
// 0.5 + 0.1 per four units, at most 6.
float TypingDelay(int utf16Length);

// Whether a bubble of the other party for account shows the sender's name, given the account and
// frame of the bubble created just before it (none when it is the first bubble).
bool ShowsName(int account, const int* previousAccount, MessageFrameType previousFrame);

// The height of the chat's bubble column for bubbles of these heights: 100 + (height + 10) each.
float ContentTotal(const std::vector<float>& bubbleHeights);

// The option panel's height for option buttons of these heights: 136 + (height + 30) each.
float OptionPanelHeight(const std::vector<float>& optionHeights);

// The room a bubble keeps above and below its content: the name row and the margins.
inline constexpr float kNameAllowance = 86;
inline constexpr float kPlainAllowance = 26;
inline float BubbleAllowance(bool showName) {
    return showName ? kNameAllowance : kPlainAllowance;
}

} // namespace messaging
} // namespace game

// The text rules of the post card and the swipe-to-close screens, kept apart from the widgets
// so they can be checked on their own: tagged account names, the folded body, the like count,
// the short date, and the release and glide-back rules of a sideways drag.
// Depends on the story core's date type and composite formatting only.
#pragma once

#include "engine/core/Math.h"
#include "game/base/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::string_view kTagColorOpen = "<color=#0c85a8>";
inline constexpr std::string_view kTagColorClose = "</color>";
inline constexpr std::string_view kReadMoreLine = "\n...<color=#0c85a8>read more</color>";

// Each tagged account becomes its coloured display name, and the text is formatted with those
// names as {0}, {1}, ...; without tags the text is returned as it is (braces stay literal).
std::string ApplyTags(std::string_view text, const std::vector<std::int32_t>& tags,
                      const std::function<std::string(std::int32_t)>& accountName);

// The first `cutByte` bytes of the body followed by the read-more line.
std::string FoldText(std::string_view text, std::size_t cutByte);

// The like count as the card shows it: the row's count, plus one while liked; empty for zero.
std::string LikeCountText(std::int32_t like, bool isLike);

// "<b>" + name + "</b>" + no-break space + text.
std::string CommentLine(std::string_view name, std::string_view text);

// The date in the regional short form of the current locale (LC_TIME); the C locale gives
// "MM/dd/yy".
std::string ShortDate(DateTime time);
// The short date, a space and the long time of day, in the forms of the current locale.
std::string GeneralDateTime(DateTime time);

// Whether a sideways drag that ends here closes the screen: a last movement of at least
// `flickLength`, or the screen pulled at least (2 x display width) / 5 to the right.
bool SwipeCloses(float lastMovement, float localX, int displayWidth, float flickLength);

// The screen's local position after a sideways drag movement: pulled right only.
engine::Vec3 SwipeMove(engine::Vec3 position, float deltaX);

// One glide step back towards the rest position (0, 0, 0), at most `maxStep` long.
engine::Vec3 GlideBack(engine::Vec3 position, float maxStep);

} // namespace game

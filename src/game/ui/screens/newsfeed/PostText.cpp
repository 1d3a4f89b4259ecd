/*
 * Pure rules that turn values into text or positions; the system locale is the one outside state
 * they read, and only for dates. Both date functions go through LocalForm, which splits ticks into
 * calendar fields and lets the locale arrange them. The three drag functions keep nothing between
 * calls, so the caller holds the position and passes it in each time.
 */
#include "game/ui/screens/newsfeed/PostText.h"

#include "game/core/GlobalDefine.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace game {

std::string ApplyTags(std::string_view text, const std::vector<std::int32_t>& tags,
                      const std::function<std::string(std::int32_t)>& accountName) {
    if (tags.empty())
        return std::string(text);
    std::vector<std::string> names;
    names.reserve(tags.size());
    for (const std::int32_t id : tags)
        names.push_back(std::string(kTagColorOpen) + accountName(id) + std::string(kTagColorClose));
    return FormatComposite(text, names);
}

std::string FoldText(std::string_view text, std::size_t cutByte) {
    // A cut past the end keeps the whole text, and the read-more line follows either way. The cut
    // has to fall between characters, or a multi-byte one is split.
    return std::string(text.substr(0, std::min(cutByte, text.size()))) + std::string(kReadMoreLine);
}

std::string LikeCountText(std::int32_t like, bool isLike) {
    // Widened to 64 bits before the addition, so that a liked 2147483647 gives 2147483648 instead
    // of overflowing.
    const std::string count = std::to_string(static_cast<std::int64_t>(like) + (isLike ? 1 : 0));
    return count == "0" ? std::string() : count;
}

std::string CommentLine(std::string_view name, std::string_view text) {
    return "<b>" + std::string(name) + "</b>\u00A0" + std::string(text);
}

namespace {

// The date-time in a strftime form of the current locale (LC_TIME); the C locale when the
// system lacks the one asked for.
std::string LocalForm(DateTime time, const char* format) {
    using namespace std::chrono;
    constexpr std::int64_t ticksPerDay = DateTime::TicksPerSecond * 86400;
    std::int64_t sinceEpoch = time.Ticks - DateTime::UnixEpochTicks;
    std::int64_t dayCount = sinceEpoch / ticksPerDay;
    std::int64_t ticksOfDay = sinceEpoch % ticksPerDay;
    // Division truncates towards zero, so a time before the Unix epoch leaves a negative
    // remainder. One second before it gives day 0 and -1 s, turned here into day -1 and 86399 s,
    // which is 23:59:59 on 31 December 1969.
    if (ticksOfDay < 0) {
        --dayCount;
        ticksOfDay += ticksPerDay;
    }
    const std::int64_t secondsOfDay = ticksOfDay / DateTime::TicksPerSecond;
    const year_month_day date{sys_days{days{dayCount}}};
    std::tm parts{};
    parts.tm_year = static_cast<int>(date.year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.tm_hour = static_cast<int>(secondsOfDay / 3600);
    parts.tm_min = static_cast<int>(secondsOfDay / 60 % 60);
    parts.tm_sec = static_cast<int>(secondsOfDay % 60);
    std::ostringstream out;
    try {
        out.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        out.imbue(std::locale::classic());
    }
    out << std::put_time(&parts, format);
    return out.str();
}

} // namespace

std::string ShortDate(DateTime time) {
    return LocalForm(time, "%x");
}

std::string GeneralDateTime(DateTime time) {
    return LocalForm(time, "%x %X");
}

bool SwipeCloses(float lastMovement, float localX, int displayWidth, float flickLength) {
    // The division is in integers: a width of 1081 gives 2162 / 5 = 432. The movement is signed,
    // so a quick flick to the left does not count as one.
    return lastMovement >= flickLength || localX >= static_cast<float>((2 * displayWidth) / 5);
}

engine::Vec3 SwipeMove(engine::Vec3 position, float deltaX) {
    position.X += deltaX;
    // From X 30 a movement of -50 stops at 0 instead of -20, and Z is cleared with it.
    if (position.X <= 0)
        return {0, position.Y, 0};
    return position;
}

engine::Vec3 GlideBack(engine::Vec3 position, float maxStep) {
    const float distance = position.Length();
    // An infinite maxStep also ends here, before the division. Otherwise the vector is shortened
    // along its own direction: X 100 with a step of 16 becomes 84.
    if (distance <= maxStep || distance == 0)
        return {0, 0, 0};
    return position - position * (maxStep / distance);
}

} // namespace game

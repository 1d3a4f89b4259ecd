// A date-time as the game stores it: a count of 100-nanosecond ticks since 0001-01-01 00:00:00,
// without a time zone (the save keeps the local wall-clock time as it was read).
// Depends only on the standard library; the calendar is std::chrono's (DateTime.cpp).
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace game {

struct DateTime {
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    static constexpr int64_t TicksPerSecond = 10000000;

    int64_t Ticks = MinTicks;

    static constexpr DateTime Min() { return DateTime{MinTicks}; }
    static constexpr DateTime Max() { return DateTime{MaxTicks}; }
    // The current local wall-clock time.
    static DateTime Now();
    // From a calendar date and time of day (no range checks beyond the calendar's own).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // "yyyy-MM-dd HH:mm:ss" (with ".fffffff" when there are sub-second ticks), for logs and tools.
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;
};

} // namespace game

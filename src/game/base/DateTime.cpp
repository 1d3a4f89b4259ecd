/*
 * Converts clock and calendar values to 100-nanosecond ticks and back to text by way of the Unix
 * epoch, where std::chrono starts counting. Now and FromCivil add UnixEpochTicks and ToString
 * subtracts it; no zone is kept in the result.
 */
#include "game/base/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {

namespace {
// The ticks of a date-time as a duration, so that the calendar arithmetic is std::chrono's.
using TickDuration = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
} // namespace

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // One microsecond is 10 ticks. tm_gmtoff is in seconds east of UTC, so UTC+1 adds 3600 *
    // 10000000 ticks.
    return DateTime{UnixEpochTicks + micros * 10 + int64_t(local.tm_gmtoff) * TicksPerSecond};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / std::chrono::month(unsigned(month)) /
                        std::chrono::day(unsigned(day))};
    // The time of day is added without a range check: hour 24 on 1970-01-01 gives 1970-01-02
    // 00:00:00, 864000000000 ticks after the epoch.
    const auto time = date + hours(hour) + minutes(minute) + seconds(second);
    return DateTime{UnixEpochTicks + duration_cast<TickDuration>(time.time_since_epoch()).count()};
}

std::string DateTime::ToString() const {
    using namespace std::chrono;
    const sys_time<TickDuration> at{TickDuration(Ticks - UnixEpochTicks)};
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one tick
    // before the epoch prints as 1969-12-31 23:59:59.9999999.
    const sys_days day = floor<days>(at);
    const year_month_day date(day);
    const hh_mm_ss<TickDuration> time(at - day);
    const int64_t fraction = time.subseconds().count();
    char text[48];
    const int y = int(date.year());
    const unsigned m = unsigned(date.month()), d = unsigned(date.day());
    const long long h = time.hours().count(), min = time.minutes().count(), s = time.seconds().count();
    if (fraction == 0)
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", y, m, d, h, min, s);
    else
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%07lld", y, m, d, h, min, s,
                      (long long)fraction);
    return text;
}

} // namespace game

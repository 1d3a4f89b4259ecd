#include "game/base/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {

namespace {
// Days from 1970-01-01 to the given civil date (proleptic Gregorian), after H. Hinnant.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
constexpr int64_t TicksPerDay = 864000000000;
} // namespace

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime{UnixEpochTicks + micros * 10 + int64_t(local.tm_gmtoff) * TicksPerSecond};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    return DateTime{UnixEpochTicks + days * TicksPerDay +
                    (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * TicksPerSecond};
}

std::string DateTime::ToString() const {
    const int64_t sinceEpoch = Ticks - UnixEpochTicks;
    int64_t days = sinceEpoch / TicksPerDay;
    int64_t rest = sinceEpoch % TicksPerDay;
    if (rest < 0) {
        rest += TicksPerDay;
        --days;
    }
    // Civil date from days since 1970-01-01, the inverse of DaysFromCivil.
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    const int64_t seconds = rest / TicksPerSecond;
    const int64_t fraction = rest % TicksPerSecond;
    char text[48];
    if (fraction == 0)
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld", (long long)y, m, d,
                      (long long)(seconds / 3600), (long long)(seconds / 60 % 60), (long long)(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld.%07lld", (long long)y, m, d,
                      (long long)(seconds / 3600), (long long)(seconds / 60 % 60), (long long)(seconds % 60),
                      (long long)fraction);
    return text;
}

} // namespace game

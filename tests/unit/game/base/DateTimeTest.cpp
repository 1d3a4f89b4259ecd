#include "game/base/DateTime.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Civil dates against tick counts fixed independently of the calendar code: the epoch and range
// constants of the header, and leap-year days on either side of the epoch.
TEST(DateTimeTest, CivilDatesAndTheirTextMatchTheTickCounts) {
    struct Case {
        int Year, Month, Day, Hour, Minute, Second;
        int64_t Ticks;
        const char* Text;
    };
    constexpr int64_t day = 864000000000;
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, DateTime::MinTicks, "0001-01-01 00:00:00"},
        {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks, "1970-01-01 00:00:00"},
        {1969, 12, 31, 23, 0, 0, DateTime::UnixEpochTicks - day / 24, "1969-12-31 23:00:00"},
        {2000, 3, 1, 0, 0, 0, DateTime::UnixEpochTicks + 11017 * day, "2000-03-01 00:00:00"},
        {2024, 2, 29, 12, 30, 5, DateTime::UnixEpochTicks + 19782 * day + (45005 * DateTime::TicksPerSecond),
         "2024-02-29 12:30:05"},
        {1900, 3, 1, 0, 0, 0, DateTime::UnixEpochTicks - 25508 * day, "1900-03-01 00:00:00"},
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - (DateTime::TicksPerSecond - 1),
         "9999-12-31 23:59:59"},
    };
    for (const Case& c : cases) {
        const DateTime time = DateTime::FromCivil(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second);
        EXPECT_EQ(time.Ticks, c.Ticks) << c.Text;
        EXPECT_EQ(time.ToString(), c.Text);
    }
    EXPECT_EQ(DateTime::Max().ToString(), "9999-12-31 23:59:59.9999999");
    EXPECT_EQ(DateTime{DateTime::UnixEpochTicks - 1}.ToString(), "1969-12-31 23:59:59.9999999");
}

} // namespace
} // namespace game

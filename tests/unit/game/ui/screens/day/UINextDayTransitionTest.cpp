/*
 * Checks which named picture elements the rules for a day switch on, without building a scene or a
 * screen. Rules flattens the rule list into a map; a test then looks up single names or narrows a
 * group through ShownAmong and compares the whole set, so an extra element fails just as a missing
 * one does.
 */
#include "game/ui/screens/day/UINextDayTransition.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace game {
namespace {

// The ids in flags are the ones the predicate answers true for, so the default means that nothing
// has happened yet. If the rules listed a name twice, the later entry would win.
std::map<std::string, bool> Rules(int d, std::set<int> flags = {}) {
    std::map<std::string, bool> out;
    for (const auto& [name, shown] : NextDayElementRules(d, [&flags](int id) { return flags.contains(id); }))
        out[name] = shown;
    return out;
}

// Uses at(), so a name the rules don't contain throws and fails the test instead of passing as
// hidden.
std::set<std::string> ShownAmong(const std::map<std::string, bool>& rules,
                                 std::initializer_list<const char*> names) {
    std::set<std::string> shown;
    for (const char* name : names)
        if (rules.at(name))
            shown.insert(name);
    return shown;
}

TEST(NextDayElementRulesTest, TheSecondDayShowsDecemberPagesAndTheDailyProps) {
    const auto rules = Rules(2);
    EXPECT_EQ(
        ShownAmong(rules, {"calendar01_night", "calendar02_night", "calendar03_night", "calendar04_night"}),
        (std::set<std::string>{"calendar01_night"}));
    EXPECT_EQ(ShownAmong(rules, {"month_12_night", "month_12_R_night", "month_1_night", "month_1_R_night",
                                 "month_12_day", "month_12_R_day", "month_1_day", "month_1_R_day"}),
              (std::set<std::string>{"month_12_night", "month_12_day"}));
    EXPECT_FALSE(rules.at("cat_night"));
    EXPECT_FALSE(rules.at("cat_day"));
    EXPECT_TRUE(rules.at("cup_night"));
    EXPECT_FALSE(rules.at("laptop_day"));
    EXPECT_TRUE(rules.at("chair_day"));
    // The page index counts from 0 and the last argument selects the night side, which shows date
    // d - 1. With d = 2, index 0 is up at night (date 1) and index 1 by day (date 2).
    EXPECT_TRUE(DatePageShown(0, 2, true));
    EXPECT_TRUE(DatePageShown(1, 2, false));
    EXPECT_FALSE(DatePageShown(1, 2, true));
}

TEST(NextDayElementRulesTest, PagesFollowTheShownDateAndMonthsTheNewDay) {
    struct Case {
        int D;
        std::set<std::string> Shown;
    };
    // At night the page and the red colour come from date d - 1 but the month comes from d: date 4
    // is month_1_R_night when d is 5, yet month_12_R_day when d is 4.
    const Case cases[] = {
        // Date 4 is red and still on page 1; the new day 5 is January, red, page 2. Date 11
        // already turns to page 3.
        {5, {"calendar01_night", "month_1_R_night", "calendar02_day", "month_1_R_day"}},
        {4, {"calendar01_night", "month_12_night", "calendar01_day", "month_12_R_day"}},
        {12, {"calendar03_night", "month_1_night", "calendar03_day", "month_1_R_day"}},
        {17, {"calendar04_night", "month_1_night", "calendar04_day", "month_1_day"}},
    };
    for (const Case& c : cases) {
        const auto rules = Rules(c.D);
        EXPECT_EQ(
            ShownAmong(rules, {"calendar01_night", "calendar02_night", "calendar03_night", "calendar04_night",
                               "calendar01_day", "calendar02_day", "calendar03_day", "calendar04_day",
                               "month_12_night", "month_12_R_night", "month_1_night", "month_1_R_night",
                               "month_12_day", "month_12_R_day", "month_1_day", "month_1_R_day"}),
            c.Shown)
            << "d = " << c.D;
    }
    // Sweeps every date from 1 to 20, so a date wrongly made red fails too.
    for (int date = 1; date <= 20; ++date)
        EXPECT_EQ(IsRedDate(date),
                  date == 4 || date == 5 || date == 6 || date == 12 || date == 18 || date == 19);
}

TEST(NextDayElementRulesTest, TheChiliShowsOnlyItsLatestStage) {
    // The chili pictures count down as flags add up: 70304 alone shows chili03, adding 70305 and
    // 70306 leaves just chili01, and 70307 on top hides chili01 as well.
    const auto rules = Rules(3, {70304, 70305, 70306});
    EXPECT_EQ(ShownAmong(rules, {"chili01_day", "chili02_day", "chili03_day"}),
              (std::set<std::string>{"chili01_day"}));
    EXPECT_FALSE(Rules(3, {70304, 70305, 70306, 70307}).at("chili01_night"));
    EXPECT_TRUE(Rules(3, {70304}).at("chili03_night"));
    EXPECT_TRUE(Rules(3, {70301}).at("postcard_day"));
    EXPECT_FALSE(Rules(3).at("postcard_night"));
}

} // namespace
} // namespace game

/*
 * Checks the achievement popup's percent text against a table of earned and total counts.
 */
#include "game/ui/screens/settings/UIAchievementPopup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(UIAchievementPopupTest, TheShareIsAWholePercentRoundedHalfAwayFromZero) {
    struct Case {
        int Earned;
        int Total;
        const char* Text;
    };
    // 1/200 is exactly 0.5 percent and becomes 1, while 1/201 falls just under and becomes 0. A
    // total of zero gives 0%.
    const std::vector<Case> cases = {{3, 8, "38%"},  {1, 3, "33%"},  {0, 8, "0%"},  {8, 8, "100%"},
                                     {3, 16, "19%"}, {1, 8, "13%"},  {5, 8, "63%"}, {2, 3, "67%"},
                                     {0, 0, "0%"},   {1, 200, "1%"}, {1, 201, "0%"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIAchievementPopup::PercentText(c.Earned, c.Total), c.Text) << c.Earned << "/" << c.Total;
}

} // namespace
} // namespace game

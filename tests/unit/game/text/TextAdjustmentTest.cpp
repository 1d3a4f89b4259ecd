#include "game/text/TextAdjustment.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The game runs in English (10) and traditional Chinese (41); the walk over the option codes
// stops at the code it finds and otherwise ends on its last option.
TEST(TextAdjustmentTest, AKnownCodeStopsTheWalkAndAnyOtherEndsOnSpanish) {
    const std::pair<int, LanguageOptionType> cases[] = {
        {10, LanguageOptionType::English},
        {6, LanguageOptionType::Chinese}, // the first option
        {41, LanguageOptionType::Spanish},
        {-1, LanguageOptionType::Spanish},
    };
    for (const auto& [code, option] : cases)
        EXPECT_EQ(TextAdjustment::TranslateSystemToCustom(code), option) << code;
}

std::string Lookup(int tid) {
    return "text " + std::to_string(tid);
}

TEST(TextAdjustmentTest, AppliesTheTextAndTheSizesOfTheLanguage) {
    TextAdjustment adjustment;
    adjustment.m_saver.TextID = 10018;
    adjustment.m_saver.DataList = {{1, 20, 40}, {1, 0, 30}, {8, 18, 26}, {0, 99, 99}};

    // English: the later of two entries for option 1 wins, and MinSize 0 leaves the minimum.
    TextAdjustmentResult english = adjustment.Apply(10, true, Lookup);
    EXPECT_EQ(english.Text, "text 10018");
    EXPECT_EQ(english.MinSize, std::nullopt);
    EXPECT_EQ(english.MaxSize, 30);
    EXPECT_EQ(adjustment.CurrentLanguage, 10);

    // Traditional Chinese falls to the Spanish entry; the Chinese one is never used.
    TextAdjustmentResult chinese = adjustment.Apply(41, true, Lookup);
    EXPECT_EQ(chinese.MinSize, 18);
    EXPECT_EQ(chinese.MaxSize, 26);

    // Without best fit only the text is set.
    TextAdjustmentResult plain = adjustment.Apply(41, false, Lookup);
    EXPECT_EQ(plain.Text, "text 10018");
    EXPECT_FALSE(plain.MinSize || plain.MaxSize);
}

TEST(TextAdjustmentTest, ALabelWithoutTextIdKeepsItsTextAndGetsItsSizes) {
    TextAdjustment adjustment;
    adjustment.m_saver.DataList = {{1, 12, 24}};
    TextAdjustmentResult result = adjustment.Apply(10, true, Lookup);
    EXPECT_FALSE(result.Text);
    EXPECT_EQ(result.MinSize, 12);
    EXPECT_EQ(result.MaxSize, 24);
}

TEST(TextAdjustmentTest, SaveDataRefillsTheListInKeyOrder) {
    ParamSave save;
    save.DataList = {{5, 1, 1}};
    save.SaveData({{1, {1, 10, 20}}, {0, {0, 11, 21}}});
    ASSERT_EQ(save.DataList.size(), 2u);
    EXPECT_EQ(save.DataList[0].MinSize, 11);
    EXPECT_EQ(save.DataList[1].MaxSize, 20);
}

} // namespace
} // namespace game

// The post card's text rules and the swipe-to-close rules, on their own.
#include "game/ui/screens/newsfeed/PostText.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace game {
namespace {

std::string Name(std::int32_t id) {
    return id == 5 ? "Cate" : id == 12 ? "JC" : "?";
}

TEST(PostTextTest, TagsBecomeColouredNamesInPlaceholderOrder) {
    EXPECT_EQ(ApplyTags("{1} met {0}", {5, 12}, Name),
              "<color=#0c85a8>JC</color> met <color=#0c85a8>Cate</color>");
    // Tags without placeholders leave the text as it is; without tags braces stay literal.
    EXPECT_EQ(ApplyTags("no names here", {5}, Name), "no names here");
    EXPECT_EQ(ApplyTags("{0} and {{braces}}", {}, Name), "{0} and {{braces}}");
    // A comment line is tagged as a whole, the commenter's name included.
    EXPECT_EQ(ApplyTags(CommentLine("{0}", "hi {1}"), {5, 12}, Name),
              "<b><color=#0c85a8>Cate</color></b>\u00A0hi <color=#0c85a8>JC</color>");
}

TEST(PostTextTest, FoldingCutsAtTheLineStartAndAddsTheReadMoreLine) {
    EXPECT_EQ(FoldText("one\ntwo\nthree", 8), "one\ntwo\n\n...<color=#0c85a8>read more</color>");
    EXPECT_EQ(FoldText("short", 99), "short\n...<color=#0c85a8>read more</color>");
}

TEST(PostTextTest, TheLikeCountIsEmptyForZeroAndCountsThePlayersLike) {
    EXPECT_EQ(LikeCountText(0, false), "");
    EXPECT_EQ(LikeCountText(0, true), "1");
    EXPECT_EQ(LikeCountText(356, false), "356");
    EXPECT_EQ(LikeCountText(356, true), "357");
}

TEST(PostTextTest, ShortDatesFollowTheCalendar) {
    const std::string date = ShortDate(DateTime::FromCivil(2022, 12, 28, 21, 10));
    // Whatever the locale's form, the day of the month is in it.
    EXPECT_NE(date.find("28"), std::string::npos) << date;
    EXPECT_NE(ShortDate(DateTime::FromCivil(1969, 7, 20)).find("20"), std::string::npos);
}

TEST(PostTextTest, ASwipeClosesOnAFlickOrFarEnoughToTheRight) {
    struct Case {
        float Last, X;
        int Width;
        float Flick;
        bool Closes;
    };
    const Case cases[] = {
        {150, 0, 1080, 150, true},                               // a flick closes at any distance
        {149, 431, 1080, 150, false},                            // (2 x 1080) / 5 = 432
        {149, 432, 1080, 150, true},  {100, 0, 1080, 100, true}, // the single post view's shorter flick
        {99, 10, 1080, 100, false},   {0, 2, 7, 100, true},      // (2 x 7) / 5 = 2 in integers
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeCloses(c.Last, c.X, c.Width, c.Flick), c.Closes) << c.Last << " " << c.X;
}

TEST(PostTextTest, TheScreenMovesRightOnlyAndGlidesBackToRest) {
    EXPECT_EQ(SwipeMove({10, 5, 3}, 20), engine::Vec3(30, 5, 3));
    EXPECT_EQ(SwipeMove({10, 5, 3}, -20), engine::Vec3(0, 5, 0));
    EXPECT_EQ(GlideBack({300, 0, 0}, 1000.f / 60), engine::Vec3(300 - 1000.f / 60, 0, 0));
    EXPECT_EQ(GlideBack({10, 0, 0}, 1000.f / 60), engine::Vec3(0, 0, 0));
}

} // namespace
} // namespace game

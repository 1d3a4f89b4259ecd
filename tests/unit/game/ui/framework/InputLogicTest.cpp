/*
 * Checks input rules that need no scene: tap tracking, drag direction, notch insets, page choice
 * and the glide. The tracker takes down, drag and up events with a touch list and a flag for a
 * widget under the finger, and runs its begin, end or cancel callbacks, which a journal counts.
 * The remaining rules are free functions whose results depend on the arguments given here.
 */
#include "game/ui/framework/InputLogic.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Counts the tracker's callbacks. The lambdas keep the journal's own address, so it has to stay in
// place and alive for as long as the tracker receives events.
struct TapJournal {
    int Begins = 0, Ends = 0, Cancels = 0;
    void Attach(TapTracker& tracker) {
        tracker.BeginCallBackFunction.push_back([this] { ++Begins; });
        tracker.EndCallBackFunction.push_back([this] { ++Ends; });
        tracker.CancelCallBackFunction.push_back([this] { ++Cancels; });
    }
};

std::vector<TouchPoint> At(float x, float y) {
    return {{{x, y}, 0}};
}

TEST(TapTrackerTest, FiftyPixelsIsATapAndFiftyOneCancelsEvenWhenComingBack) {
    TapTracker tracker;
    TapJournal journal;
    journal.Attach(tracker);
    tracker.PointerDown(At(100, 100), false);
    tracker.PointerDrag(At(150, 100));
    tracker.PointerUp(At(150, 100), false);
    EXPECT_EQ(journal.Begins, 1);
    EXPECT_EQ(journal.Ends, 1);

    tracker.PointerDown(At(100, 100), false);
    tracker.PointerDrag(At(100, 151));
    tracker.PointerDrag(At(100, 100));
    tracker.PointerUp(At(100, 100), false);
    // Only the first tap has ended. The second touch was 51 pixels away once, and returning to its
    // start does not revive it.
    EXPECT_EQ(journal.Ends, 1);
    EXPECT_EQ(journal.Cancels, 1);
}

TEST(TapTrackerTest, ATouchOverAWidgetNeitherBeginsNorCompletes) {
    TapTracker tracker;
    TapJournal journal;
    journal.Attach(tracker);
    tracker.PointerDown(At(10, 10), true);
    EXPECT_EQ(journal.Begins, 0);
    EXPECT_FALSE(tracker.IsMouseDown());

    tracker.PointerDown(At(10, 10), false);
    tracker.PointerUp(At(10, 10), true); // released over a widget: state kept
    EXPECT_TRUE(tracker.IsMouseDown());
    EXPECT_EQ(journal.Ends + journal.Cancels, 0);
    // An empty list is accepted as a release, so the press kept from before still completes as a
    // tap.
    tracker.PointerUp({}, false); // the touch list has emptied by the time the finger lifts
    EXPECT_EQ(journal.Ends, 1);
}

TEST(DragClassificationTest, TiesAreVerticalAndOnlyThePrimaryPointerCounts) {
    // Sideways movement has to be strictly larger, and the sign does not count: -6 against 5 is
    // horizontal.
    EXPECT_FALSE(IsHorizontalDrag(5, 5));
    EXPECT_TRUE(IsHorizontalDrag(6, 5));
    EXPECT_TRUE(IsHorizontalDrag(-6, 5));
    EXPECT_TRUE(IsPrimaryPointer(0));
    EXPECT_TRUE(IsPrimaryPointer(-1));
    EXPECT_FALSE(IsPrimaryPointer(1));
}

// The safe area is given by its centre and height. With 1191 and 2221 it ends at 1191 + 1110.5 =
// 2301.5, leaving 2400 - 2301.5 = 98.5 above and 1191 - 1110.5 = 80.5 below.
TEST(NotchTest, InsetsRoundHalfToEven) {
    // A display 2400 high with a safe area from 80.5 to 2301.5.
    EXPECT_EQ(NotchTopInset(2400, 1191, 2221), 98); // 98.5 goes to 98
    EXPECT_EQ(NotchBottomInset(1191, 2221), 80);    // 80.5 goes to 80
    EXPECT_EQ(NotchBottomInset(1191.5f, 2220), 82); // 81.5 goes to 82
    EXPECT_EQ(NotchTopInset(1920, 960, 1920), 0);
    EXPECT_EQ(NotchBottomInset(960, 1920), 0);
}

TEST(PageViewRulesTest, ReleaseChoosesByDistanceAndDuration) {
    // This width makes the quick limit 100 and the slow limit 300. Page 2 rests at -2400, so the
    // last case is 150 to the right of it and goes back one page.
    const float w = 1200;
    struct Case {
        int Page;
        float ContentX;
        float Seconds;
        int Expected;
    } cases[] = {
        {0, -101, 0.5f, 1},                            // quick swipe past w/12
        {0, -99, 0.5f, 0},                             // short: glides back
        {0, -200, 1.5f, 0},                            // slow drag needs w/4
        {0, -301, 1.5f, 1}, {2, -2400 + 150, 0.2f, 1}, // dragged to the right
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePageOnRelease(c.Page, w, c.ContentX, c.Seconds).Page, c.Expected) << c.ContentX;
    // Exactly one second already counts as slow.
    EXPECT_TRUE(ChoosePageOnRelease(0, w, 0, 1.0f).Slow);
    // Past either end the clamp brings the view back.
    EXPECT_EQ(ClampPage(12, 12), 11);
    EXPECT_EQ(ClampPage(-1, 12), 0);
}

TEST(PageViewRulesTest, TheGlideEndsExactlyOnTheTarget) {
    Point3 position{0, 0, 0};
    const Point3 target{-1200, 0, 0};
    bool arrived = false;
    position = GlideStep(position, target, arrived);
    EXPECT_FLOAT_EQ(position.X, -200);
    EXPECT_FALSE(arrived);
    int frames = 1;
    // The bound on the frames lets a glide that never arrives fail the test instead of hanging it.
    while (!arrived && frames < 100) {
        position = GlideStep(position, target, arrived);
        ++frames;
    }
    EXPECT_TRUE(arrived);
    // The comparison is exact, so the last step has to land on the target and not merely come
    // close.
    EXPECT_EQ(position, target);
}

} // namespace
} // namespace game

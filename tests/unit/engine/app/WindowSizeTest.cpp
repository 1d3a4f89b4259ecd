/*
 * Checks the two steps that size the window: a scale is derived from what the desktop reports,
 * then the design size is multiplied by it and reduced to fit the usable area.
 */
#include "engine/app/WindowSize.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(WindowSize, TheScreenScaleComesFromTheDesktopOnceAndInQuarterSteps) {
    struct Case {
        const char* What;
        float PixelRatio, Dpi;
        const char* GdkScale;
        float Scale;
    };
    // A dpi of 96 counts as scale 1. For example, 130 / 96 is about 1.35, which is nearer to 1.25
    // than to 1.5, while 72 / 96 = 0.75 is raised to 1 and 2000 / 96 is cut to 4.
    const Case cases[] = {
        {"an ordinary screen", 1, 96, nullptr, 1},
        {"a 4K screen at 200%", 1, 192, nullptr, 2},
        {"a 150% screen", 1, 144, nullptr, 1.5f},
        {"a dpi between steps rounds to the nearest quarter", 1, 130, nullptr, 1.25f},
        {"a desktop that scales windows itself is not scaled twice", 2, 192, nullptr, 1},
        {"GDK_SCALE wins over the dpi", 1, 96, "2", 2},
        {"an unreadable GDK_SCALE is ignored", 1, 96, "two", 1},
        {"an unknown dpi is scale 1", 1, 0, "", 1},
        {"a low dpi never shrinks the window", 1, 72, nullptr, 1},
        {"an absurd dpi is capped", 1, 2000, nullptr, 4},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DesktopScale(c.PixelRatio, c.Dpi, c.GdkScale), c.Scale) << c.What;
}

TEST(WindowSize, TheWindowGrowsWithTheScaleButStaysOnTheScreenWithItsAspect) {
    const WindowSize design{450, 800};
    EXPECT_EQ(ScaledWindowSize(design, 1, {1920, 1040}), (WindowSize{450, 800}));
    EXPECT_EQ(ScaledWindowSize(design, 2, {3840, 2100}), (WindowSize{900, 1600}));
    EXPECT_EQ(ScaledWindowSize(design, 1.5f, {0, 0}), (WindowSize{675, 1200})) << "usable area unknown";
    // A laptop screen 768 pixels high: the window shrinks to fit, keeping 9:16.
    EXPECT_EQ(ScaledWindowSize(design, 1, {1366, 720}), (WindowSize{405, 720}));
    // Scale 2 asks for 900x1600, too tall for 1400. The width for that height is 1400 * 450 / 800
    // = 787.5, rounded up to 788.
    EXPECT_EQ(ScaledWindowSize(design, 2, {2560, 1400}), (WindowSize{788, 1400}));
}

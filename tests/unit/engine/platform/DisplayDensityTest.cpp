/*
 * Checks that the dpi is read from X resource text: a positive number after a line's own Xft.dpi
 * name counts, fractions included, and anything else gives 0.
 */
#include "engine/platform/DisplayDensity.h"

#include <gtest/gtest.h>

using engine::platform::XftDpi;

TEST(DisplayDensity, ReadsTheDesktopsDpiFromTheXResources) {
    EXPECT_FLOAT_EQ(XftDpi("Xcursor.size:\t24\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192);
    EXPECT_FLOAT_EQ(XftDpi("Xft.dpi: 144.5"), 144.5f);
    EXPECT_FLOAT_EQ(XftDpi("Xft.antialias:\t1\n"), 0) << "no dpi set";
    EXPECT_FLOAT_EQ(XftDpi("Xft.dpi:\tlarge\n"), 0);
    EXPECT_FLOAT_EQ(XftDpi("Xft.dpi:\t-96\n"), 0);
    EXPECT_FLOAT_EQ(XftDpi("myapp.Xft.dpi:\t300\n"), 0) << "another program's resource";
    EXPECT_FLOAT_EQ(XftDpi(""), 0);
}

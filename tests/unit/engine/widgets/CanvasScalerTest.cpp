/*
 * Sets each match weight on a scaler under the scene root, runs one frame so that the scale is
 * worked out, then checks the factor, the canvas size and the screen rectangle.
 */
#include "engine/widgets/CanvasScaler.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CanvasScaler, BlendsWidthAndHeightMatchingOnALogScale) {
    struct Case {
        Vec2 Viewport;
        float Match;
        float Scale;
    };
    // The expected scales imply a 1080 by 1920 reference: 1440 / 1920 = 0.75 for height, and the
    // even blend is sqrt(1 * 0.75) = 0.866.
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},            // same aspect: every blend agrees
        {{540, 960}, 1, 0.5f},            //
        {{1080, 1440}, 0, 1.f},           // short display, width matched
        {{1080, 1440}, 1, 0.75f},         // height matched
        {{1080, 1440}, 0.5f, 0.8660254f}, // equal weights: geometric mean
    };
    for (const Case& c : cases) {
        Scene scene(c.Viewport);
        auto& scaler = scene.Root().AddChild("Canvas").AddComponent<CanvasScaler>();
        scaler.MatchWidthOrHeight = c.Match;
        scene.Frame(1 / 60.f);
        EXPECT_NEAR(scaler.ScaleFactor(), c.Scale, 1e-5)
            << c.Viewport.X << "x" << c.Viewport.Y << " match " << c.Match;
        // The canvas grows as the scale shrinks: 1080x1440 at 0.75 gives 1440x1920 units.
        Vec2 size = scaler.Transform().Size();
        EXPECT_NEAR(size.X * c.Scale, c.Viewport.X, 0.01f);
        EXPECT_NEAR(size.Y * c.Scale, c.Viewport.Y, 0.01f);
        EXPECT_EQ(scaler.Transform().ScreenRect().Size(), c.Viewport);
    }
}

// The comfort settings over a preference store of the test's own: defaults for missing and
// out-of-range values, the level steps, the pacing cycle and its scales, the text sizes.
#include "game/settings/ComfortSettings.h"

#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

namespace game::comfort {
namespace {

// The settings functions take no store, so each test first points an engine context at its own
// empty one.
class ComfortSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { m_Context.UsePreferences(&m_Store); }
    engine::EngineContext m_Context;
    engine::PreferenceStore m_Store;
};

TEST_F(ComfortSettingsTest, MissingOrBadValuesReadAsTheDefaults) {
    EXPECT_EQ(GetPacing(), Pacing::Normal);
    EXPECT_EQ(GetMusicLevel(), 100);
    EXPECT_FALSE(GetReducedMotion());
    m_Store.SetInt(kPacingKey, 7);
    // A stored level out of range reads as the default, not as the nearest bound: -5 gives 100,
    // not 0.
    m_Store.SetInt(kMusicLevelKey, -5);
    // Text under a key that should hold a number falls back to the default too.
    m_Store.SetString(kSoundLevelKey, "loud");
    EXPECT_EQ(GetPacing(), Pacing::Normal);
    EXPECT_EQ(GetMusicLevel(), 100);
    EXPECT_EQ(GetSoundLevel(), 100);
}

TEST_F(ComfortSettingsTest, ValuesAreStoredUnderTheirOwnKeysOnly) {
    SetPacing(Pacing::Instant);
    SetMusicLevel(130); // kept within 0..100
    SetSoundLevel(30);
    SetReducedMotion(true);
    EXPECT_EQ(GetPacing(), Pacing::Instant);
    EXPECT_EQ(GetMusicLevel(), 100);
    EXPECT_EQ(GetSoundLevel(), 30);
    EXPECT_TRUE(GetReducedMotion());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    for (const std::string& key : m_Store.Keys())
        EXPECT_EQ(key.rfind("comfort.", 0), 0u) << key;
}

TEST(ComfortLevels, StepsMoveToTheNeighbouringStepAndStopAtTheEnds) {
    struct Case {
        int Level, Steps, Expected;
    };
    // A level between two steps goes to the next step in the given direction, not a full ten
    // further: 45 up is 50 and not 55, 7 down is 0.
    for (const Case& c : {Case{100, 1, 100}, Case{100, -1, 90}, Case{0, -1, 0}, Case{0, 1, 10},
                          Case{45, 1, 50}, Case{45, -1, 40}, Case{50, -2, 30}, Case{7, -1, 0}})
        EXPECT_EQ(StepLevel(c.Level, c.Steps), c.Expected) << c.Level << " by " << c.Steps;
    // Switched off, the volume is exactly zero whatever the level; switched on, it is the level
    // divided by 100.
    EXPECT_EQ(Volume(false, 80), 0.0f);
    EXPECT_FLOAT_EQ(Volume(true, 80), 0.8f);
    EXPECT_EQ(Volume(true, 100), 1.0f);
}

TEST(ComfortPacing, TheRowCyclesThroughEverySpeedAndOnlyInstantWaitsNothing) {
    Pacing pacing = Pacing::Relaxed;
    // Only has to lie above the first scale, so that the first comparison holds.
    float previous = 10;
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(PacingScale(pacing), previous) << i; // each step is faster than the one before
        previous = PacingScale(pacing);
        pacing = NextPacing(pacing);
    }
    // Four strictly falling scales mean four different speeds, and the fourth step closes the
    // cycle.
    EXPECT_EQ(pacing, Pacing::Relaxed);
    EXPECT_EQ(PacingScale(Pacing::Normal), 1.0f);
    EXPECT_EQ(PacingScale(Pacing::Instant), 0.0f);
}

TEST_F(ComfortSettingsTest, TheTextSizeIsOneOfThreeAndAChangeIsNoticed) {
    EXPECT_EQ(GetTextSize(), 100);
    EXPECT_EQ(TextScale(), 1.0f);
    // 120 lies between two sizes, yet it is not rounded to 115 or 130 but reads as 100.
    for (int bad : {0, 120, 300, -100}) {
        m_Store.SetInt(kTextSizeKey, bad);
        EXPECT_EQ(GetTextSize(), 100) << bad;
    }
    // Only a difference between two readings of the generation counts, not its value.
    const unsigned before = TextSizeGeneration();
    SetTextSize(130);
    EXPECT_EQ(m_Store.GetInt(kTextSizeKey), 130);
    EXPECT_FLOAT_EQ(TextScale(), 1.3f);
    EXPECT_NE(TextSizeGeneration(), before);
    const unsigned after = TextSizeGeneration();
    SetTextSize(130); // unchanged
    SetTextSize(125); // not a size: refused
    // Neither setting the same size nor a refused one moves the generation, so a difference means
    // the size really changed.
    EXPECT_EQ(TextSizeGeneration(), after);
    EXPECT_EQ(GetTextSize(), 130);
    // The row's cycle, from a stored value that is no size too.
    EXPECT_EQ(NextTextSize(100), 115);
    EXPECT_EQ(NextTextSize(115), 130);
    EXPECT_EQ(NextTextSize(130), 100);
    // A value outside the cycle goes to 100, not to the next larger size.
    EXPECT_EQ(NextTextSize(120), 100);
}

} // namespace
} // namespace game::comfort

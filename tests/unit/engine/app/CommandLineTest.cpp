/*
 * Checks the command line parser by handing it argument lists without a program name and reading
 * back either the filled options or the error text. The first test covers accepted values and how
 * options affect each other; the second compares complete messages, so a change of wording in the
 * parser needs a change here.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CommandLine, ReadsEveryOption) {
    auto result = ParseCommandLine({"--headless", "--script", "-", "--seed", "42", "--data-dir", "d",
                                    "--size", "300x600", "--safe-area", "80,40", "--fullscreen", "--gallery",
                                    "Gallery/Image", "--quit-after-frames", "3"});
    ASSERT_TRUE(result.Ok()) << result.Error;
    const AppOptions& o = result.Options;
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.Script, "-");
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_EQ(o.DataDir, "d");
    EXPECT_EQ(o.Width, 300);
    EXPECT_EQ(o.Height, 600);
    EXPECT_EQ(o.SafeTop, 80);
    EXPECT_EQ(o.SafeBottom, 40);
    EXPECT_TRUE(o.Fullscreen);
    EXPECT_EQ(o.Gallery, "Gallery/Image");
    EXPECT_EQ(o.QuitAfterFrames, 3);
    EXPECT_TRUE(ParseCommandLine({"--script", "s.txt"}).Options.Headless) << "a script implies headless";
    // The two options set the same flag, and the later one wins.
    EXPECT_FALSE(ParseCommandLine({"--fullscreen", "--windowed"}).Options.Fullscreen);
}

TEST(CommandLine, RejectsBadValuesWithAMessage) {
    struct Case {
        std::vector<std::string> Args;
        const char* Error;
    };
    // The values fail for different reasons: a missing value at the end of the list, a negative
    // number that must not wrap to a large seed, trailing letters after valid digits, and 0x800,
    // which has the right form but a width below 16.
    const Case cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "12abc"}, "--seed needs a whole number from 0 to 4294967295, not '12abc'"},
        {{"--size", "450"}, "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '450'"},
        {{"--size", "0x800"}, "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '0x800'"},
        {{"--safe-area", "10"}, "--safe-area needs TOP,BOTTOM in pixels, not '10'"},
        {{"--safe-area", "-5,0"}, "--safe-area needs TOP,BOTTOM in pixels, not '-5,0'"},
        {{"--quit-after-frames", "0"}, "--quit-after-frames needs a whole number of frames from 1, not '0'"},
        {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCommandLine(c.Args).Error, c.Error);
}

// The credits name the works by others that the game shows, with their licences, in the
// player's language (their licences ask for the credit where the works are shown).
#include "integration/GameDriver.h"

#include <gtest/gtest.h>

namespace phonetale_test {
namespace {

TEST(CreditsAttributionTest, TheCreditsNameTheFontEmojiAndAvatarsWithTheirLicences) {
    struct Case {
        const char* Environment;
        const char* Emoji; // the emoji line's own wording in that language
    };
    const Case cases[] = {
        {"LC_ALL= LANGUAGE= LANG=en_US.UTF-8", "Twitter, Inc. and other contributors"},
        {"LC_ALL= LANGUAGE= LANG=zh_TW.UTF-8",
         "Twitter, Inc. \xE8\x88\x87\xE5\x85\xB6\xE4\xBB\x96\xE8\xB2\xA2\xE7\x8D\xBB\xE8\x80\x85"}};
    for (const Case& c : cases) {
        GameDriver driver;
        const DriverRun run = driver.Run(
            "frames 2\nshow Credits\nframes 3\ndump tree Canvas/UIController/Credits/Panel/Attribution\n", "",
            c.Environment);
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u) << run.Output;
        const std::string text = dumps[0].value("text", "");
        for (const char* needed :
             {"Noto Sans CJK TC", "SIL Open Font License 1.1", "Twemoji", "Personas", "Draftbit", "DiceBear",
              "CC\xC2\xA0"
              "BY\xC2\xA0"
              "4.0",
              "MIT", c.Emoji})
            EXPECT_NE(text.find(needed), std::string::npos)
                << c.Environment << ": no '" << needed << "' in " << text;
        EXPECT_EQ(text.find("CREDITS.md"), std::string::npos) << text;
    }
}

} // namespace
} // namespace phonetale_test

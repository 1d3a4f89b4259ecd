// A fresh game takes its language from the desktop's preferred languages, best first, through
// the real platform lookup (LANG, then the LANGUAGE list).
#include "integration/GameDriver.h"

#include <gtest/gtest.h>

namespace phonetale_test {
namespace {

TEST(DesktopLanguageTest, AFreshGameSpeaksTheFirstPreferredLanguageItHasTextsFor) {
    struct Case {
        const char* Environment;
        int Language;
    };
    const Case cases[] = {
        {"LC_ALL= LANG=zh_HK.UTF-8 LANGUAGE=", 41},
        {"LC_ALL= LANG=fr_FR.UTF-8 LANGUAGE=fr:zh_TW:en", 41},
        {"LC_ALL= LANG=de_DE.UTF-8 LANGUAGE=de:en", 10},
        {"LC_ALL= LANG=zh_CN.UTF-8 LANGUAGE=", 41},
        {"LC_ALL= LANG= LANGUAGE=", 10},
    };
    for (const Case& c : cases) {
        GameDriver driver;
        const DriverRun run = driver.Run("frames 2\ndump state\n", "", c.Environment);
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u) << run.Output;
        EXPECT_EQ(dumps[0]["Language"], c.Language) << c.Environment;
    }
}

} // namespace
} // namespace phonetale_test

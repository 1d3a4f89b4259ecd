#include "engine/core/Log.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace engine;

TEST(Log, CaptureRecordsLevelsAndExactTextsAndNests) {
    LogCapture outer;
    LogInfo("outer line");
    {
        LogCapture inner;
        LogWarning("CSV not found : Post");
        LogError("second");
        EXPECT_EQ(inner.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "CSV not found : Post"},
                                                       {LogLevel::Error, "second"}}));
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "second"));
        EXPECT_FALSE(inner.Contains(LogLevel::Info, "second"));
    }
    LogInfo("after");
    EXPECT_EQ(outer.Texts(LogLevel::Info), (std::vector<std::string>{"outer line", "after"}));
}

TEST(Log, FileSinkGetsPrefixedLines) {
    auto path = std::filesystem::temp_directory_path() / "phonetale-logtest" / "phonetale.log";
    std::filesystem::remove(path);
    SetLogFile(path);
    LogCapture quiet;
    LogError("boom");
    SetLogFile({});
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "ERROR: boom\n");
}

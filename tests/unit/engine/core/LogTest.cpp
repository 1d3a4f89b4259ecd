/*
 * Exercises logging through its two outlets: LogCapture, which records lines in memory for as long
 * as it lives, and the log file chosen with SetLogFile. The file tests log into a folder under the
 * temporary directory, stop with an empty path and then read the result back. The log file setting
 * and the environment variable belong to the whole process, so each test that sets one has to put
 * it back before it ends.
 */
#include "engine/core/Log.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace engine;

TEST(Log, CaptureRecordsLevelsAndExactTextsAndNests) {
    LogCapture outer;
    LogInfo("outer line");
    {
        // While inner lives it records the newest lines, and its exact list shows that "outer
        // line", logged before it existed, is not among them. Once it is gone, outer goes on
        // recording.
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

namespace {
// A file that cannot be opened gives an empty string, so a missing log fails in the caller's
// checks and not here.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(Log, FileLinesSayWhenAndEachRunStartsWithTheVersion) {
    const auto folder = std::filesystem::temp_directory_path() / "phonetale-logtest";
    const auto path = folder / "phonetale.log";
    // Files left by an aborted run would add to the line count below, so the folder is cleared
    // before the test as well as after it.
    std::filesystem::remove_all(folder);
    LogCapture quiet;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(SetLogFile(path));
        LogError("boom " + std::to_string(run));
        // The empty path ends logging to the file, so the next pass opens it anew and writes
        // another start line. Two passes of a start line and an error give the four messages
        // expected, which also shows that reopening appends.
        SetLogFile({});
    }
    // Group 2 is the message without its time and level. A row in any other shape fails the match
    // and stops the test.
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (INFO|ERROR): (.*))");
    std::stringstream text(ReadAll(path));
    std::vector<std::string> messages;
    for (std::string row; std::getline(text, row);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(row, match, line)) << row;
        messages.push_back(match[2]);
    }
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_TRUE(messages[0].starts_with("phonetale " PHONETALE_VERSION " started (process ")) << messages[0];
    EXPECT_EQ(messages[1], "boom 0");
    EXPECT_TRUE(messages[2].starts_with("phonetale " PHONETALE_VERSION " started")) << messages[2];
    EXPECT_EQ(messages[3], "boom 1");
    std::filesystem::remove_all(folder);
}

TEST(Log, AFullFileMovesAsideAndANewOneBegins) {
    const auto folder = std::filesystem::temp_directory_path() / "phonetale-logtest-rotate";
    const auto path = folder / "phonetale.log";
    std::filesystem::remove_all(folder);
    LogCapture quiet;
    ASSERT_TRUE(SetLogFile(path, 4096));
    // Each row takes about 98 bytes: 30 for time and level, up to 67 for the message and one for
    // the line end. A hundred rows make roughly 9,800 bytes, more than twice the limit of 4096.
    for (int i = 0; i < 100; ++i)
        LogInfo("line " + std::to_string(i) + std::string(60, '.'));
    SetLogFile({});
    ASSERT_TRUE(std::filesystem::exists(folder / "phonetale.log.1"));
    EXPECT_LE(std::filesystem::file_size(path), 4096u);
    // The 200 spare bytes leave room for about two rows of 98 bytes past the limit.
    EXPECT_LE(std::filesystem::file_size(folder / "phonetale.log.1"), 4096u + 200);
    EXPECT_NE(ReadAll(path).find("line 99."), std::string::npos) << "the newest lines are in the file";
    // Opening a file already past the size starts afresh too.
    ASSERT_TRUE(SetLogFile(folder / "phonetale.log.1", 1024));
    SetLogFile({});
    // Moving aside adds .1 to whatever name was opened, so a log that is itself called
    // phonetale.log.1 becomes phonetale.log.1.1.
    EXPECT_TRUE(std::filesystem::exists(folder / "phonetale.log.1.1"));
    std::filesystem::remove_all(folder);
}

TEST(Log, TheFileLivesInTheStateFolderUnlessADataFolderIsChosen) {
    const char* previous = std::getenv("XDG_STATE_HOME");
    // Copied at once, because the setenv call that follows may invalidate the pointer getenv
    // returned.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_STATE_HOME", "/state", 1);
    EXPECT_EQ(DefaultLogFile("/data", false), std::filesystem::path("/state/phonetale/phonetale.log"));
    EXPECT_EQ(DefaultLogFile("/data", true), std::filesystem::path("/data/phonetale.log"));
    ::unsetenv("XDG_STATE_HOME");
    // Without the variable the data folder is used even though the flag is false.
    EXPECT_EQ(DefaultLogFile("/data", false), std::filesystem::path("/data/phonetale.log"));
    // If the variable was not set to begin with, the unset above already restored that state.
    if (previous)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

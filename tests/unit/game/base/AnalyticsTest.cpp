/*
 * Checks the analytics sink against real paths: each event becomes one JSON object on its own
 * line, and a path that cannot be opened costs one logged error. Events go through Analytics to
 * the sink held by the scope, and the dependency check has to be started and waited for before its
 * result is known.
 */
#include "game/base/Analytics.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace game {
namespace {

TEST(AnalyticsTest, AppendsEventsAsJsonLinesOnceTheFileIsOpen) {
    // The process id keeps test runs that overlap from appending to the same file, which would
    // upset the line count.
    const auto folder =
        std::filesystem::temp_directory_path() / ("phonetale-analytics-" + std::to_string(::getpid()));
    const auto file = folder / "analytics.jsonl";
    {
        AnalyticsFile sink(file);
        ScopedAnalyticsSink scope(sink);
        Analytics::LogEvent("Date", {{"nthday", "2"}}); // before the check: kept until it opens
        sink.StartDependencyCheck();
        ASSERT_TRUE(sink.WaitForDependencyCheck());
        Analytics::LogEvent("Message", {{"nodeid", "7"}});
    }
    // The sink is already destroyed here, so nothing is still being written while the lines are
    // read.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("name":"Date","params":{"nthday":"2"})"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind(R"({"time":")", 0), 0u) << lines[1];
    EXPECT_EQ(AnalyticsFile::FormatLine("t", "Ending", {{"endingid", "1"}}),
              R"({"time":"t","name":"Ending","params":{"endingid":"1"}})");
    std::filesystem::remove_all(folder);
}

TEST(AnalyticsTest, AFileThatCannotOpenIsLoggedAndIgnored) {
    engine::LogCapture log;
    AnalyticsFile sink("/proc/phonetale/analytics.jsonl");
    sink.StartDependencyCheck();
    EXPECT_FALSE(sink.WaitForDependencyCheck());
    sink.OnAnalyticsEvent("Date", {{"nthday", "3"}});
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].rfind("Analytics unavailable: cannot open", 0), 0u);
}

} // namespace
} // namespace game

// The analytics logger: named events with text parameters ("Message" with "nodeid", ...). The
// game reports through Analytics::LogEvent; sinks receive the events: the JSON lines file in the
// data folder and, in tools and tests, recorders. Nothing in the game waits for a sink.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace game {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void OnAnalyticsEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

class Analytics {
public:
    // Hands the event to every installed sink, in installation order.
    static void LogEvent(std::string_view name, const AnalyticsParams& params);
    // Whether any sink is installed (callers may skip building an event nobody receives).
    static bool HasSinks();
    static void AddSink(AnalyticsSink* sink);
    static void RemoveSink(AnalyticsSink* sink);
};

// Installs a sink for the lifetime of the scope.
class ScopedAnalyticsSink {
public:
    explicit ScopedAnalyticsSink(AnalyticsSink& sink) : m_Sink(sink) { Analytics::AddSink(&m_Sink); }
    ~ScopedAnalyticsSink() { Analytics::RemoveSink(&m_Sink); }
    ScopedAnalyticsSink(const ScopedAnalyticsSink&) = delete;
    ScopedAnalyticsSink& operator=(const ScopedAnalyticsSink&) = delete;

private:
    AnalyticsSink& m_Sink;
};

// Appends each event as one JSON line {"time": ..., "name": ..., "params": {...}} to a file.
// The file is opened by the dependency check on a worker thread; events logged before it is
// open wait in memory and are written when it opens (and dropped if it cannot be opened).
class AnalyticsFile : public AnalyticsSink {
public:
    explicit AnalyticsFile(std::filesystem::path path);
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    // Starts the worker that opens the file (creating its folder); a failure is logged there.
    void StartDependencyCheck();
    // Blocks until the check has finished; true when the file is open. For tests and shutdown.
    bool WaitForDependencyCheck();

    void OnAnalyticsEvent(std::string_view name, const AnalyticsParams& params) override;

    // The JSON line of one event, without the line feed.
    static std::string FormatLine(std::string_view time, std::string_view name,
                                  const AnalyticsParams& params);

private:
    void Open();
    std::filesystem::path m_Path;
    std::mutex m_Mutex;
    std::condition_variable m_Checked;
    std::thread m_Worker;
    std::FILE* m_File = nullptr;
    bool m_CheckDone = false;
    std::vector<std::string> m_Pending;
};

} // namespace game

/*
 * Passes named events to the registered sinks, one kind of which appends them to a file as JSON
 * lines. AnalyticsFile opens its file in Open, on a worker where threads exist, while
 * OnAnalyticsEvent formats on the calling thread and then writes, queues or drops the line.
 * m_Mutex guards the file handle, the queue and the done flag that these two share.
 */
#include "game/base/Analytics.h"

#include "engine/core/Log.h"
#include "engine/platform/Threads.h"
#include "game/base/DateTime.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

namespace game {

namespace {
// Never destroyed: a sink may leave while the process exits, after function statics are gone.
std::vector<AnalyticsSink*>& Sinks() {
    static auto* sinks = new std::vector<AnalyticsSink*>;
    return *sinks;
}
} // namespace

void Analytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
    // A copy: a sink may install or remove sinks while it handles the event.
    const std::vector<AnalyticsSink*> sinks = Sinks();
    for (AnalyticsSink* sink : sinks)
        sink->OnAnalyticsEvent(name, params);
}

bool Analytics::HasSinks() {
    return !Sinks().empty();
}

void Analytics::AddSink(AnalyticsSink* sink) {
    Sinks().push_back(sink);
}
void Analytics::RemoveSink(AnalyticsSink* sink) {
    std::erase(Sinks(), sink);
}

AnalyticsFile::AnalyticsFile(std::filesystem::path path) : m_Path(std::move(path)) {}

// Joining first lets Open finish with the members it uses, so m_File is final when it is tested.
AnalyticsFile::~AnalyticsFile() {
    if (m_Worker.joinable())
        m_Worker.join();
    if (m_File)
        std::fclose(m_File);
}

void AnalyticsFile::StartDependencyCheck() {
    // Where there is no other thread the file is opened at once.
    if constexpr (!engine::platform::kHasThreads) {
        if (!m_CheckDone)
            Open();
        return;
    }
    // A finished but unjoined thread is still joinable, so a second call does not open the file
    // again.
    if (!m_Worker.joinable())
        m_Worker = std::thread([this] { Open(); });
}

bool AnalyticsFile::WaitForDependencyCheck() {
    std::unique_lock lock(m_Mutex);
    m_Checked.wait(lock, [this] { return m_CheckDone; });
    return m_File != nullptr;
}

void AnalyticsFile::Open() {
    std::error_code ec;
    if (m_Path.has_parent_path())
        std::filesystem::create_directories(m_Path.parent_path(), ec);
    std::FILE* file = std::fopen(m_Path.c_str(), "ab");
    const int openError = errno;
    // Held until the backlog is written and m_File is set, so a new event cannot get ahead of the
    // queued ones.
    std::lock_guard lock(m_Mutex);
    if (!file) {
        engine::LogError("Analytics unavailable: cannot open " + m_Path.string() + ": " +
                         std::strerror(openError));
        m_Pending.clear();
    } else {
        for (const std::string& line : m_Pending) {
            std::fwrite(line.data(), 1, line.size(), file);
            std::fputc('\n', file);
        }
        m_Pending.clear();
        std::fflush(file);
        m_File = file;
    }
    m_CheckDone = true;
    m_Checked.notify_all();
}

std::string AnalyticsFile::FormatLine(std::string_view time, std::string_view name,
                                      const AnalyticsParams& params) {
    nlohmann::ordered_json line;
    line["time"] = time;
    line["name"] = name;
    // Starting as an object makes an event without parameters print {} instead of null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
        values[key] = value;
    line["params"] = std::move(values);
    // Invalid UTF-8 is replaced instead of throwing, and line feeds inside values are escaped, so
    // one event stays one line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsFile::OnAnalyticsEvent(std::string_view name, const AnalyticsParams& params) {
    std::string line = FormatLine(DateTime::Now().ToString(), name, params);
    std::lock_guard lock(m_Mutex);
    if (m_File) {
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), m_File);
        std::fflush(m_File);
    } else if (!m_CheckDone) {
        // After a failed open m_CheckDone is set without a file, so events are dropped and the
        // queue stops growing.
        m_Pending.push_back(std::move(line));
    }
}

} // namespace game

/*
 * Formats each log line once per destination and hands it to up to three of them: the active
 * capture, stderr and the log file. All of them hang off one process-wide state, and a single
 * mutex guards that state and the lines held by captures, so lines from different threads do not
 * interleave. Helpers that take the state as a parameter expect the caller to hold that mutex. It
 * is not recursive, so nothing running under it may call Log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::ofstream File;
    std::filesystem::path FilePath;
    uintmax_t FileBytes = 0;
    uintmax_t MaxBytes = kLogFileMaxBytes;
    bool ToStderr = true;
    // The innermost live capture, not owned; null sends lines only to stderr and the file.
    LogCapture* Capture = nullptr;
};

// Built on the first call, so logging works even from another file's static initializer.
LogState& State() {
    static LogState state;
    return state;
}

// "2026-12-25 05:12:03.123", local time.
std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // Pads to three digits: 7 ms past the second gives ".007".
    std::snprintf(text + length, sizeof text - length, ".%03d", int(millis));
    return text;
}

// With the lock held: moves a full file to <file>.1 and starts a new one.
void RotateIfFull(LogState& state) {
    if (state.FileBytes < state.MaxBytes || state.FilePath.empty())
        return;
    state.File.close();
    std::error_code ignored;
    std::filesystem::rename(state.FilePath, state.FilePath.string() + ".1", ignored);
    state.File.open(state.FilePath, std::ios::trunc);
    state.FileBytes = 0;
}

// The size is checked after the write, so a line is never split: with a limit of 100 bytes, a
// 10-byte line added to 95 leaves 105, and that file is then moved aside.
void WriteFileLine(LogState& state, LogLevel level, std::string_view text) {
    std::string line = Now();
    line.append(" ").append(LogLevelName(level)).append(": ").append(text).push_back('\n');
    state.File << line;
    // Flushed per line so that a crash does not lose the last ones.
    state.File.flush();
    state.FileBytes += line.size();
    RotateIfFull(state);
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    }
    return "INFO";
}

void Log(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    if (state.Capture)
        state.Capture->Record(level, text);
    if (state.ToStderr) {
        std::string line;
        // Ten covers the longest prefix, "WARNING" with ": ", plus the newline.
        line.reserve(text.size() + 10);
        line.append(LogLevelName(level)).append(": ").append(text).push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (state.File.is_open())
        WriteFileLine(state, level, text);
}

bool SetLogFile(const std::filesystem::path& path, uintmax_t maxBytes) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    state.File.close();
    state.FilePath.clear();
    if (path.empty())
        return true;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    state.MaxBytes = maxBytes;
    state.FilePath = path;
    const uintmax_t size = std::filesystem::file_size(path, ignored);
    // On failure file_size returns the largest uintmax_t, which would count a file not yet created
    // as full.
    state.FileBytes = ignored ? 0 : size;
    state.File.open(path, std::ios::app);
    if (!state.File.is_open()) {
        state.FilePath.clear();
        return false;
    }
    // Rotating first puts the start line at the head of the new file.
    RotateIfFull(state);
    // Written directly because Log would lock the mutex already held here.
    WriteFileLine(state, LogLevel::Info,
                  "phonetale " PHONETALE_VERSION " started (process " + std::to_string(::getpid()) + ")");
    return true;
}

std::filesystem::path DefaultLogFile(const std::filesystem::path& dataDir, bool dataDirChosen) {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state && !dataDirChosen)
        return std::filesystem::path(state) / "phonetale" / "phonetale.log";
    return dataDir / "phonetale.log";
}

void SetLogToStderr(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    state.ToStderr = enabled;
}

// Captures nest: each saves the sink and stderr setting it found and its destructor puts them
// back, so they must end in reverse order.
LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    m_Previous = state.Capture;
    m_PreviousStderr = state.ToStderr;
    state.Capture = this;
    state.ToStderr = false;
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Capture = m_Previous;
    state.ToStderr = m_PreviousStderr;
}

// Takes no lock, since Log calls it with the mutex held.
void LogCapture::Record(LogLevel level, std::string_view text) {
    m_Lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(State().Mutex);
    return m_Lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(State().Mutex);
    std::vector<std::string> texts;
    for (const LogLine& line : m_Lines)
        if (line.Level == level)
            texts.push_back(line.Text);
    return texts;
}

// Matches the whole text of a line, not a part of it.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(State().Mutex);
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const LogLine& line) { return line.Level == level && line.Text == text; });
}

void LogCapture::Clear() {
    std::lock_guard lock(State().Mutex);
    m_Lines.clear();
}

} // namespace engine

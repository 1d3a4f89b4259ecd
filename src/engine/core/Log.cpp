#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::ofstream File;
    bool ToStderr = true;
    LogCapture* Capture = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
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
        line.reserve(text.size() + 10);
        line.append(LogLevelName(level)).append(": ").append(text).push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (state.File.is_open()) {
        state.File << LogLevelName(level) << ": " << text << '\n';
        state.File.flush();
    }
}

void SetLogFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    state.File.close();
    if (path.empty())
        return;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    state.File.open(path, std::ios::app);
}

void SetLogToStderr(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    state.ToStderr = enabled;
}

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

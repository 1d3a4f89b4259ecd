// The application log: information, warning and error lines, written to stderr and to a log
// file (with timestamps, rotated at a size). Tests swap in a capture sink to assert on exact lines.
// Thread-safe: the preference store's writer thread and the analytics worker log too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
    bool operator==(const LogLine&) const = default;
};

// "INFO", "WARNING" or "ERROR".
std::string_view LogLevelName(LogLevel level);

void Log(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view text) {
    Log(LogLevel::Info, text);
}
inline void LogWarning(std::string_view text) {
    Log(LogLevel::Warning, text);
}
inline void LogError(std::string_view text) {
    Log(LogLevel::Error, text);
}

inline constexpr uintmax_t kLogFileMaxBytes = 1 << 20;

// Appends every line to this file as well (created with its folder), each with its local date
// and time, after a first line that names the version and the process. A file past maxBytes is
// moved to <file>.1 (replacing an older one) when it is opened and whenever it grows past the
// size. False when the file cannot be opened. An empty path stops it.
bool SetLogFile(const std::filesystem::path& path, uintmax_t maxBytes = kLogFileMaxBytes);
// Where a run's log goes: $XDG_STATE_HOME/phonetale/phonetale.log when that variable is set
// and the data folder is the default one, else phonetale.log in the data folder.
std::filesystem::path DefaultLogFile(const std::filesystem::path& dataDir, bool dataDirChosen);
// Turns the stderr copy on or off (tests and the tool's JSON commands keep stderr quiet).
void SetLogToStderr(bool enabled);

// While alive, every line is also recorded here; stderr output is suppressed unless asked for.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    friend void Log(LogLevel, std::string_view);
    void Record(LogLevel level, std::string_view text);
    LogCapture* m_Previous = nullptr;
    bool m_PreviousStderr = true;
    std::vector<LogLine> m_Lines;
};

} // namespace engine

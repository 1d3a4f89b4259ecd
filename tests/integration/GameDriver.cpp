/*
 * Runs the built game as a separate headless process on a text script and turns what it prints
 * into JSON values a test can check. Each driver owns a temporary data folder that lasts from its
 * constructor to its destructor, so several runs of one driver share saves and preferences. A run
 * captures the exit code, standard output and standard error; the output is split into values only
 * when a test first asks for them.
 */
#include "integration/GameDriver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace phonetale_test {
namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The process id separates test processes running side by side, the counter the drivers within
// one. An old folder of the same name is cleared first, since process ids get reused.
GameDriver::GameDriver() {
    static std::atomic<int> counter = 0;
    m_DataDir = std::filesystem::temp_directory_path() /
                ("phonetale-driver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_DataDir);
    std::filesystem::create_directories(m_DataDir);
}

// The error_code overload keeps a failed removal from throwing out of the destructor, which would
// end the test process.
GameDriver::~GameDriver() {
    std::error_code ignored;
    std::filesystem::remove_all(m_DataDir, ignored);
}

// Lies in the build folder, not the data folder, so the pictures outlast the driver.
std::filesystem::path GameDriver::ScreenshotDir() {
    const std::filesystem::path dir = std::filesystem::path(PHONETALE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

// Three taps pass the calendar, the drag opens the gate and four taps finish the train. The waits
// of 2.1 seconds outlast the two seconds in which a tap is ignored.
std::string PlayEndingTwo(const std::string& opening) {
    const std::string ending = "Canvas/UIController/EndingTransition/";
    const std::string tap = "tap " + ending + "TapArea\n";
    const std::string wait = "seconds 2.1\n";
    return opening + "\n" + "frames 2\n" + tap + wait + tap + wait + tap + "frames 2\n" + "drag " + ending +
           "Scenes/GateScene/Card -32 422 20\n" + "frames 2\n" + tap + wait + tap + wait + tap + wait + tap +
           "frames 2\n";
}

// Parses once and keeps the result, so Output must not change after the first call.
const std::vector<DriverRun::Printed>& DriverRun::Values() const {
    if (m_Values)
        return *m_Values;
    // Splits the output into its top-level JSON values (objects and arrays, one or many lines)
    // and the "mark NAME" lines between them.
    std::vector<Printed>& values = m_Values.emplace();
    std::string mark;
    // Braces and brackets share one depth count, and those inside strings are skipped: in
    // {"a":"}"} only the last brace closes the value.
    int depth = 0;
    bool inString = false, escaped = false;
    size_t start = 0;
    for (size_t i = 0; i < Output.size(); ++i) {
        const char c = Output[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (depth == 0 && (i == 0 || Output[i - 1] == '\n') && Output.compare(i, 5, "mark ") == 0) {
            // For "mark desk-1" at position 0 the name starts at 5 and runs to the line's end, or
            // to the end of the output if no newline follows.
            const size_t end = std::min(Output.find('\n', i), Output.size());
            mark = Output.substr(i + 5, end - i - 5);
            i = end;
        } else if (c == '"' && depth > 0) {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (depth++ == 0)
                start = i;
        } else if ((c == '}' || c == ']') && depth > 0 && --depth == 0) {
            // Taking the mark also clears it, so it names just the next value; later ones without
            // a mark get an empty name.
            values.push_back(
                {std::exchange(mark, {}), nlohmann::json::parse(Output.substr(start, i - start + 1))});
        }
    }
    return values;
}

std::vector<nlohmann::json> DriverRun::Dumps() const {
    std::vector<nlohmann::json> values;
    for (const Printed& printed : Values())
        values.push_back(printed.Value);
    return values;
}

// The first value with that name wins. The null fallback is static so that the returned reference
// stays valid.
const nlohmann::json& DriverRun::Dump(const std::string& name) const {
    for (const Printed& printed : Values())
        if (printed.Mark == name)
            return printed.Value;
    static const nlohmann::json none;
    return none;
}

DriverRun GameDriver::Run(const std::string& script, const std::string& extraArguments,
                          const std::string& environment) const {
    const std::filesystem::path scriptFile = m_DataDir / "script.txt";
    const std::filesystem::path outFile = m_DataDir / "stdout.txt";
    const std::filesystem::path errFile = m_DataDir / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the game starts.
    std::ofstream(scriptFile, std::ios::binary) << script;
    // The caller's environment comes last so that it may choose other drivers.
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment + " '" +
                                (std::filesystem::path(PHONETALE_BUILD_DIR) / "phonetale").string() +
                                "' --headless --seed 1 --data-dir '" + m_DataDir.string() + "' --script '" +
                                scriptFile.string() + "' " + extraArguments + " >'" + outFile.string() +
                                "' 2>'" + errFile.string() + "'";
    DriverRun run;
    const int status = std::system(command.c_str());
    // Without a normal exit the code is -1, which no check for 0 accepts.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Output = ReadAll(outFile);
    run.Log = ReadAll(errFile);
    return run;
}

} // namespace phonetale_test

// Runs the real game headless through its driver: a script of commands on stdin, a fresh data
// folder per driver (so the preference store starts empty), and the output, log and exit code
// collected for the test. Restarting on the same data folder is how a test quits and starts again.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace phonetale_test {

struct DriverRun {
    int ExitCode = -1;
    std::string Output; // stdout: dumps and answers
    std::string Log;    // stderr: log lines and driver messages

    // The JSON values the script's dump commands printed, in order.
    std::vector<nlohmann::json> Dumps() const;
    // The dump that follows the script's "mark NAME" line (null when there is none), so that a
    // test reads a dump by its name, not by its place among the others. The value lives as long
    // as the run.
    const nlohmann::json& Dump(const std::string& name) const;

private:
    struct Printed {
        std::string Mark; // the name of the last "mark" line before it, if it is the first since
        nlohmann::json Value;
    };
    const std::vector<Printed>& Values() const;
    mutable std::optional<std::vector<Printed>> m_Values; // Output split once, on first use
};

// The script lines that print a dump under a name, for DriverRun::Dump: "mark NAME" and "dump WHAT".
inline std::string NamedDump(const std::string& name, const std::string& what) {
    return "mark " + name + "\ndump " + what + "\n";
}

// Script lines that play ending 2 (calendar, gate, train) to the credits, tapped at the pace it
// allows, from the command that opens it ("ending 2", or "special 60102" as the story does).
std::string PlayEndingTwo(const std::string& opening);

// The opening of most driver scripts: a new player named Mia through the onboarding, on the home
// screen a little over a second later (the periodic save has run).
inline const std::string kNewPlayerOnHome = "frames 2\n"
                                            "tap Loading.NameInput\n"
                                            "type Loading.NameInput Mia\n"
                                            "tap Loading.NameConfirmButton\n"
                                            "frames 30\n"
                                            "tap Loading.AvatarConfirmButton\n"
                                            "seconds 1.2\n";

class GameDriver {
public:
    GameDriver();
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Runs one session of the game with these script lines and extra arguments; environment
    // is prefixed to the command ("LANG=zh_TW.UTF-8").
    DriverRun Run(const std::string& script, const std::string& extraArguments = "",
                  const std::string& environment = "") const;
    const std::filesystem::path& DataDir() const { return m_DataDir; }
    // Where tests write their screenshots (kept after the test for a person to look at).
    static std::filesystem::path ScreenshotDir();

private:
    std::filesystem::path m_DataDir;
};

} // namespace phonetale_test

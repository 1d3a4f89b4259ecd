// Runs the real game headless through its driver: a script of commands on stdin, a fresh data
// folder per driver (so the preference store starts empty), and the output, log and exit code
// collected for the test. Restarting on the same data folder is how a test quits and starts again.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace phonetale_test {

struct DriverRun {
    int ExitCode = -1;
    std::string Output; // stdout: dumps and answers
    std::string Log;    // stderr: log lines and driver messages

    // The JSON values the script's dump commands printed, in order.
    std::vector<nlohmann::json> Dumps() const;
};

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

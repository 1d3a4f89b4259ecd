// For benchmarks that measure whole processes and windows: starting a program as a fresh
// process and timing it to its exit with its peak memory, and a display to open windows on
// (an X server of our own when there is none).
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

struct ProcessRun {
    bool Ok = false;
    double Seconds = 0;
    double PeakMegabytes = 0;
};

// Runs the program to its end, its output thrown away.
inline ProcessRun RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.PeakMegabytes = double(usage.ru_maxrss) / 1024.0;
            run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Makes sure windows can open: with no DISPLAY, starts a virtual X server on a free display
// number for the rest of the process. False when there is neither.
inline bool EnsureDisplay() {
    static const bool ready = [] {
        if (const char* display = std::getenv("DISPLAY"); display && *display)
            return true;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x1024x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        static pid_t server = 0;
        const bool started =
            posix_spawnp(&server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char number[16] = {};
        const ssize_t got = started ? read(fds[0], number, sizeof number - 1) : -1;
        close(fds[0]);
        if (got <= 0)
            return false;
        setenv("DISPLAY", (":" + std::to_string(std::atoi(number))).c_str(), 1);
        std::atexit([] { kill(server, SIGTERM); });
        return true;
    }();
    return ready;
}

} // namespace bench

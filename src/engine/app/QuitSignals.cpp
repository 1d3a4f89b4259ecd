#include "engine/app/QuitSignals.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/Threads.h"
#include "engine/prefs/PreferenceStore.h"

#include <atomic>
#include <csignal>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace engine {

namespace {
std::atomic<bool> g_Signalled{false};
int g_Pipe[2] = {-1, -1};

// Only what is safe in a signal handler: the number goes down a pipe to the watcher.
void OnSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_Pipe[1], &number, 1);
}

void EndNow(int signal) {
    EngineContext::Current().Preferences().Flush();
    LogInfo("Ended by signal " + std::to_string(signal));
    _exit(128 + signal);
}
} // namespace

void InstallQuitSignals(std::chrono::milliseconds grace) {
    // Without a thread to watch the pipe there is nothing to end the program with (the
    // browser's page has no signals either).
    if (!platform::kHasThreads || g_Pipe[0] >= 0 || ::pipe(g_Pipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::thread([grace] {
        unsigned char signal = 0;
        if (::read(g_Pipe[0], &signal, 1) != 1)
            return;
        g_Signalled = true;
        // The program ends by itself within the grace time, or a second signal ends it at once.
        pollfd again{g_Pipe[0], POLLIN, 0};
        ::poll(&again, 1, int(grace.count()));
        EndNow(signal);
    }).detach();
}

bool QuitSignalled() {
    return g_Signalled.load();
}

} // namespace engine

// One game per data folder: an advisory lock (flock) on a lock file in the folder, held for the
// whole run. The system drops it when the process ends, however it ends, so a crash leaves no
// stale lock behind.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
public:
    enum class Result { Held, AlreadyRunning, Unavailable };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of folder (created when missing). AlreadyRunning when another process
    // holds it; Unavailable (with a reason) when no lock file can be opened at all, as in a
    // folder that cannot be written and holds none: the game then runs without the lock.
    Result Acquire(const std::filesystem::path& folder, std::string& reason);
    void Release();

    static constexpr const char* kFileName = "phonetale.lock";

private:
    int m_Fd = -1;
};

} // namespace engine

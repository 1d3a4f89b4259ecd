/*
 * Takes an exclusive flock on a file in the folder and keeps its descriptor open, since closing it
 * gives the lock up.
 */
#include "engine/app/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

InstanceLock::~InstanceLock() {
    Release();
}

// A lock held before is given up first, so one object holds at most one.
InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& folder, std::string& reason) {
    Release();
    // A failure here shows up in the open below.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) // a read-only folder may still hold the file, and a lock needs no write access
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::AlreadyRunning;
        reason = file.string() + ": " + std::strerror(error);
        return Result::Unavailable;
    }
    m_Fd = fd;
    return Result::Held;
}

void InstanceLock::Release() {
    if (m_Fd >= 0) {
        ::close(m_Fd);
        // Makes a second Release do nothing.
        m_Fd = -1;
    }
}

} // namespace engine

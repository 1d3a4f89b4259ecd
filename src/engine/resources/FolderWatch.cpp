/*
 * Turns inotify events into a list of changed content files. Start opens a non-blocking descriptor
 * and watches the root and the folders below it; TakeChanges then drains the queue, using
 * m_Folders to map an event's watch descriptor back to its folder, and adds a watch when a new
 * folder appears. Off Linux, Start fails and Watching stays false.
 */
#include "engine/resources/FolderWatch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace engine {

#ifdef __linux__
namespace {
// The create and moved-to bits serve twice: they report files, and they are how TakeChanges learns
// of new folders.
constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM;
} // namespace

FolderWatch::~FolderWatch() {
    if (m_Fd >= 0)
        ::close(m_Fd);
}

Result<void> FolderWatch::Start(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        return Fail(root.string() + " is not a folder (an archive cannot be watched)");
    }
    m_Fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_Fd < 0) {
        return Fail(std::string("no change notices: ") + std::strerror(errno));
    }
    m_Root = root;
    Add(root);
    // An inotify watch covers only the direct entries of one folder, so the subfolders need
    // watches of their own.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec))
            Add(it->path());
    return {};
}

void FolderWatch::Add(const std::filesystem::path& folder) {
    const int wd = inotify_add_watch(m_Fd, folder.c_str(), kMask);
    // A folder renamed inside the tree keeps its descriptor, so this assignment replaces its old
    // path with the new one.
    if (wd >= 0)
        m_Folders[wd] = folder;
}

std::vector<std::string> FolderWatch::TakeChanges() {
    std::vector<std::string> changes;
    if (m_Fd < 0)
        return changes;
    // Events are read in place through a cast, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t length = ::read(m_Fd, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: nothing more for now
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Events vary in size: a fixed header, then len bytes of padded name. Stepping on
            // before the checks below lets each continue move to the next event.
            offset += ssize_t(sizeof(inotify_event) + event->len);
            const auto folder = m_Folders.find(event->wd);
            // A zero len means the event concerns the watched folder itself and carries no name.
            if (folder == m_Folders.end() || event->len == 0)
                continue;
            const std::filesystem::path path = folder->second / event->name;
            std::error_code ec;
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) {
                Add(path);
                continue;
            }
            if (event->mask & IN_ISDIR)
                continue;
            const std::string name = event->name;
            // Editors' and tools' scratch files ("x.csv~", ".x.swp", "4913", sed's "sedAb12Cd")
            // are not content: content files have an extension.
            if (name.empty() || name.front() == '.' || name.back() == '~' ||
                name.find('.') == std::string::npos)
                continue;
            // With root "/a", "/a/CSV/Post.csv" becomes "CSV/Post.csv". The file need not exist
            // any more, so removals work too. A create followed by a close gives one entry.
            const std::string relative = std::filesystem::relative(path, m_Root, ec).generic_string();
            if (std::find(changes.begin(), changes.end(), relative) == changes.end())
                changes.push_back(relative);
        }
    }
    return changes;
}
#else
FolderWatch::~FolderWatch() = default;
Result<void> FolderWatch::Start(const std::filesystem::path&) {
    return Fail("watching a folder is not available on this platform");
}
void FolderWatch::Add(const std::filesystem::path&) {}
std::vector<std::string> FolderWatch::TakeChanges() {
    return {};
}
#endif

} // namespace engine

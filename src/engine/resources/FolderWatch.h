// FolderWatch: the files that changed under a folder since it was last asked, through the
// kernel's change notices (inotify), so a watched folder costs nothing while nothing changes.
// Every subfolder is watched, new ones as they appear; files without an extension, hidden ones
// and backups (an editor's or a tool's scratch files) are left out. Linux only; elsewhere it reports nothing.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Starts watching root and its subfolders, or says why it cannot.
    Result<void> Start(const std::filesystem::path& root);
    bool Watching() const { return m_Fd >= 0; }
    // The paths (relative to the root, '/'-separated) of the files written, created, moved in
    // or removed since the last call, each once, in the order first seen. Never blocks.
    std::vector<std::string> TakeChanges();

private:
    void Add(const std::filesystem::path& folder);

    int m_Fd = -1;
    std::filesystem::path m_Root;
    std::map<int, std::filesystem::path> m_Folders; // watch descriptor -> folder
};

} // namespace engine

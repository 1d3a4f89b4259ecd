// The files under one content root, by name relative to it ("CSV/Post.csv"). The root is a
// folder, or, where the build has PhysFS, also an archive (.zip) PhysFS opens; the browser's
// build reads the content from the folder its preloaded package unpacks into.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ContentFiles {
public:
    ContentFiles();
    ~ContentFiles();
    ContentFiles(const ContentFiles&) = delete;
    ContentFiles& operator=(const ContentFiles&) = delete;

    // Replaces what is mounted with this folder (or archive); false, and nothing mounted, when
    // it cannot be read.
    bool Mount(const std::filesystem::path& root);
    void Unmount();
    // A name of this instance that no other shares (never reused within the process).
    const std::string& Name() const { return m_MountPoint; }
    // Whether archives can be mounted (a folder always can).
    static bool ReadsArchives();

    // The whole file, or nothing if it is absent or unreadable. Names are checked by the caller.
    std::optional<std::string> Read(const std::string& name) const;
    bool IsFile(const std::string& name) const;
    // The names of the entries directly in a folder, unsorted; empty when there is no such folder.
    std::vector<std::string> Entries(const std::string& folder) const;

private:
    std::filesystem::path m_Root;
    // PhysFS has one search path per process; each instance mounts at a point of its own so two
    // stores never see each other's files.
    std::string m_MountPoint;
};

// The whole of one file on disk, or nothing if it is absent or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace engine

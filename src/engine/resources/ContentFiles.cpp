/*
 * Reads and lists files beneath one mounted root, through one of two implementations chosen at
 * build time: PhysFS, which resolves names under the instance's mount point, or the C++ library,
 * which joins them to m_Root. Either way a non-empty m_Root marks the mounted state: a successful
 * Mount sets it last and lookups test it first, so calls made before Mount find nothing.
 * ReadWholeFile works apart from the mount and takes a disk path directly.
 */
#include "engine/resources/ContentFiles.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

#if PHONETALE_HAVE_PHYSFS
#include <physfs.h>
#endif

namespace engine {

ContentFiles::ContentFiles() {
    static int next = 0;
    // The counter belongs to the whole process: the first instance gets "/store0", the next
    // "/store1". A later Mount on the same instance keeps its point.
    m_MountPoint = "/store" + std::to_string(next++);
}

ContentFiles::~ContentFiles() {
    Unmount();
}

#if PHONETALE_HAVE_PHYSFS

namespace {
// PhysFS is started once per process; a second instance finds it running and must skip the init,
// which fails when repeated.
bool EnsurePhysFs() {
    if (PHYSFS_isInit())
        return true;
    if (!PHYSFS_init(nullptr)) {
        LogError(std::string("The file system layer did not start: ") +
                 PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
        return false;
    }
    return true;
}
} // namespace

bool ContentFiles::ReadsArchives() {
    return true;
}

bool ContentFiles::Mount(const std::filesystem::path& root) {
    Unmount();
    if (!EnsurePhysFs() || !PHYSFS_mount(root.c_str(), m_MountPoint.c_str(), 0))
        return false;
    // Recorded only once the mount has succeeded, because Unmount hands this same path back to
    // PhysFS to undo it.
    m_Root = root;
    return true;
}

void ContentFiles::Unmount() {
    if (!m_Root.empty() && PHYSFS_isInit())
        PHYSFS_unmount(m_Root.c_str());
    m_Root.clear();
}

std::optional<std::string> ContentFiles::Read(const std::string& name) const {
    if (m_Root.empty())
        return std::nullopt;
    PHYSFS_File* file = PHYSFS_openRead((m_MountPoint + "/" + name).c_str());
    if (!file)
        return std::nullopt;
    std::string text;
    PHYSFS_sint64 length = PHYSFS_fileLength(file);
    // PhysFS gives -1 when it cannot tell the length; the file is then gathered in pieces of up to
    // 16384 bytes. With a known length, a short read counts as a failure.
    if (length >= 0) {
        text.resize(size_t(length));
        if (PHYSFS_readBytes(file, text.data(), PHYSFS_uint64(length)) != length) {
            PHYSFS_close(file);
            return std::nullopt;
        }
    } else {
        char buffer[16384];
        PHYSFS_sint64 got;
        while ((got = PHYSFS_readBytes(file, buffer, sizeof buffer)) > 0)
            text.append(buffer, size_t(got));
    }
    PHYSFS_close(file);
    return text;
}

bool ContentFiles::IsFile(const std::string& name) const {
    PHYSFS_Stat stat;
    return !m_Root.empty() && PHYSFS_stat((m_MountPoint + "/" + name).c_str(), &stat) &&
           stat.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::vector<std::string> ContentFiles::Entries(const std::string& folder) const {
    std::vector<std::string> names;
    if (m_Root.empty())
        return names;
    char** files = PHYSFS_enumerateFiles((m_MountPoint + "/" + folder).c_str());
    if (!files)
        return names;
    for (char** f = files; *f; ++f)
        names.emplace_back(*f);
    // PhysFS allocated this null-terminated list and must free it; the names were copied out
    // above.
    PHYSFS_freeList(files);
    return names;
}

#else // a folder read through the C++ library

bool ContentFiles::ReadsArchives() {
    return false;
}

bool ContentFiles::Mount(const std::filesystem::path& root) {
    Unmount();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        return false;
    m_Root = root;
    return true;
}

void ContentFiles::Unmount() {
    m_Root.clear();
}

std::optional<std::string> ContentFiles::Read(const std::string& name) const {
    // IsFile turns folders away first, since on some systems a folder can be opened as a stream.
    if (m_Root.empty() || !IsFile(name))
        return std::nullopt;
    return ReadWholeFile(m_Root / name);
}

bool ContentFiles::IsFile(const std::string& name) const {
    std::error_code error;
    // With an empty root the joined path would be just the name, looked up in the working
    // directory.
    return !m_Root.empty() && std::filesystem::is_regular_file(m_Root / name, error);
}

std::vector<std::string> ContentFiles::Entries(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    if (m_Root.empty())
        return names;
    // The error code keeps a missing folder from throwing; a failure midway ends the loop with the
    // names found so far.
    for (std::filesystem::directory_iterator it(m_Root / folder, error), end; !error && it != end;
         it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

#endif

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it comes back as an empty string
    // rather than as nothing.
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(text).str();
}

} // namespace engine

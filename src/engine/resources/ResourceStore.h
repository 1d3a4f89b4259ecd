// The resource store: the game's content by path without extension, relative to the assets
// root ("CSV/Post" finds "CSV/Post.csv", "AvatarIcon/Avatar007" finds ".png" or ".svg").
// A folder in development; the store's interface stays the same when it is backed by an archive.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ResourceStore {
public:
    // The process-wide store the game reads from; mounted at start-up.
    static ResourceStore& Main();

    // Replaces what is mounted with this folder. False (and nothing mounted) if it is not a folder.
    bool Mount(const std::filesystem::path& root);
    bool IsMounted() const { return !m_Root.empty(); }
    const std::filesystem::path& Root() const { return m_Root; }

    // The whole file at path + "." + extension, or nothing if it is absent or unreadable.
    std::optional<std::string> ReadText(std::string_view path, std::string_view extension) const;
    // The first of the extensions under which path exists, or nothing.
    std::optional<std::string> FindExtension(std::string_view path,
                                             std::initializer_list<std::string_view> extensions) const;

private:
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension) const;
    std::filesystem::path m_Root;
};

} // namespace engine

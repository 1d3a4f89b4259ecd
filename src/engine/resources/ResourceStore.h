// The resource store: the game's content by path without extension, relative to the assets
// root ("CSV/Post" finds "CSV/Post.csv", "AvatarIcon/Avatar007" finds ".png" or ".svg").
// The root is a folder in development and may be one archive (.zip) in a release where the
// build reads archives (ContentFiles); the interface is the same either way. Pictures are
// decoded once and cached by path (they are never freed while the store lives), as the
// screens expect.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/resources/ContentFiles.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceStore {
public:
    ResourceStore();
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // Replaces what is mounted with this folder or archive. False (and nothing mounted) if it
    // is neither.
    bool Mount(const std::filesystem::path& root);
    bool IsMounted() const { return !m_Root.empty(); }
    const std::filesystem::path& Root() const { return m_Root; }

    // The whole file at path + "." + extension, or nothing if it is absent or unreadable.
    std::optional<std::string> ReadText(std::string_view path, std::string_view extension) const;
    std::optional<std::string> ReadBytes(std::string_view path, std::string_view extension) const {
        return ReadText(path, extension);
    }
    // The first of the extensions under which path exists, or nothing.
    std::optional<std::string> FindExtension(std::string_view path,
                                             std::initializer_list<std::string_view> extensions) const;
    bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions) const {
        return FindExtension(path, extensions).has_value();
    }
    // The names (without extension) of the files with this extension directly in a folder, sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

    // The path as a name no other store's path shares (stores are never given the same name),
    // for caches that outlive one store, such as the decoded sounds of the audio device.
    std::string UniqueName(std::string_view path) const { return m_Files.Name() + "/" + std::string(path); }

    // A picture (.png, .svg, .jpg) by path; invalid if there is none or it does not decode.
    Sprite LoadSprite(std::string_view path);
    // Whether a picture at path has been loaded and decodes (no file system lookup).
    bool HasLoadedPicture(std::string_view path) const;
    // Drops the cached pictures of these changed files ("Post/Ramen.png"), so the next load reads
    // them again; holders of the old pictures keep them.
    void ForgetPictures(const std::vector<std::string>& files);

private:
    bool ValidPath(std::string_view path) const;
    ContentFiles m_Files;
    std::filesystem::path m_Root;
    std::map<std::string, Sprite, std::less<>> m_Sprites;
};

} // namespace engine

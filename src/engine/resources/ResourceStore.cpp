/*
 * Maps extensionless content paths to files and keeps decoded pictures. Reads and lookups pass
 * through ValidPath, then FileName adds the extension and m_Files does the access. LoadSprite
 * builds on these and remembers its result in m_Sprites, which HasLoadedPicture consults and
 * ForgetPictures trims. A new Mount empties that cache, because its keys are relative to the root.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
std::string FileName(std::string_view path, std::string_view extension) {
    std::string name(path);
    name += '.';
    name += extension;
    return name;
}
} // namespace

ResourceStore::ResourceStore() = default;

ResourceStore::~ResourceStore() = default;

bool ResourceStore::Mount(const std::filesystem::path& root) {
    // Everything is dropped before the new root is examined, so each failure return below leaves
    // the store unmounted, with no pictures from the old root.
    m_Files.Unmount();
    m_Root.clear();
    m_Sprites.clear();
    std::error_code error;
    bool folder = std::filesystem::is_directory(root, error);
    bool archive = !folder && std::filesystem::is_regular_file(root, error);
    if (!folder && !archive)
        return false;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(root, error);
    // Failing to resolve the path is not fatal; the root is then used as it was given.
    if (error)
        canonical = root;
    // An archive gets this far in every build; where archives are not read, this call is what
    // refuses it.
    if (!m_Files.Mount(canonical))
        return false;
    m_Root = canonical;
    return true;
}

bool ResourceStore::ValidPath(std::string_view path) const {
    // Content names resources; it never reaches outside the assets root.
    if (m_Root.empty() || path.empty() || path.front() == '/')
        return false;
    size_t start = 0;
    // Checks whole segments between slashes: "a/../b" is refused at its second segment, while
    // "a..b" passes. The last segment ends at path.size(), which puts start one past it and ends
    // the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ResourceStore::ReadText(std::string_view path, std::string_view extension) const {
    if (!ValidPath(path))
        return std::nullopt;
    return m_Files.Read(FileName(path, extension));
}

std::optional<std::string>
ResourceStore::FindExtension(std::string_view path,
                             std::initializer_list<std::string_view> extensions) const {
    if (!ValidPath(path))
        return std::nullopt;
    // The order of the list is the preference: if both a .png and a .svg exist, the one named
    // first wins.
    for (std::string_view extension : extensions) {
        if (m_Files.IsFile(FileName(path, extension)))
            return std::string(extension);
    }
    return std::nullopt;
}

std::vector<std::string> ResourceStore::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> names;
    if (m_Root.empty())
        return names;
    std::string suffix = "." + std::string(extension);
    for (const std::string& entry : m_Files.Entries(std::string(folder))) {
        std::string_view name(entry);
        // The strict comparison leaves out a file called just ".csv", whose name would be empty.
        // For "Post.csv" the 4-character suffix is cut from 8, leaving "Post".
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
            names.emplace_back(name.substr(0, name.size() - suffix.size()));
    }
    // Entries come in no set order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool ResourceStore::HasLoadedPicture(std::string_view path) const {
    const auto it = m_Sprites.find(path);
    // A failed load is cached as well, so finding the key is not enough.
    return it != m_Sprites.end() && it->second.IsValid();
}

void ResourceStore::ForgetPictures(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::string_view name(file);
        const size_t dot = name.rfind('.');
        // Cache keys have no extension: "Post/Ramen.png" erases "Post/Ramen". This also clears a
        // remembered failure, so a picture added later can load.
        m_Sprites.erase(std::string(dot == std::string_view::npos ? name : name.substr(0, dot)));
    }
}

Sprite ResourceStore::LoadSprite(std::string_view path) {
    if (auto it = m_Sprites.find(path); it != m_Sprites.end())
        return it->second;
    Sprite sprite;
    if (auto extension = FindExtension(path, {"png", "svg", "jpg"}))
        if (auto bytes = ReadBytes(path, *extension)) {
            sprite = Sprite::Decode(*bytes, *extension, std::string(path));
            if (!sprite.IsValid())
                LogWarning("The picture " + FileName(path, *extension) + " does not decode");
        }
    // Stored even when invalid, so a missing or broken picture is searched for, and warned about,
    // only once until it is forgotten.
    m_Sprites.emplace(std::string(path), sprite);
    return sprite;
}

} // namespace engine

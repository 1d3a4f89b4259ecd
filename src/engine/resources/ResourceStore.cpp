#include "engine/resources/ResourceStore.h"

#include <fstream>
#include <sstream>

namespace engine {

ResourceStore& ResourceStore::Main() {
    static ResourceStore store;
    return store;
}

bool ResourceStore::Mount(const std::filesystem::path& root) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        m_Root.clear();
        return false;
    }
    m_Root = std::filesystem::weakly_canonical(root, error);
    return true;
}

std::optional<std::filesystem::path> ResourceStore::Resolve(std::string_view path,
                                                            std::string_view extension) const {
    if (m_Root.empty() || path.empty())
        return std::nullopt;
    // Content names resources; it never reaches outside the assets root.
    std::filesystem::path relative(std::string(path) + "." + std::string(extension));
    if (relative.is_absolute())
        return std::nullopt;
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return m_Root / relative;
}

std::optional<std::string> ResourceStore::ReadText(std::string_view path, std::string_view extension) const {
    auto file = Resolve(path, extension);
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::optional<std::string>
ResourceStore::FindExtension(std::string_view path,
                             std::initializer_list<std::string_view> extensions) const {
    for (std::string_view extension : extensions) {
        auto file = Resolve(path, extension);
        std::error_code error;
        if (file && std::filesystem::is_regular_file(*file, error))
            return std::string(extension);
    }
    return std::nullopt;
}

} // namespace engine

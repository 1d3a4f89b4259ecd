/*
 * Builds an ordered list of content locations and picks the first that exists on disk. Only
 * existence is checked, not whether the content can be read.
 */
#include "engine/platform/ContentLocation.h"

#include <SDL.h>

namespace engine::platform {

std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& explicitPath,
                                                     const std::filesystem::path& executableDir) {
    if (!explicitPath.empty())
        return {explicitPath};
    std::vector<std::filesystem::path> candidates;
    // Normalising works on the text alone, turning bin/../share into share without touching the
    // disk.
    if (!executableDir.empty())
        candidates.push_back((executableDir / PHONETALE_INSTALLED_CONTENT).lexically_normal());
#if PHONETALE_SOURCE_TREE_FALLBACK
    candidates.emplace_back(PHONETALE_DEFAULT_ASSETS);
#endif
    return candidates;
}

std::optional<std::filesystem::path> FindContent(const std::filesystem::path& explicitPath,
                                                 const std::filesystem::path& executableDir,
                                                 std::string& error) {
    std::string tried;
    for (const std::filesystem::path& candidate : ContentCandidates(explicitPath, executableDir)) {
        // The overload taking an error code does not throw, so a location that cannot be examined
        // counts as absent and the search goes on.
        std::error_code ignored;
        if (std::filesystem::exists(candidate, ignored))
            return candidate;
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    error = "no content at " + tried + (explicitPath.empty() ? " (use --assets)" : "");
    return std::nullopt;
}

std::filesystem::path ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::filesystem::path dir(base);
    // SDL allocates this string for the caller, so it is freed once the path has its copy.
    SDL_free(base);
    return dir;
}

} // namespace engine::platform

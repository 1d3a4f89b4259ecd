// Where the game's content (tables, scripts, pictures, sounds, templates) is read from. In
// order: the folder or archive named on the command line (--assets), and nothing else when one
// is named; else the installed copy, found from the executable's own folder (bin/ ->
// ../share/phonetale, so a moved or relocated install still finds it); else the source tree
// the program was built from, so a developer's build runs without installing (a distribution's
// build turns that off: PHONETALE_SOURCE_TREE_FALLBACK).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

// The places to try, best first. explicitPath empty means none was named; executableDir
// empty means the executable's folder is unknown.
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& explicitPath,
                                                     const std::filesystem::path& executableDir);

// The first candidate that exists (a folder, or a file PhysFS opens as an archive), or nothing;
// error then says what was tried.
std::optional<std::filesystem::path> FindContent(const std::filesystem::path& explicitPath,
                                                 const std::filesystem::path& executableDir,
                                                 std::string& error);

// The folder of the running executable, or empty when the platform cannot tell.
std::filesystem::path ExecutableDir();

} // namespace engine::platform

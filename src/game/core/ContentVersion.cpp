/*
 * Reduces the names and bytes of the CSV and MessageJson resources to one 64-bit hash, returned as
 * hexadecimal text. Each file's path and then its content go through Mix, so the listing order
 * affects the result.
 */
#include "game/core/ContentVersion.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace game {
namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    // A separator, so that moving bytes from one file's end to the next's start changes the hash.
    hash ^= 0xff;
    hash *= kPrime;
}

} // namespace

std::string ContentVersion(const engine::ResourceStore& content) {
    std::uint64_t hash = kOffset;
    for (const auto& [folder, extension] :
         {std::pair<std::string_view, std::string_view>{"CSV", "csv"},
          std::pair<std::string_view, std::string_view>{"MessageJson", "json"}}) {
        for (const std::string& name : content.List(folder, extension)) {
            const std::string path = std::string(folder) + "/" + name;
            Mix(hash, path);
            // A file that cannot be read is hashed as empty, while its path still counts.
            Mix(hash, content.ReadBytes(path, extension).value_or(std::string()));
        }
    }
    // Sixteen digits, padded with leading zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace game

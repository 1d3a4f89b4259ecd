// A save read against a content folder: the ids the save names (posts, accounts, texts,
// conversation scripts) that the content no longer has, for `phonetale-tool lint --against`.
#pragma once

#include "engine/core/Result.h"
#include "game/authoring/ContentSet.h"
#include "game/core/GameData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::authoring {

// The saves in a file: a preference database (the current save and every slot, by key) or a
// file holding one Base64 save text. Read only; the file is never changed.
struct NamedSave {
    std::string Name; // "Save", "Record002", or the file's name for a text file
    std::optional<GameData> Data;
};
engine::Result<std::vector<NamedSave>> ReadSaves(const std::filesystem::path& file);

// One error for each id the save names that the content lacks; File is `where`, Cell says
// which part of the save names it.
std::vector<Diagnostic> CheckSaveAgainst(const ContentSet& content, const GameData& save,
                                         const std::string& where);

} // namespace game::authoring

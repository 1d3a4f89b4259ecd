// Starting the game on a later story day, for authors: a fresh game is played on the story
// engine along a real path (the first choice everywhere, or the answers of a console script
// first) until the day begins, and its state is stored as the data folder's save, so the game
// opens on that day as a player who lived the days before would find it.
#pragma once

#include "engine/resources/ResourceStore.h"

#include <filesystem>
#include <string>

namespace game::authoring {

// The preference key that marks a data folder whose save a day start wrote (and may replace).
inline constexpr const char* kDayStartKey = "AuthorDayStart";
// The player's name in a day start (the onboarding that would ask for it is skipped).
inline constexpr const char* kDayStartName = "Mia";

// Plays to the start of `day` (2 to the last day) with the content of `content` and stores the
// state as the save of the data folder `dataDir`. `choicesFile`, when not empty, is a story
// console script (`phonetale-tool play` commands) played first, up to the day. A data folder
// that holds a player's save (one not written by a day start) is refused. Empty on success,
// else the problem in a sentence.
std::string PrepareDayStart(const engine::ResourceStore& content, const std::filesystem::path& dataDir,
                            int day, const std::filesystem::path& choicesFile);

} // namespace game::authoring

// The content's version: a hash of the story's tables and conversation scripts, stored beside
// each save so that a save made with other content can be told apart (the save record itself
// carries no version). Changes whenever a table or a script changes.
#pragma once

#include "engine/resources/ResourceStore.h"

#include <string>

namespace game {

// Sixteen hexadecimal digits (64-bit FNV-1a over each file's name and bytes, in name order).
std::string ContentVersion(const engine::ResourceStore& content);

} // namespace game

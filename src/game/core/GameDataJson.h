// The game state as JSON, for the tool's save commands and the story console: every field
// under its record name, absent texts and lists as null. Reading accepts what writing gives
// and names the first value of the wrong kind.
#pragma once

#include "game/core/GameData.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

nlohmann::ordered_json GameDataToJson(const GameData& data);
// Nothing, with error naming the path of the fault ("MessageList[0].CurrentCID"), when the
// JSON does not describe a game state. Missing keys keep the record's fresh value.
std::optional<GameData> GameDataFromJson(const nlohmann::json& json, std::string& error);

// One line of JSON text; invalid UTF-8 in texts is replaced, never an exception.
std::string DumpJsonLine(const nlohmann::ordered_json& json);

} // namespace game

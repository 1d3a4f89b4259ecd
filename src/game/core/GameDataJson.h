// The game state as JSON, for the tool's save commands and the story console: every field
// under its record name, absent texts and lists as null. Reading accepts what writing gives
// and names the first value of the wrong kind.
#pragma once

#include "engine/core/Result.h"
#include "game/core/GameData.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

nlohmann::ordered_json GameDataToJson(const GameData& data);
// The game state the JSON describes; missing keys keep the record's fresh value. Fails, naming
// the path of the fault ("GameData.MessageList[0].CurrentCID: expected ..."), when it is none.
engine::Result<GameData> GameDataFromJson(const nlohmann::json& json);

// One line of JSON text; invalid UTF-8 in texts is replaced, never an exception.
std::string DumpJsonLine(const nlohmann::ordered_json& json);

} // namespace game

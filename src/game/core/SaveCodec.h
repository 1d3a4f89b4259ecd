// The record encoding of a saved game: GameData and the records inside it in the Protocol
// Buffers wire format, byte for byte as every save of this game is written. The fields of each
// record come from the tables in SaveSchema.h; the wire primitives are the codec's own. Encoding
// walks the records in one pass, with no intermediate message objects, and for the common small
// scalar fields stores key and value together as one word.
#pragma once

#include "engine/core/Result.h"
#include "game/core/GameData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The encoded bytes of data. The view points into a buffer that belongs to the calling thread
// and stays valid until that thread's next call.
std::string_view EncodeGameDataView(const GameData& data);
std::string EncodeGameData(const GameData& data);

// The record of the bytes, starting from each record's fresh values. Fails, naming the fault,
// when the bytes are truncated or malformed, a known field has the wrong wire type, a timestamp
// is out of range or has a bad scale, or a flag key repeats.
engine::Result<GameData> DecodeGameData(std::string_view bytes);

// Whether two encoded GameData records differ at most in their SaveTime field (a save that only
// moved its time stamp). Records this codec wrote keep their top-level fields in ascending order.
bool SameExceptSaveTime(std::string_view a, std::string_view b);

// The timestamp record's two fields for a date-time: the value and its scale (0 days, 1 hours,
// 2 minutes, 3 seconds, 4 milliseconds, 5 ticks, 15 the minimum or maximum).
struct TimestampFields {
    int64_t Value = 0;
    int32_t Scale = 0;
    bool operator==(const TimestampFields&) const = default;
};
TimestampFields TimestampFromDateTime(DateTime time);
// Nothing for a scale outside 0..5 and 15, scale 15 with a value other than 1 and -1, or a
// date-time outside year 1 to 9999.
std::optional<DateTime> DateTimeFromTimestamp(TimestampFields fields);

} // namespace game

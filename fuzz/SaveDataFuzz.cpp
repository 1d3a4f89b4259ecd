// Fuzzes the save decoder: any bytes, as a Base64 text and as a record. Whatever decodes must
// encode and decode again, and settle: a field stored with the value the writer leaves out (a
// day 0) comes back as the fresh value once, after which encoding and decoding agree exactly.
#include "engine/core/Log.h"
#include "game/core/Base64.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
void CheckRoundTrip(const game::GameData& data) {
    const std::optional<game::GameData> first = game::DecodeGameData(game::EncodeGameData(data));
    if (!first)
        std::abort();
    const std::string settled = game::EncodeGameData(*first);
    const std::optional<game::GameData> again = game::DecodeGameData(settled);
    if (!again || game::EncodeGameData(*again) != settled)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetLogToStderr(false), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = game::SaveSystem::DeserializeSaveData(bytes)) {
        CheckRoundTrip(*decoded);
        // A text that decodes is the canonical Base64 of its bytes.
        if (game::Base64Encode(*game::Base64Decode(bytes)) != bytes)
            std::abort();
    }
    if (const auto decoded = game::DecodeGameData(bytes))
        CheckRoundTrip(*decoded);
    return 0;
}

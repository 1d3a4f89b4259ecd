// Fuzzes the save decoder: any bytes, as a Base64 text and as a record. Whatever decodes must
// encode and decode again, and settle: a field stored with the value the writer leaves out (a
// day 0) comes back as the fresh value once, after which encoding and decoding agree exactly.
//
// A differential oracle judges every record: libprotobuf parses the bytes through the save's
// proto2 schema, and the game's decoder must accept exactly when libprotobuf does and none of
// the save format's own rules is broken (a known field number with another wire type, which
// libprotobuf keeps as an unknown field; a save time that is no date-time; a flag key given
// twice). When both accept, they must agree on what the record holds.
#include "core/SaveRecords.pb.h"
#include "engine/core/Log.h"
#include "game/core/Base64.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/unknown_field_set.h>
#include <set>
#include <string>
#include <string_view>

namespace {
using google::protobuf::Message;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckRoundTrip(const game::GameData& data) {
    const auto first = game::DecodeGameData(game::EncodeGameData(data));
    Check(first.Ok());
    const std::string settled = game::EncodeGameData(*first);
    const auto again = game::DecodeGameData(settled);
    Check(again && game::EncodeGameData(*again) == settled);
}

// Whether a parsed message (and every message inside it) kept a field of a number its schema
// knows among its unknown fields: that field came with another wire type.
bool HasMistypedField(const Message& message) {
    const auto* reflection = message.GetReflection();
    const auto* descriptor = message.GetDescriptor();
    const google::protobuf::UnknownFieldSet& unknown = reflection->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i)
        if (descriptor->FindFieldByNumber(unknown.field(i).number()))
            return true;
    for (int f = 0; f < descriptor->field_count(); ++f) {
        const auto* field = descriptor->field(f);
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        if (field->is_repeated()) {
            for (int k = 0; k < reflection->FieldSize(message, field); ++k)
                if (HasMistypedField(reflection->GetRepeatedMessage(message, field, k)))
                    return true;
        } else if (reflection->HasField(message, field) &&
                   HasMistypedField(reflection->GetMessage(message, field))) {
            return true;
        }
    }
    return false;
}

// The oracle's verdict on the bytes, with libprotobuf's parse of them.
bool OracleAccepts(std::string_view bytes, phonetale::save::GameData& message) {
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()),
                                              int(bytes.size()));
    // The game's decoder skips groups of any depth without recursion.
    in.SetRecursionLimit(1 << 20);
    if (!message.ParseFromCodedStream(&in) || !in.ConsumedEntireMessage())
        return false;
    if (HasMistypedField(message))
        return false;
    if (message.has_savetime() &&
        !game::DateTimeFromTimestamp({message.savetime().value(), message.savetime().scale()}))
        return false;
    std::set<int32_t> keys;
    for (const auto& flag : message.flags())
        if (!keys.insert(flag.key()).second)
            return false;
    return true;
}

void CheckAgreement(const phonetale::save::GameData& message, const game::GameData& data) {
    Check(message.has_playername() == data.PlayerName.has_value());
    if (message.has_playername())
        Check(message.playername() == *data.PlayerName);
    if (message.has_stroyday())
        Check(message.stroyday() == data.StroyDay);
    Check(size_t(message.postlist_size()) == data.PostList.size());
    for (int i = 0; i < message.postlist_size(); ++i)
        Check(message.postlist(i).id() == data.PostList[size_t(i)]->ID &&
              message.postlist(i).islike() == data.PostList[size_t(i)]->IsLike);
    Check(size_t(message.messagelist_size()) == data.MessageList.size());
    for (int i = 0; i < message.messagelist_size(); ++i)
        Check(size_t(message.messagelist(i).historymessage_size()) ==
              data.MessageList[size_t(i)]->HistoryMessage.size());
    Check(size_t(message.playerpost_size()) == data.PlayerPost.size());
    Check(size_t(message.notifications_size()) == data.Notifications.size());
    Check(size_t(message.flags_size()) == data.Flags.Size());
    if (message.has_music())
        Check(message.music() == data.Music);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetLogToStderr(false), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = game::SaveSystem::DeserializeSaveData(bytes)) {
        CheckRoundTrip(*decoded);
        // A text that decodes is the canonical Base64 of its bytes.
        Check(game::Base64Encode(*game::Base64Decode(bytes)) == bytes);
    }
    const auto decoded = game::DecodeGameData(bytes);
    phonetale::save::GameData message;
    const bool oracle = OracleAccepts(bytes, message);
    Check(decoded.Ok() == oracle);
    if (decoded) {
        CheckAgreement(message, *decoded);
        CheckRoundTrip(*decoded);
    }
    return 0;
}

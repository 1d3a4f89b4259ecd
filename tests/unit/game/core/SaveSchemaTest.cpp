// The save records' field tables held against the proto2 schema the saves are described by:
// every record and field on both sides, with the same number, name, kind and nesting.
#include "game/core/SaveSchema.h"

#include "core/SaveRecords.pb.h"
#include "game/core/GameDataJson.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace game {
namespace {

using google::protobuf::FieldDescriptor;
using save::FieldCount;
using save::FieldOf;
using save::Kind;

// The descriptor is reached through the generated GameData message and lives as long as the
// program, so handing out a reference is fine.
const google::protobuf::FileDescriptor& ProtoFile() {
    return *phonetale::save::GameData::descriptor()->file();
}

// The proto type a field of this kind has, and whether it repeats.
FieldDescriptor::Type ProtoType(Kind kind) {
    // Every kind without a case of its own counts as a message, so a new scalar or text kind needs
    // a case here or its fields fail the type check.
    switch (kind) {
    case Kind::Int32:
    case Kind::IntList:
        return FieldDescriptor::TYPE_INT32;
    case Kind::Sint64:
        return FieldDescriptor::TYPE_SINT64;
    case Kind::Bool:
        return FieldDescriptor::TYPE_BOOL;
    case Kind::Text:
        return FieldDescriptor::TYPE_STRING;
    default:
        return FieldDescriptor::TYPE_MESSAGE;
    }
}
// Has to be constexpr: it decides an `if constexpr` below, which keeps scalar fields from being
// looked up as records.
constexpr bool IsNested(Kind kind) {
    return kind == Kind::Record || kind == Kind::Records || kind == Kind::Timestamp || kind == Kind::Flags;
}
bool Repeats(Kind kind) {
    return kind == Kind::IntList || kind == Kind::Records || kind == Kind::Flags;
}

// Checks one record's table, then descends into each nested field's record. `seen` only collects
// names and does not stop the descent: a record used by two fields is checked twice, and one that
// held itself would recurse without end.
template <class R> void ExpectRecordMatches(std::set<std::string>& seen) {
    const std::string name(save::Schema<R>::Name);
    SCOPED_TRACE(name);
    seen.insert(name);
    const google::protobuf::Descriptor* message = ProtoFile().FindMessageTypeByName(name);
    ASSERT_NE(message, nullptr) << "no message " << name << " in the schema";
    // Together with the lookup by number this makes the match one to one: the lookup finds table
    // fields the schema lacks, the count finds schema fields the table lacks.
    EXPECT_EQ(message->field_count(), int(FieldCount<R>)) << "fields on one side only";
    uint32_t previous = 0;
    // The index is a template argument rather than a loop variable, so each field is a
    // compile-time constant and its kind can select code.
    [&]<size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                constexpr auto& field = FieldOf<R, I>;
                EXPECT_GT(field.Number, previous) << field.Name << ": numbers ascend";
                // Starting from 0 and rising strictly, the numbers are at least 1 and none occurs
                // twice.
                previous = field.Number;
                const FieldDescriptor* proto = message->FindFieldByNumber(int(field.Number));
                if (!proto) {
                    ADD_FAILURE() << field.Name << ": no field " << field.Number << " in the schema";
                    // Leaves only this field's lambda, so the fold goes on and one run reports
                    // every missing field.
                    return;
                }
                EXPECT_EQ(proto->name(), field.Name);
                EXPECT_EQ(proto->type(), ProtoType(field.Kind)) << field.Name;
                EXPECT_EQ(proto->is_repeated(), Repeats(field.Kind)) << field.Name;
                using T = std::remove_cvref_t<decltype(std::declval<R&>().*field.Member)>;
                if constexpr (IsNested(field.Kind)) {
                    using Inner = save::ElementOf<T>;
                    ASSERT_NE(proto->message_type(), nullptr);
                    EXPECT_EQ(proto->message_type()->name(), save::Schema<Inner>::Name) << field.Name;
                    ExpectRecordMatches<Inner>(seen);
                }
            }(),
            ...);
    }
    (std::make_index_sequence<FieldCount<R>>{});
}

TEST(SaveSchemaTest, EveryRecordAndFieldMatchesTheProtoSchema) {
    std::set<std::string> seen;
    ExpectRecordMatches<GameData>(seen);
    std::set<std::string> messages;
    for (int i = 0; i < ProtoFile().message_type_count(); ++i)
        messages.insert(ProtoFile().message_type(i)->name());
    // Names are gathered only by descending from GameData, so a top-level message that no field
    // leads to fails here as well.
    EXPECT_EQ(seen, messages) << "a record of the schema has no table, or the other way round";
}

TEST(SaveSchemaTest, JsonKeysAreTheFieldNamesInTheirOrder) {
    GameData data(10);
    auto conversation = std::make_shared<MessageData>();
    conversation->HistoryMessage.emplace_back();
    // Every list needs one element and every optional a value, or there would be no nested object
    // whose keys could be read below.
    conversation->messageJson.emplace().Contents.emplace().emplace_back();
    data.MessageList.push_back(conversation);
    // The ordered json type keeps keys as they were inserted; the plain one sorts them and would
    // hide a wrong order.
    const nlohmann::ordered_json json = GameDataToJson(data);
    const auto keys = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> names;
        for (const auto& item : object.items())
            names.push_back(item.key());
        return names;
    };
    const auto protoNames = [](const google::protobuf::Descriptor* message) {
        std::vector<std::string> names;
        for (int i = 0; i < message->field_count(); ++i)
            names.push_back(message->field(i)->name());
        return names;
    };
    EXPECT_EQ(keys(json), protoNames(phonetale::save::GameData::descriptor()));
    const auto& entry = json["MessageList"][0];
    EXPECT_EQ(keys(entry), protoNames(phonetale::save::MessageData::descriptor()));
    EXPECT_EQ(keys(entry["HistoryMessage"][0]), protoNames(phonetale::save::History::descriptor()));
    EXPECT_EQ(keys(entry["messageJson"]["Contents"][0]),
              protoNames(phonetale::save::MessageContentData::descriptor()));
}

} // namespace
} // namespace game

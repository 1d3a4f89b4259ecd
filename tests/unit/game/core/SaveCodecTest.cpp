/*
 * Pins the save format down to its bytes, which follow the protobuf wire format. States are
 * encoded and compared with expected hex, hand-written bytes are decoded or must be refused, and
 * libprotobuf serves as a second opinion on the same data. Two small helpers convert between bytes
 * and hex text, and two builders supply a minimal and a full state. Because whole encodings are
 * compared, a change in field order or in which values are left out fails here even if the codec
 * can still read its own output.
 */
#include "game/core/SaveCodec.h"

#include "core/SaveRecords.pb.h"
#include "game/core/Base64.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace game {
namespace {

std::string Hex(std::string_view bytes) {
    std::string out;
    // Room for a space, two hex digits and the terminating zero.
    char byte[4];
    // Taken as unsigned so that bytes from 80 up print as two digits and do not turn into negative
    // numbers.
    for (unsigned char c : bytes) {
        std::snprintf(byte, sizeof byte, out.empty() ? "%02X" : " %02X", c);
        out += byte;
    }
    return out;
}

// Reverses Hex. Digits must come in whole pairs; spaces between pairs are optional.
std::string Bytes(std::string_view hex) {
    std::string out;
    // The condition amounts to i < hex.size().
    for (size_t i = 0; i + 1 < hex.size() + 1; ++i) {
        if (hex[i] == ' ')
            continue;
        out.push_back(char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        // Steps over the pair's second digit; the loop's own increment passes the first. For "0A
        // 41" the index goes 0, 2, 3: pair, space, pair.
        ++i;
    }
    return out;
}

GameData ExampleState() {
    GameData data(10);
    data.PlayerName = "A";
    data.PlayerAvatarIndex = 2;
    // One day after the Unix epoch, which encodes as 08 02: the value 1 is stored in zigzag form
    // as 2, and scale 0, days, is left out.
    data.SaveTime = DateTime::FromCivil(1970, 1, 2);
    return data;
}

// A state that uses every record and field kind, negative numbers and both kinds of absence.
GameData RichState() {
    GameData data(41);
    data.PlayerName = "小明 🙂";
    data.PlayerAvatarIndex = 7;
    data.StroyDay = 4;
    data.NextDay = true;
    // The last digits are not a multiple of 10000 ticks, so no scale coarser than a single tick
    // can hold this time exactly.
    data.SaveTime = DateTime{DateTime::UnixEpochTicks + 1234567891234567};
    for (int i = 0; i < 3; ++i) {
        auto post = std::make_shared<PostData>();
        post->ID = 100 + i;
        post->IsLike = i == 1;
        post->FirstLike = i >= 1;
        post->IsRead = i == 2;
        data.PostList.push_back(post);
    }
    auto prepared = std::make_shared<PostData>();
    // A negative id, so that the ten-byte form of an integer also occurs inside a nested record.
    prepared->ID = -5;
    data.PlayerPost.push_back(prepared);
    auto conversation = std::make_shared<MessageData>();
    conversation->AccountID = 30001;
    History line;
    line.AccountID = 20101;
    line.isPlayer = true;
    line.MessageContent = 501;
    line.Read = true;
    line.Frame = MessageFrameType::Normal;
    line.Tags = IdList{30001, 0, -2};
    conversation->HistoryMessage.push_back(line);
    History picture;
    picture.Frame = MessageFrameType::Image;
    // Present but empty, unlike the line before it, whose image name is absent.
    picture.ImageName = "";
    conversation->HistoryMessage.push_back(picture);
    conversation->CurrentCID = 3;
    conversation->CurrentMessageFile = "Day4_Chat_With_A_Longer_Name";
    MessageJson script;
    script.ID = 4001;
    script.Accounts = IdList{30001, 20101};
    MessageContentData head;
    head.NodeID = 1;
    head.IsHead = true;
    head.Frame = "Normal";
    head.Links = IdList{2, 3};
    head.Tags = IdList{9};
    MessageContentData end;
    end.NodeID = 3;
    end.Account = 20101;
    end.Frame = "4";
    end.ImageName = "Pic";
    // Links is an empty list while Tags is not set at all, which covers both ways of having no
    // entries.
    end.Links = IdList{};
    script.Contents = std::vector{head, end};
    conversation->messageJson = script;
    data.MessageList.push_back(conversation);
    // A conversation with nothing set, to check that an almost empty record survives.
    data.MessageList.push_back(std::make_shared<MessageData>());
    data.Notifications.push_back(
        std::make_shared<NotificationData>(NotificationType::Post, 30001, 7001, IdList{30002}, 101));
    data.Notifications.push_back(
        std::make_shared<NotificationData>(NotificationType::Achievement, 3, 0, std::nullopt, 0));
    data.Notifications.back()->IsRead = true;
    // The keys are deliberately not in numeric order: flags are written in the order they were
    // added, so -3 is second in the libprotobuf comparison.
    data.Flags.Add(70001, true);
    data.Flags.Add(-3, true);
    data.Flags.Add(0, false);
    data.Music = false;
    return data;
}

TEST(SaveCodecTest, TheReferenceSaveEncodesByteForByte) {
    const std::string bytes = EncodeGameData(ExampleState());
    // Piece by piece: 0A 01 41 is the name "A", 10 02 the avatar, 18 01 the day, 2A 02 08 02 the
    // time, E0 03 01 and E8 03 01 the two sound switches, and B8 04 0A the language, 10.
    EXPECT_EQ(Hex(bytes), "0A 01 41 10 02 18 01 2A 02 08 02 E0 03 01 E8 03 01 B8 04 0A");
    EXPECT_EQ(Base64Encode(bytes), "CgFBEAIYASoCCALgAwHoAwG4BAo=");

    GameData flagged = ExampleState();
    // The flag is field 50 (key 92 03), so its entry appears between the time, field 5, and the
    // sound switches, fields 60 and 61. Inside, 08 64 is the key 100 and 10 01 the value true.
    flagged.Flags.Add(100, true);
    EXPECT_EQ(Hex(EncodeGameData(flagged)),
              "0A 01 41 10 02 18 01 2A 02 08 02 92 03 04 08 64 10 01 E0 03 01 E8 03 01 B8 04 0A");
}

TEST(SaveCodecTest, WritesOnlyWhatTheRulesAsk) {
    struct Case {
        const char* Name;
        std::function<void(GameData&)> Change;
        const char* Hex;
    };
    // Every case starts from a new GameData(10), so its bytes differ from the first row only where
    // its change made them.
    const Case cases[] = {
        {"fresh state: day, minimum save time, sound switches, language", [](GameData&) {},
         "18 01 2A 04 08 01 10 0F E0 03 01 E8 03 01 B8 04 0A"},
        {"save time at the epoch is an empty timestamp",
         [](GameData& d) { d.SaveTime = DateTime{DateTime::UnixEpochTicks}; },
         "18 01 2A 00 E0 03 01 E8 03 01 B8 04 0A"},
        {"maximum save time", [](GameData& d) { d.SaveTime = DateTime::Max(); },
         "18 01 2A 04 08 02 10 0F E0 03 01 E8 03 01 B8 04 0A"},
        {"sound switches off are written as false", [](GameData& d) { d.Music = d.SoundEffect = false; },
         "18 01 2A 04 08 01 10 0F E0 03 00 E8 03 00 B8 04 0A"},
        {"negative integers take ten bytes",
         [](GameData& d) {
             // The value is extended to 64 bits before it is written, which takes ten groups of
             // seven bits: nine bytes FF and a final 01.
             d.PlayerAvatarIndex = -1;
             // A day of 0 is left out, so 18 01 is missing from the expected bytes.
             d.StroyDay = 0;
         },
         "10 FF FF FF FF FF FF FF FF FF 01 2A 04 08 01 10 0F E0 03 01 E8 03 01 B8 04 0A"},
        {"empty name is written, day 0 is not",
         [](GameData& d) {
             d.PlayerName = "";
             d.StroyDay = 0;
         },
         "0A 00 2A 04 08 01 10 0F E0 03 01 E8 03 01 B8 04 0A"},
        {"flag entry holds both fields",
         [](GameData& d) {
             d.Flags.Add(7, true);
             // Inside a flag entry even zero and false are written, as 08 00 10 00, whereas a day
             // of 0 is omitted.
             d.Flags.Add(0, false);
         },
         "18 01 2A 04 08 01 10 0F 92 03 04 08 07 10 01 92 03 04 08 00 10 00 E0 03 01 E8 03 01 B8 04 0A"},
        {"message notification writes no type, post notification 18 01",
         [](GameData& d) {
             d.Notifications.push_back(
                 std::make_shared<NotificationData>(NotificationType::Message, 5, 0, IdList{}, 0));
             // The single tag 0 is still written, as 30 00: an element of a list counts even when
             // it is zero, unlike the zero account and text ids.
             d.Notifications.push_back(
                 std::make_shared<NotificationData>(NotificationType::Post, 0, 0, IdList{0}, 0));
         },
         "18 01 2A 04 08 01 10 0F C2 02 04 10 01 20 05 C2 02 06 10 01 18 01 30 00 E0 03 01 E8 03 01 B8 04 "
         "0A"},
        {"history image name: empty writes length 0, absent writes nothing",
         [](GameData& d) {
             auto m = std::make_shared<MessageData>();
             // An empty file name would be written with length 0, so it is removed to leave only
             // the history lines in the record.
             m->CurrentMessageFile.reset();
             History empty;
             empty.ImageName = "";
             m->HistoryMessage.push_back(empty);
             // A history line with nothing set becomes a record of length 0. It must still be
             // written, or the number of lines would change.
             m->HistoryMessage.emplace_back();
             d.MessageList.push_back(m);
         },
         "18 01 2A 04 08 01 10 0F A2 01 09 A2 01 03 92 03 00 A2 01 00 E0 03 01 E8 03 01 B8 04 0A"},
    };
    for (const Case& c : cases) {
        GameData data(10);
        c.Change(data);
        EXPECT_EQ(Hex(EncodeGameData(data)), c.Hex) << c.Name;
    }
}

// Each pair is a count and a scale: 0 days, 1 hours, 2 minutes, 3 seconds, 4 milliseconds, 5
// ticks, and 15 for the minimum and maximum. 21:30 is no whole hour, so that time is counted in
// minutes; 1500 milliseconds are no whole second, so they stay at scale 4.
TEST(SaveCodecTest, TimestampsTakeTheCoarsestExactScale) {
    struct Case {
        DateTime Time;
        TimestampFields Fields;
    };
    const int64_t epoch = DateTime::UnixEpochTicks;
    const Case cases[] = {
        {DateTime::FromCivil(1970, 1, 3), {2, 0}},
        {DateTime::FromCivil(1969, 12, 31, 23), {-1, 1}},
        {DateTime::FromCivil(2026, 12, 22, 21, 30), {29966250, 2}},
        {DateTime{epoch + 3 * 10000000}, {3, 3}},
        {DateTime{epoch + 1500 * 10000}, {1500, 4}},
        {DateTime{epoch + 7}, {7, 5}},
        {DateTime::Min(), {-1, 15}},
        {DateTime::Max(), {1, 15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimestampFromDateTime(c.Time), c.Fields) << c.Time.ToString();
        EXPECT_EQ(DateTimeFromTimestamp(TimestampFromDateTime(c.Time)), c.Time) << c.Time.ToString();
    }
}

TEST(SaveCodecTest, RoundTripsEveryRecord) {
    const GameData state = RichState();
    const std::string bytes = EncodeGameData(state);
    const auto decoded = DecodeGameData(bytes);
    ASSERT_TRUE(decoded);
    // Empty and absent lists encode alike, so the decoded state is compared by its encoding.
    EXPECT_EQ(Hex(EncodeGameData(*decoded)), Hex(bytes));
    EXPECT_EQ(decoded->PlayerName, state.PlayerName);
    EXPECT_EQ(decoded->SaveTime, state.SaveTime);
    EXPECT_TRUE(*decoded->MessageList[0] == *state.MessageList[0]);
    EXPECT_EQ(decoded->Flags, state.Flags);
    EXPECT_FALSE(decoded->Music);
    // A script node without tags comes back with no list, whereas history lines and notifications
    // come back with an empty one.
    EXPECT_EQ(decoded->MessageList[0]->messageJson->Contents->at(1).Tags, std::nullopt);
    EXPECT_EQ(decoded->MessageList[0]->HistoryMessage[1].ImageName, std::optional<std::string>(""));
}

TEST(SaveCodecTest, AbsentFieldsKeepTheFreshValues) {
    // A post, a notification without tags, a history line and an empty conversation.
    const auto decoded = DecodeGameData(Bytes("52 00 C2 02 00 A2 01 03 A2 01 00 A2 01 00"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->StroyDay, 1);
    EXPECT_TRUE(decoded->Music);
    EXPECT_TRUE(decoded->SoundEffect);
    EXPECT_EQ(decoded->SaveTime, DateTime::Min());
    EXPECT_EQ(decoded->Notifications.at(0)->Tags, IdList{});
    // Newness has to be stated in the bytes: a notification created in the game starts as new, one
    // decoded without the field does not.
    EXPECT_FALSE(decoded->Notifications.at(0)->IsNew);
    ASSERT_EQ(decoded->MessageList.size(), 2u);
    EXPECT_EQ(decoded->MessageList[0]->HistoryMessage.at(0).Tags, IdList{});
    EXPECT_EQ(decoded->MessageList[0]->HistoryMessage.at(0).ImageName, std::nullopt);
    EXPECT_EQ(decoded->MessageList[1]->CurrentMessageFile, std::optional<std::string>(""));
    EXPECT_FALSE(decoded->MessageList[1]->messageJson);
}

TEST(SaveCodecTest, ToleratesUnknownFieldsPackedListsAndRepeatedRecords) {
    struct Case {
        const char* Name;
        const char* Hex;
    };
    // Every case ends with 18 05. Day 5 is therefore read only if the unknown data before it was
    // skipped by exactly its own length.
    const Case cases[] = {
        {"unknown varint, fixed64, length, fixed32 fields at the top",
         "C8 06 96 01 D1 06 01 02 03 04 05 06 07 08 DA 06 02 41 42 E5 06 01 02 03 04 18 05"},
        {"unknown group with a nested group", "E3 06 EB 06 08 01 EC 06 12 01 41 E4 06 18 05"},
        {"unknown field inside a nested record", "52 05 50 09 B8 07 01 18 05"},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodeGameData(Bytes(c.Hex));
        ASSERT_TRUE(decoded) << c.Name;
        EXPECT_EQ(decoded->StroyDay, 5) << c.Name;
    }

    // Tags of a notification, packed: three values, one of them negative.
    const auto packed = DecodeGameData(Bytes("C2 02 0E 32 0C 01 FF FF FF FF FF FF FF FF FF 01 02"));
    ASSERT_TRUE(packed);
    // The list is one run of 0C, that is 12, bytes: 01, ten bytes for -1, and 02. The encoder
    // itself writes a separate key for each tag, so this form has to be tested by hand.
    EXPECT_EQ(packed->Notifications.at(0)->Tags, (IdList{1, -1, 2}));

    // A conversation's script given twice: the second merges into the first (its node appended,
    // its id replacing the first's); the save time given twice merges field by field.
    const auto merged = DecodeGameData(
        Bytes("2A 02 08 02 2A 02 10 01 A2 01 10 92 03 05 50 01 A2 01 00 92 03 05 50 02 A2 01 00"));
    ASSERT_TRUE(merged);
    // The first record gives the count 1 and the second the scale 1, hours, so together they mean
    // 01:00. If the second replaced the first, the count would be lost and the result would be the
    // epoch.
    EXPECT_EQ(merged->SaveTime, DateTime::FromCivil(1970, 1, 1, 1));
    const auto& script = merged->MessageList.at(0)->messageJson;
    ASSERT_TRUE(script);
    EXPECT_EQ(script->ID, 2);
    EXPECT_EQ(script->Contents->size(), 2u);
}

TEST(SaveCodecTest, RejectsWhatCannotBeDecoded) {
    struct Case {
        const char* Name;
        const char* Hex;
    };
    // Some refusals are less obvious. Scale 15 allows only the counts -1 and 1, and 08 04 decodes
    // to 2. A repeated flag key is an error, although a repeated time or script is merged. The
    // six-byte key equals 18, the day field, if cut to 32 bits, so it must be refused before such
    // a cut.
    const Case cases[] = {
        {"truncated varint", "18 81"},
        {"text longer than the bytes", "0A 05 41"},
        {"nested record longer than the bytes", "52 05 50 01"},
        {"known field with the wrong wire type", "12 00"},
        {"text field as a varint", "08 01"},
        {"nested record field as a varint", "50 01"},
        {"packed list cut inside a value", "C2 02 03 32 01 FF"},
        {"timestamp scale 7", "2A 02 10 07"},
        {"timestamp scale 15 with value 2", "2A 04 08 04 10 0F"},
        {"timestamp past year 9999", "2A 0C 08 FF FF FF FF FF FF FF FF 7F 10 00"},
        {"same flag key twice", "92 03 04 08 07 10 01 92 03 04 08 07 10 01"},
        {"field number 0", "00 01"},
        {"wire type 7", "1F"},
        {"end of a group that never started", "E4 06"},
        {"unterminated group", "E3 06 08 01"},
        {"last byte starts a two-byte key", "0A 01 41 A2"},
        {"trailing zero byte", "0A 01 41 00"},
        {"trailing 0x80", "0A 01 41 80"},
        {"zero key inside a nested record", "52 03 50 01 00"},
        {"nested record ends inside a key", "52 01 A0 01"},
        {"field number 0 with wire type 2", "02 00"},
        {"key longer than five bytes", "FF FF FF FF FF 01 00"},
        {"nested record one byte longer than the save", "F2 01 01"},
        {"nested record longer than the record around it", "A2 01 03 A2 01 02 00"},
        {"key of six bytes whose low bits name a known field", "0A 01 41 98 80 80 80 80 01 02"},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodeGameData(Bytes(c.Hex));
        ASSERT_FALSE(decoded) << c.Name;
        // A refusal must come with a message and not just a failed result.
        EXPECT_FALSE(decoded.Error().empty()) << c.Name;
    }
}

TEST(SaveCodecTest, ASaveWithATruncatedTailIsRejected) {
    const std::string good = EncodeGameData(RichState());
    ASSERT_TRUE(DecodeGameData(good));
    // The tails are a key cut after its first byte, a zero key, a lone continuation byte, and a
    // complete flag key with no length after it.
    for (const std::string tail : {"A2", "00", "80", "92 03"})
        EXPECT_FALSE(DecodeGameData(good + Bytes(tail))) << tail;
    // Every proper prefix cuts a field or a record short.
    size_t accepted = 0;
    // Starts at 1 because an empty input is itself a valid empty protobuf message.
    for (size_t n = 1; n < good.size(); ++n)
        accepted += DecodeGameData(good.substr(0, n)).Ok();
    // The prefixes that end exactly between two top-level fields are whole records.
    phonetale::save::GameData message;
    size_t boundaries = 0;
    // libprotobuf acts as the judge of which cuts fall between fields, so the test does not need
    // its own list of field positions.
    for (size_t n = 1; n < good.size(); ++n)
        boundaries += message.ParseFromString(good.substr(0, n));
    EXPECT_EQ(accepted, boundaries);
}

TEST(SaveCodecTest, SavesDifferingOnlyInTheirTimeAreTold) {
    GameData state = RichState();
    const std::string first = EncodeGameData(state);
    state.SaveTime = DateTime::FromCivil(2026, 12, 25);
    const std::string later = EncodeGameData(state);
    // The first time takes 11 bytes (a count of eight bytes plus the tick scale), the later one 4
    // (20812 days in three bytes, scale left out). Everything behind the time is therefore
    // shifted, and comparing at equal offsets would not work.
    ASSERT_NE(first.size(), later.size()) << "the stamps take different lengths";
    EXPECT_TRUE(SameExceptSaveTime(first, later));
    EXPECT_TRUE(SameExceptSaveTime(first, first));
    // The state still has the later time here, so both the time and the day differ from the first
    // save; ignoring the time must not hide the day.
    state.StroyDay = 5;
    EXPECT_FALSE(SameExceptSaveTime(first, EncodeGameData(state)));
    // Back to the initial state, so that the added flag is the only difference.
    state = RichState();
    state.Flags.Add(999, true);
    EXPECT_FALSE(SameExceptSaveTime(first, EncodeGameData(state))) << "a change after the stamp counts";
    state = RichState();
    state.PlayerName = "小明";
    EXPECT_FALSE(SameExceptSaveTime(first, EncodeGameData(state))) << "a change before the stamp counts";
}

TEST(SaveCodecTest, AgreesWithLibprotobufBothWays) {
    const GameData state = RichState();
    const std::string ours = EncodeGameData(state);

    phonetale::save::GameData message;
    ASSERT_TRUE(message.ParseFromString(ours));
    EXPECT_EQ(message.playername(), *state.PlayerName);
    EXPECT_EQ(message.stroyday(), 4);
    EXPECT_EQ(message.playerpost(0).id(), -5);
    // Negative numbers must arrive intact from a list element too, as well as from a plain field
    // like the id above.
    EXPECT_EQ(message.messagelist(0).historymessage(0).tags(2), -2);
    EXPECT_EQ(message.messagelist(0).messagejson().contents(1).frame(), "4");
    EXPECT_EQ(message.flags(1).key(), -3);
    EXPECT_FALSE(message.music());
    // libprotobuf writes the fields it parsed in the same order and form.
    EXPECT_EQ(Hex(message.SerializeAsString()), Hex(ours));

    // And a message built with libprotobuf decodes to the same state.
    const auto back = DecodeGameData(message.SerializeAsString());
    ASSERT_TRUE(back);
    EXPECT_EQ(Hex(EncodeGameData(*back)), Hex(ours));
}

} // namespace
} // namespace game

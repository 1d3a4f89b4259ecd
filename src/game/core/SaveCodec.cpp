#include "game/core/SaveCodec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <google/protobuf/io/coded_stream.h>

namespace game {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

namespace {

enum WireType : uint32_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, StartGroup = 3, EndGroup = 4, Fixed32 = 5 };

constexpr uint32_t Tag(uint32_t field, WireType type) { return (field << 3) | type; }

// ---------------------------------------------------------------------------------------------
// Encoding. The writer fills its buffer from the end towards the front, writing each record's
// fields in descending order and each list backwards. A nested record's length is then known
// the moment its key is written (its bytes are already behind it), so every length takes its
// shortest form without a sizing pass or a move.

class ReverseWriter {
public:
    // Bytes written so far; an offset from the end that stays valid when the buffer grows.
    size_t Written() const { return size_t(m_End - m_Pos); }
    std::string_view View() const { return {reinterpret_cast<const char*>(m_Pos), Written()}; }
    void Reset() { m_Pos = m_End; }

    void Reserve(size_t bytes) {
        if (size_t(m_Pos - m_Begin) < bytes)
            Grow(bytes);
    }
    void Varint32(uint32_t value) {
        const size_t n = CodedOutputStream::VarintSize32(value);
        Reserve(n);
        m_Pos -= n;
        CodedOutputStream::WriteVarint32ToArray(value, m_Pos);
    }
    void Varint64(uint64_t value) {
        const size_t n = CodedOutputStream::VarintSize64(value);
        Reserve(n);
        m_Pos -= n;
        CodedOutputStream::WriteVarint64ToArray(value, m_Pos);
    }
    // A 32-bit value sign-extended to 64 bits: ten bytes when negative.
    void SignExtended(int32_t value) {
        const size_t n = CodedOutputStream::VarintSize32SignExtended(value);
        Reserve(n);
        m_Pos -= n;
        CodedOutputStream::WriteVarint32SignExtendedToArray(value, m_Pos);
    }
    void Raw(const void* data, size_t size) {
        Reserve(size);
        m_Pos -= size;
        if (size)
            std::memcpy(m_Pos, data, size);
    }

    void Int32Field(uint32_t field, int32_t value) {
        if (value != 0) {
            SignExtended(value);
            Varint32(Tag(field, Varint));
        }
    }
    void BoolField(uint32_t field, bool value) {
        if (value)
            BoolAlways(field, true);
    }
    void BoolAlways(uint32_t field, bool value) {
        Reserve(2 + 5);
        *--m_Pos = value ? 1 : 0;
        Varint32(Tag(field, Varint));
    }
    void TextField(uint32_t field, const std::optional<std::string>& text) {
        if (!text)
            return;
        Raw(text->data(), text->size());
        Varint32(uint32_t(text->size()));
        Varint32(Tag(field, LengthDelimited));
    }
    void IntListField(uint32_t field, const std::optional<IdList>& list) {
        if (!list)
            return;
        const uint32_t tag = Tag(field, Varint);
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            SignExtended(*it);
            Varint32(tag);
        }
    }
    // Closes a nested record whose bytes were written since start (a Written() value).
    void EndRecord(uint32_t field, size_t start) {
        Varint32(uint32_t(Written() - start));
        Varint32(Tag(field, LengthDelimited));
    }

private:
    void Grow(size_t bytes) {
        const size_t used = Written();
        const size_t capacity = std::max<size_t>({size_t(m_End - m_Begin) * 2, used + bytes, 64 * 1024});
        auto buffer = std::make_unique<uint8_t[]>(capacity);
        uint8_t* end = buffer.get() + capacity;
        if (used)
            std::memcpy(end - used, m_Pos, used);
        m_Buffer = std::move(buffer);
        m_Begin = m_Buffer.get();
        m_End = end;
        m_Pos = end - used;
    }

    std::unique_ptr<uint8_t[]> m_Buffer;
    uint8_t* m_Begin = nullptr;
    uint8_t* m_End = nullptr;
    uint8_t* m_Pos = nullptr;
};

void WritePost(ReverseWriter& w, uint32_t field, const PostData& post) {
    const size_t start = w.Written();
    w.BoolField(30, post.IsRead);
    w.BoolField(21, post.FirstLike);
    w.BoolField(20, post.IsLike);
    w.Int32Field(10, post.ID);
    w.EndRecord(field, start);
}

void WriteNotification(ReverseWriter& w, const NotificationData& entry) {
    const size_t start = w.Written();
    w.Int32Field(7, entry.PostID);
    w.IntListField(6, entry.Tags);
    w.Int32Field(5, entry.TextID);
    w.Int32Field(4, entry.AccountID);
    w.Int32Field(3, int32_t(entry.Type));
    w.BoolField(2, entry.IsNew);
    w.BoolField(1, entry.IsRead);
    w.EndRecord(40, start);
}

void WriteHistory(ReverseWriter& w, const History& line) {
    const size_t start = w.Written();
    w.IntListField(60, line.Tags);
    w.TextField(50, line.ImageName);
    w.Int32Field(40, int32_t(line.Frame));
    w.BoolField(30, line.Read);
    w.Int32Field(20, line.MessageContent);
    w.BoolField(10, line.isPlayer);
    w.Int32Field(1, line.AccountID);
    w.EndRecord(20, start);
}

void WriteNode(ReverseWriter& w, const MessageContentData& node) {
    const size_t start = w.Written();
    w.BoolField(80, node.IsHead);
    w.TextField(70, node.ImageName);
    w.TextField(60, node.Frame);
    w.IntListField(50, node.Links);
    w.IntListField(40, node.Tags);
    w.Int32Field(30, node.TID);
    w.Int32Field(20, node.NodeID);
    w.Int32Field(10, node.Account);
    w.EndRecord(20, start);
}

void WriteScript(ReverseWriter& w, const MessageJson& script) {
    const size_t start = w.Written();
    w.IntListField(30, script.Accounts);
    if (script.Contents)
        for (auto it = script.Contents->rbegin(); it != script.Contents->rend(); ++it)
            WriteNode(w, *it);
    w.Int32Field(10, script.ID);
    w.EndRecord(50, start);
}

void WriteConversation(ReverseWriter& w, const MessageData& conversation) {
    const size_t start = w.Written();
    if (conversation.messageJson)
        WriteScript(w, *conversation.messageJson);
    w.TextField(40, conversation.CurrentMessageFile);
    w.Int32Field(30, conversation.CurrentCID);
    for (auto it = conversation.HistoryMessage.rbegin(); it != conversation.HistoryMessage.rend(); ++it)
        WriteHistory(w, *it);
    w.Int32Field(10, conversation.AccountID);
    w.EndRecord(20, start);
}

void WriteTimestamp(ReverseWriter& w, uint32_t field, DateTime time) {
    const TimestampFields fields = TimestampFromDateTime(time);
    const size_t start = w.Written();
    if (fields.Scale != 0) {
        w.SignExtended(fields.Scale);
        w.Varint32(Tag(2, Varint));
    }
    if (fields.Value != 0) {
        w.Varint64((uint64_t(fields.Value) << 1) ^ uint64_t(fields.Value >> 63)); // zigzag
        w.Varint32(Tag(1, Varint));
    }
    w.EndRecord(field, start);
}

void WriteGameData(ReverseWriter& w, const GameData& data) {
    w.Int32Field(71, data.Language);
    // Written also when false, so that a player's sound settings survive a restart; a reader
    // that finds them absent keeps the fresh value, true.
    w.BoolAlways(61, data.SoundEffect);
    w.BoolAlways(60, data.Music);
    for (auto it = data.Flags.end(); it != data.Flags.begin();) {
        --it;
        const size_t start = w.Written();
        w.BoolAlways(2, it->second);
        w.SignExtended(it->first);
        w.Varint32(Tag(1, Varint));
        w.EndRecord(50, start);
    }
    for (auto it = data.Notifications.rbegin(); it != data.Notifications.rend(); ++it)
        WriteNotification(w, **it);
    for (auto it = data.PlayerPost.rbegin(); it != data.PlayerPost.rend(); ++it)
        WritePost(w, 30, **it);
    for (auto it = data.MessageList.rbegin(); it != data.MessageList.rend(); ++it)
        WriteConversation(w, **it);
    for (auto it = data.PostList.rbegin(); it != data.PostList.rend(); ++it)
        WritePost(w, 10, **it);
    WriteTimestamp(w, 5, data.SaveTime);
    w.BoolField(4, data.NextDay);
    w.Int32Field(3, data.StroyDay);
    w.Int32Field(2, data.PlayerAvatarIndex);
    w.TextField(1, data.PlayerName);
}

// ---------------------------------------------------------------------------------------------
// Decoding. Each record starts from its fresh values and takes the fields that are present;
// a nested record given twice is decoded into the same object, which merges it.

class Reader {
public:
    Reader(std::string_view bytes, std::string* error)
        : m_In(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), m_Error(error) {
        m_In.SetTotalBytesLimit(int(bytes.size()) + 1);
    }

    CodedInputStream& In() { return m_In; }

    bool Fail(std::string message) {
        if (m_Error && m_Error->empty())
            *m_Error = std::move(message);
        return false;
    }

    // The next key of the current record; 0 at the record's end. False on malformed bytes.
    bool NextTag(uint32_t& tag) {
        tag = m_In.ReadTag();
        if (tag != 0 && (tag >> 3) != 0)
            return true;
        if (tag == 0 && m_In.BytesUntilLimit() == 0)
            return true;
        return Fail(tag == 0 ? "truncated or malformed key at byte " + std::to_string(m_In.CurrentPosition())
                             : "field number 0 at byte " + std::to_string(m_In.CurrentPosition()));
    }

    bool Expect(uint32_t tag, WireType type, std::string_view record) {
        if ((tag & 7) == type)
            return true;
        return Fail("field " + std::to_string(tag >> 3) + " of " + std::string(record) + " has wire type " +
                    std::to_string(tag & 7) + ", expected " + std::to_string(uint32_t(type)));
    }

    bool Varint(uint64_t& value) {
        if (m_In.ReadVarint64(&value))
            return true;
        return Fail("truncated varint at byte " + std::to_string(m_In.CurrentPosition()));
    }
    bool Int32(uint32_t tag, std::string_view record, int32_t& out) {
        uint64_t value = 0;
        if (!Expect(tag, WireType::Varint, record) || !Varint(value))
            return false;
        out = int32_t(uint32_t(value));
        return true;
    }
    bool Bool(uint32_t tag, std::string_view record, bool& out) {
        uint64_t value = 0;
        if (!Expect(tag, WireType::Varint, record) || !Varint(value))
            return false;
        out = value != 0;
        return true;
    }
    bool Text(uint32_t tag, std::string_view record, std::optional<std::string>& out) {
        int length = 0;
        if (!Expect(tag, WireType::LengthDelimited, record))
            return false;
        if (!m_In.ReadVarintSizeAsInt(&length) || length < 0)
            return Fail("bad text length in " + std::string(record));
        std::string text;
        if (!m_In.ReadString(&text, length))
            return Fail("truncated text in " + std::string(record));
        out = std::move(text);
        return true;
    }
    // One element, or a packed run of elements, of an integer list.
    bool IntList(uint32_t tag, std::string_view record, std::optional<IdList>& out) {
        if ((tag & 7) == WireType::Varint) {
            uint64_t value = 0;
            if (!Varint(value))
                return false;
            (out ? *out : out.emplace()).push_back(int32_t(uint32_t(value)));
            return true;
        }
        if (!Expect(tag, WireType::LengthDelimited, record))
            return false;
        CodedInputStream::Limit limit;
        if (!Enter(limit))
            return false;
        while (m_In.BytesUntilLimit() > 0) {
            uint64_t value = 0;
            if (!Varint(value))
                return false;
            (out ? *out : out.emplace()).push_back(int32_t(uint32_t(value)));
        }
        m_In.PopLimit(limit);
        return true;
    }

    // Starts a nested record (after its length-delimited key).
    bool Enter(CodedInputStream::Limit& limit) {
        int length = 0;
        if (!m_In.ReadVarintSizeAsInt(&length) || length < 0)
            return Fail("bad length at byte " + std::to_string(m_In.CurrentPosition()));
        if (length > m_In.BytesUntilTotalBytesLimit())
            return Fail("nested record runs past the end at byte " + std::to_string(m_In.CurrentPosition()));
        limit = m_In.PushLimit(length);
        return true;
    }
    // Ends a nested record: its bytes must have been read to their end.
    bool Leave(CodedInputStream::Limit limit) {
        const bool whole = m_In.BytesUntilLimit() == 0;
        m_In.PopLimit(limit);
        return whole || Fail("nested record ends early");
    }

    // Skips a field of a number the record does not know, whatever its wire type.
    bool Skip(uint32_t tag) {
        switch (tag & 7) {
        case WireType::Varint: {
            uint64_t ignored = 0;
            return Varint(ignored);
        }
        case WireType::Fixed64:
            return m_In.Skip(8) || Fail("truncated fixed64 field");
        case WireType::Fixed32:
            return m_In.Skip(4) || Fail("truncated fixed32 field");
        case WireType::LengthDelimited: {
            int length = 0;
            if (!m_In.ReadVarintSizeAsInt(&length) || length < 0)
                return Fail("bad length of an unknown field");
            return m_In.Skip(length) || Fail("truncated unknown field");
        }
        case WireType::StartGroup: {
            // Groups nest; skip to the end group that closes this one, without recursion.
            std::vector<uint32_t> open{tag >> 3};
            while (!open.empty()) {
                const uint32_t inner = m_In.ReadTag();
                if (inner == 0 || (inner >> 3) == 0)
                    return Fail("unterminated group");
                if ((inner & 7) == WireType::StartGroup)
                    open.push_back(inner >> 3);
                else if ((inner & 7) == WireType::EndGroup) {
                    if ((inner >> 3) != open.back())
                        return Fail("mismatched end of group");
                    open.pop_back();
                } else if (!Skip(inner))
                    return false;
            }
            return true;
        }
        default:
            return Fail("wire type " + std::to_string(tag & 7) + " at byte " + std::to_string(m_In.CurrentPosition()));
        }
    }

private:
    CodedInputStream m_In;
    std::string* m_Error;
};

// Reads the fields of one nested record with readField(tag) -> bool (false = fault), skipping
// unknown ones: readField returns through handled whether it knew the field.
template <class ReadField>
bool ReadRecord(Reader& r, ReadField&& readField) {
    CodedInputStream::Limit limit;
    if (!r.Enter(limit))
        return false;
    for (;;) {
        uint32_t tag = 0;
        if (!r.NextTag(tag))
            return false;
        if (tag == 0)
            break;
        bool handled = false;
        if (!readField(tag, handled))
            return false;
        if (!handled && !r.Skip(tag))
            return false;
    }
    return r.Leave(limit);
}

bool ReadPost(Reader& r, PostData& post) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 10: return r.Int32(tag, "PostData", post.ID);
        case 20: return r.Bool(tag, "PostData", post.IsLike);
        case 21: return r.Bool(tag, "PostData", post.FirstLike);
        case 30: return r.Bool(tag, "PostData", post.IsRead);
        default: handled = false; return true;
        }
    });
}

bool ReadNotification(Reader& r, NotificationData& entry) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        int32_t type = 0;
        switch (tag >> 3) {
        case 1: return r.Bool(tag, "NotificationData", entry.IsRead);
        case 2: return r.Bool(tag, "NotificationData", entry.IsNew);
        case 3:
            if (!r.Int32(tag, "NotificationData", type))
                return false;
            entry.Type = NotificationType(type);
            return true;
        case 4: return r.Int32(tag, "NotificationData", entry.AccountID);
        case 5: return r.Int32(tag, "NotificationData", entry.TextID);
        case 6: return r.IntList(tag, "NotificationData", entry.Tags);
        case 7: return r.Int32(tag, "NotificationData", entry.PostID);
        default: handled = false; return true;
        }
    });
}

bool ReadHistory(Reader& r, History& line) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        int32_t frame = 0;
        switch (tag >> 3) {
        case 1: return r.Int32(tag, "History", line.AccountID);
        case 10: return r.Bool(tag, "History", line.isPlayer);
        case 20: return r.Int32(tag, "History", line.MessageContent);
        case 30: return r.Bool(tag, "History", line.Read);
        case 40:
            if (!r.Int32(tag, "History", frame))
                return false;
            line.Frame = MessageFrameType(frame);
            return true;
        case 50: return r.Text(tag, "History", line.ImageName);
        case 60: return r.IntList(tag, "History", line.Tags);
        default: handled = false; return true;
        }
    });
}

bool ReadNode(Reader& r, MessageContentData& node) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 10: return r.Int32(tag, "MessageContentData", node.Account);
        case 20: return r.Int32(tag, "MessageContentData", node.NodeID);
        case 30: return r.Int32(tag, "MessageContentData", node.TID);
        case 40: return r.IntList(tag, "MessageContentData", node.Tags);
        case 50: return r.IntList(tag, "MessageContentData", node.Links);
        case 60: return r.Text(tag, "MessageContentData", node.Frame);
        case 70: return r.Text(tag, "MessageContentData", node.ImageName);
        case 80: return r.Bool(tag, "MessageContentData", node.IsHead);
        default: handled = false; return true;
        }
    });
}

bool ReadScript(Reader& r, MessageJson& script) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 10: return r.Int32(tag, "MessageJson", script.ID);
        case 20:
            if (!r.Expect(tag, WireType::LengthDelimited, "MessageJson"))
                return false;
            if (!script.Contents)
                script.Contents.emplace();
            return ReadNode(r, script.Contents->emplace_back());
        case 30: return r.IntList(tag, "MessageJson", script.Accounts);
        default: handled = false; return true;
        }
    });
}

bool ReadConversation(Reader& r, MessageData& conversation) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 10: return r.Int32(tag, "MessageData", conversation.AccountID);
        case 20:
            return r.Expect(tag, WireType::LengthDelimited, "MessageData") &&
                   ReadHistory(r, conversation.HistoryMessage.emplace_back());
        case 30: return r.Int32(tag, "MessageData", conversation.CurrentCID);
        case 40: return r.Text(tag, "MessageData", conversation.CurrentMessageFile);
        case 50:
            if (!r.Expect(tag, WireType::LengthDelimited, "MessageData"))
                return false;
            if (!conversation.messageJson)
                conversation.messageJson.emplace();
            return ReadScript(r, *conversation.messageJson);
        default: handled = false; return true;
        }
    });
}

bool ReadTimestamp(Reader& r, TimestampFields& fields) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        uint64_t value = 0;
        switch (tag >> 3) {
        case 1:
            if (!r.Expect(tag, WireType::Varint, "timestamp") || !r.Varint(value))
                return false;
            fields.Value = int64_t((value >> 1) ^ (~(value & 1) + 1)); // zigzag
            return true;
        case 2: return r.Int32(tag, "timestamp", fields.Scale);
        default: handled = false; return true;
        }
    });
}

bool ReadFlag(Reader& r, FlagMap& flags) {
    int32_t key = 0;
    bool value = false;
    const bool ok = ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 1: return r.Int32(tag, "flag entry", key);
        case 2: return r.Bool(tag, "flag entry", value);
        default: handled = false; return true;
        }
    });
    if (!ok)
        return false;
    return flags.Add(key, value) || r.Fail("flag " + std::to_string(key) + " is given twice");
}

bool ReadGameData(Reader& r, GameData& data) {
    TimestampFields saveTime;
    bool hasSaveTime = false;
    for (;;) {
        uint32_t tag = 0;
        if (!r.NextTag(tag))
            return false;
        if (tag == 0)
            break;
        bool ok = true;
        int32_t language = 0;
        switch (tag >> 3) {
        case 1: ok = r.Text(tag, "GameData", data.PlayerName); break;
        case 2: ok = r.Int32(tag, "GameData", data.PlayerAvatarIndex); break;
        case 3: ok = r.Int32(tag, "GameData", data.StroyDay); break;
        case 4: ok = r.Bool(tag, "GameData", data.NextDay); break;
        case 5:
            ok = r.Expect(tag, WireType::LengthDelimited, "GameData") && ReadTimestamp(r, saveTime);
            hasSaveTime = true;
            break;
        case 10:
            ok = r.Expect(tag, WireType::LengthDelimited, "GameData") &&
                 ReadPost(r, *data.PostList.emplace_back(std::make_shared<PostData>()));
            break;
        case 20:
            ok = r.Expect(tag, WireType::LengthDelimited, "GameData") &&
                 ReadConversation(r, *data.MessageList.emplace_back(std::make_shared<MessageData>()));
            break;
        case 30:
            ok = r.Expect(tag, WireType::LengthDelimited, "GameData") &&
                 ReadPost(r, *data.PlayerPost.emplace_back(std::make_shared<PostData>()));
            break;
        case 40:
            ok = r.Expect(tag, WireType::LengthDelimited, "GameData") &&
                 ReadNotification(r, *data.Notifications.emplace_back(std::make_shared<NotificationData>()));
            break;
        case 50: ok = r.Expect(tag, WireType::LengthDelimited, "GameData") && ReadFlag(r, data.Flags); break;
        case 60: ok = r.Bool(tag, "GameData", data.Music); break;
        case 61: ok = r.Bool(tag, "GameData", data.SoundEffect); break;
        case 71:
            ok = r.Int32(tag, "GameData", language);
            data.Language = language;
            break;
        default: ok = r.Skip(tag); break;
        }
        if (!ok)
            return false;
    }
    if (hasSaveTime) {
        const std::optional<DateTime> time = DateTimeFromTimestamp(saveTime);
        if (!time)
            return r.Fail("SaveTime has value " + std::to_string(saveTime.Value) + " at scale " +
                          std::to_string(saveTime.Scale) + ", which is no date-time");
        data.SaveTime = *time;
    }
    return true;
}

constexpr int64_t kScaleUnits[] = {864000000000, 36000000000, 600000000, 10000000, 10000, 1};

} // namespace

TimestampFields TimestampFromDateTime(DateTime time) {
    if (time.Ticks == DateTime::MaxTicks)
        return {1, 15};
    if (time.Ticks == DateTime::MinTicks)
        return {-1, 15};
    const int64_t t = time.Ticks - DateTime::UnixEpochTicks;
    for (int32_t scale = 0; scale < 5; ++scale)
        if (t % kScaleUnits[scale] == 0)
            return {t / kScaleUnits[scale], scale};
    return {t, 5};
}

std::optional<DateTime> DateTimeFromTimestamp(TimestampFields fields) {
    if (fields.Scale == 15) {
        if (fields.Value == 1)
            return DateTime::Max();
        if (fields.Value == -1)
            return DateTime::Min();
        return std::nullopt;
    }
    if (fields.Scale < 0 || fields.Scale > 5)
        return std::nullopt;
    int64_t offset = 0;
    int64_t ticks = 0;
    if (__builtin_mul_overflow(fields.Value, kScaleUnits[fields.Scale], &offset) ||
        __builtin_add_overflow(offset, DateTime::UnixEpochTicks, &ticks))
        return std::nullopt;
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        return std::nullopt;
    return DateTime{ticks};
}

std::string_view EncodeGameDataView(const GameData& data) {
    thread_local ReverseWriter writer;
    writer.Reset();
    WriteGameData(writer, data);
    return writer.View();
}

std::string EncodeGameData(const GameData& data) { return std::string(EncodeGameDataView(data)); }

std::optional<GameData> DecodeGameData(std::string_view bytes, std::string* error) {
    if (bytes.size() > size_t(std::numeric_limits<int>::max() - 1)) {
        if (error)
            *error = "save too large";
        return std::nullopt;
    }
    std::string scratch;
    Reader reader(bytes, error ? error : &scratch);
    GameData data;
    CodedInputStream::Limit limit = reader.In().PushLimit(int(bytes.size()));
    if (!ReadGameData(reader, data))
        return std::nullopt;
    reader.In().PopLimit(limit);
    return data;
}

} // namespace game

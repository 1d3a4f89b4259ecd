#include "game/core/SaveCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <google/protobuf/io/coded_stream.h>
#include <limits>
#include <memory>
#include <vector>

namespace game {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

namespace {

enum WireType : uint32_t {
    Varint = 0,
    Fixed64 = 1,
    LengthDelimited = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5
};

constexpr uint32_t Tag(uint32_t field, WireType type) {
    return (field << 3) | type;
}

// ---------------------------------------------------------------------------------------------
// Encoding. The writer fills its buffer from the end towards the front, writing each record's
// fields in descending order and each list backwards. A nested record's length is then known
// the moment its key is written (its bytes are already behind it), so every length takes its
// shortest form without a sizing pass or a move.

// The primitives take the write position and return the new one, so it stays in a register:
// stores through a byte pointer could alias a position kept in memory and force a reload after
// every byte. Each record first reserves its upper bound; the primitives write unchecked.
using Out = uint8_t*;

template <uint32_t Field, WireType Type> inline Out PutKey(Out p) {
    constexpr uint32_t tag = Tag(Field, Type);
    static_assert(tag < (1u << 14));
    if constexpr (tag < 0x80) {
        *--p = uint8_t(tag);
    } else {
        p -= 2;
        p[0] = uint8_t(tag | 0x80);
        p[1] = uint8_t(tag >> 7);
    }
    return p;
}

inline Out PutVarint32(Out p, uint32_t value) {
    if (value < 0x80) {
        *--p = uint8_t(value);
        return p;
    }
    p -= CodedOutputStream::VarintSize32(value);
    CodedOutputStream::WriteVarint32ToArray(value, p);
    return p;
}

inline Out PutVarint64(Out p, uint64_t value) {
    p -= CodedOutputStream::VarintSize64(value);
    CodedOutputStream::WriteVarint64ToArray(value, p);
    return p;
}

// A 32-bit value sign-extended to 64 bits: ten bytes when negative.
inline Out PutInt32(Out p, int32_t value) {
    if (value >= 0) [[likely]]
        return PutVarint32(p, uint32_t(value));
    p -= 10;
    CodedOutputStream::WriteVarint32SignExtendedToArray(value, p);
    return p;
}

// Scalar fields are written without a branch on their value: the key and the varint are built
// in one 64-bit word and stored below p, and p moves down by their length only when the field
// is to be written. Real game states flip their booleans and zeros unpredictably, and a
// mispredicted branch costs more than the whole store.
template <uint32_t Field> struct KeyBytes {
    static constexpr uint32_t Tag = (Field << 3) | Varint;
    static constexpr uint64_t Bytes = Tag < 0x80 ? Tag : ((Tag & 0x7f) | 0x80) | (uint64_t(Tag >> 7) << 8);
    static constexpr unsigned Length = Tag < 0x80 ? 1 : 2;
};

// The varint of value as little-endian bytes, and its length (at most 5).
inline uint64_t VarintWord(uint32_t value, unsigned& length) {
    const uint64_t x = value;
    length = unsigned(CodedOutputStream::VarintSize32(value));
    const uint64_t spread = (x & 0x7f) | ((x & 0x3f80) << 1) | ((x & 0x1fc000) << 2) |
                            ((x & 0xfe00000) << 3) | ((x & 0xf0000000) << 4);
    const uint64_t continuation = 0x0000008080808080ull & ((uint64_t(1) << (8 * (length - 1))) - 1);
    return spread | continuation;
}

// Stores the low length bytes of word so that they end at p (the eight bytes below p must be
// reserved), and returns p moved down by length when write is true.
inline Out PutWord(Out p, uint64_t word, unsigned length, bool write) {
    const uint64_t shifted = word << (8 * (8 - length));
    std::memcpy(p - 8, &shifted, 8);
    return p - (write ? length : 0);
}

// A key with a varint value, always written. Ids, text ids and lengths take one to three
// bytes, stored together with the key without a size computation.
template <uint32_t Field, WireType Type = Varint> inline Out PutKeyed(Out p, int32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        if (uint32_t(value) < (1u << 21)) [[likely]] {
            constexpr uint32_t tag = Tag(Field, Type);
            constexpr uint64_t key = tag < 0x80 ? tag : ((tag & 0x7f) | 0x80) | (uint64_t(tag >> 7) << 8);
            constexpr unsigned keyLength = tag < 0x80 ? 1 : 2;
            const uint32_t v = uint32_t(value);
            uint64_t varint;
            unsigned length;
            if (v < 0x80) {
                varint = v;
                length = 1;
            } else if (v < (1u << 14)) {
                varint = (v & 0x7f) | 0x80 | (uint64_t(v >> 7) << 8);
                length = 2;
            } else {
                varint =
                    (v & 0x7f) | 0x80 | (uint64_t(((v >> 7) & 0x7f) | 0x80) << 8) | (uint64_t(v >> 14) << 16);
                length = 3;
            }
            return PutWord(p, key | (varint << (8 * keyLength)), keyLength + length, true);
        }
    }
    return PutKey<Field, Type>(PutInt32(p, value));
}

template <uint32_t Field> inline Out PutInt32Field(Out p, int32_t value) {
    return value == 0 ? p : PutKeyed<Field>(p, value);
}

template <uint32_t Field> inline Out PutBoolAlways(Out p, bool value) {
    *--p = value ? 1 : 0;
    return PutKey<Field, Varint>(p);
}

template <uint32_t Field> inline Out PutBoolField(Out p, bool value) {
    if constexpr (std::endian::native == std::endian::little) {
        using K = KeyBytes<Field>;
        return PutWord(p, K::Bytes | (uint64_t(1) << (8 * K::Length)), K::Length + 1, value);
    }
    return value ? PutBoolAlways<Field>(p, true) : p;
}

template <uint32_t Field> inline Out PutText(Out p, const std::optional<std::string>& text) {
    if (!text)
        return p;
    const size_t size = text->size();
    p -= size;
    if (size >= 8 && size <= 16) {
        // Two overlapping word copies: the names and frame kinds of a save are this short, and a
        // library call per text costs more than the copy.
        uint64_t head = 0, tail = 0;
        std::memcpy(&head, text->data(), 8);
        std::memcpy(&tail, text->data() + size - 8, 8);
        std::memcpy(p, &head, 8);
        std::memcpy(p + size - 8, &tail, 8);
    } else if (size >= 4 && size < 8) {
        uint32_t head = 0, tail = 0;
        std::memcpy(&head, text->data(), 4);
        std::memcpy(&tail, text->data() + size - 4, 4);
        std::memcpy(p, &head, 4);
        std::memcpy(p + size - 4, &tail, 4);
    } else if (size < 4) {
        for (size_t i = 0; i < size; ++i)
            p[i] = uint8_t((*text)[i]);
    } else {
        std::memcpy(p, text->data(), size);
    }
    return PutKey<Field, LengthDelimited>(PutVarint32(p, uint32_t(size)));
}

template <uint32_t Field> inline Out PutIntList(Out p, const std::optional<IdList>& list) {
    if (!list)
        return p;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        p = PutKey<Field, Varint>(PutInt32(p, *it));
    return p;
}

// The key and length of a nested record whose bytes run from p to end.
template <uint32_t Field> inline Out PutLength(Out p, const uint8_t* end) {
    return PutKey<Field, LengthDelimited>(PutVarint32(p, uint32_t(end - p)));
}

// Upper bounds: a key with a varint value, a key with a length, a text field, an integer list.
constexpr size_t MaxScalar = 2 + 10;
constexpr size_t MaxKeyAndLength = 2 + 5;
inline size_t MaxText(const std::optional<std::string>& text) {
    return text ? MaxKeyAndLength + text->size() : 0;
}
inline size_t MaxList(const std::optional<IdList>& list) {
    return list ? list->size() * MaxScalar : 0;
}

// The buffer, filled from its end towards its front.
class ReverseWriter {
public:
    // Bytes written so far; an offset from the end that stays valid when the buffer grows.
    size_t Written() const { return size_t(m_End - m_Pos); }
    std::string_view View() const { return {reinterpret_cast<const char*>(m_Pos), Written()}; }
    void Reset() { m_Pos = m_End; }

    // The write position, with room for at least this many bytes before it.
    Out Reserve(size_t bytes) {
        // Eight bytes more than asked: a word store may touch the bytes below the last field.
        bytes += 8;
        if (size_t(m_Pos - m_Begin) < bytes) [[unlikely]]
            Grow(bytes);
        return m_Pos;
    }
    void Commit(Out p) { m_Pos = p; }
    // Closes a record whose bytes were written since start (a Written() value).
    template <uint32_t Field> void EndRecord(size_t start) {
        Out p = Reserve(MaxKeyAndLength);
        const size_t length = Written() - start;
        Commit(PutKey<Field, LengthDelimited>(PutVarint32(p, uint32_t(length))));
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

using W = ReverseWriter;

template <uint32_t Field> void WritePost(W& w, const PostData& post) {
    Out p = w.Reserve(4 * MaxScalar + MaxKeyAndLength);
    const uint8_t* end = p;
    p = PutBoolField<30>(p, post.IsRead);
    p = PutBoolField<21>(p, post.FirstLike);
    p = PutBoolField<20>(p, post.IsLike);
    p = PutInt32Field<10>(p, post.ID);
    w.Commit(PutLength<Field>(p, end));
}

void WriteNotification(W& w, const NotificationData& entry) {
    Out p = w.Reserve(6 * MaxScalar + MaxList(entry.Tags) + MaxKeyAndLength);
    const uint8_t* end = p;
    p = PutInt32Field<7>(p, entry.PostID);
    p = PutIntList<6>(p, entry.Tags);
    p = PutInt32Field<5>(p, entry.TextID);
    p = PutInt32Field<4>(p, entry.AccountID);
    p = PutInt32Field<3>(p, int32_t(entry.Type));
    p = PutBoolField<2>(p, entry.IsNew);
    p = PutBoolField<1>(p, entry.IsRead);
    w.Commit(PutLength<40>(p, end));
}

void WriteHistory(W& w, const History& line) {
    Out p = w.Reserve(5 * MaxScalar + MaxList(line.Tags) + MaxText(line.ImageName) + MaxKeyAndLength);
    const uint8_t* end = p;
    p = PutIntList<60>(p, line.Tags);
    p = PutText<50>(p, line.ImageName);
    p = PutInt32Field<40>(p, int32_t(line.Frame));
    p = PutBoolField<30>(p, line.Read);
    p = PutInt32Field<20>(p, line.MessageContent);
    p = PutBoolField<10>(p, line.isPlayer);
    p = PutInt32Field<1>(p, line.AccountID);
    w.Commit(PutLength<20>(p, end));
}

void WriteNode(W& w, const MessageContentData& node) {
    Out p = w.Reserve(4 * MaxScalar + MaxList(node.Tags) + MaxList(node.Links) + MaxText(node.Frame) +
                      MaxText(node.ImageName) + MaxKeyAndLength);
    const uint8_t* end = p;
    p = PutBoolField<80>(p, node.IsHead);
    p = PutText<70>(p, node.ImageName);
    p = PutText<60>(p, node.Frame);
    p = PutIntList<50>(p, node.Links);
    p = PutIntList<40>(p, node.Tags);
    p = PutInt32Field<30>(p, node.TID);
    p = PutInt32Field<20>(p, node.NodeID);
    p = PutInt32Field<10>(p, node.Account);
    w.Commit(PutLength<20>(p, end));
}

void WriteScript(W& w, const MessageJson& script) {
    const size_t start = w.Written();
    w.Commit(PutIntList<30>(w.Reserve(MaxList(script.Accounts)), script.Accounts));
    if (script.Contents)
        for (auto it = script.Contents->rbegin(); it != script.Contents->rend(); ++it)
            WriteNode(w, *it);
    w.Commit(PutInt32Field<10>(w.Reserve(MaxScalar), script.ID));
    w.EndRecord<50>(start);
}

void WriteConversation(W& w, const MessageData& conversation) {
    const size_t start = w.Written();
    if (conversation.messageJson)
        WriteScript(w, *conversation.messageJson);
    Out p = w.Reserve(MaxScalar + MaxText(conversation.CurrentMessageFile));
    p = PutText<40>(p, conversation.CurrentMessageFile);
    w.Commit(PutInt32Field<30>(p, conversation.CurrentCID));
    for (auto it = conversation.HistoryMessage.rbegin(); it != conversation.HistoryMessage.rend(); ++it)
        WriteHistory(w, *it);
    w.Commit(PutInt32Field<10>(w.Reserve(MaxScalar), conversation.AccountID));
    w.EndRecord<20>(start);
}

void WriteTimestamp(W& w, DateTime time) {
    const TimestampFields fields = TimestampFromDateTime(time);
    Out p = w.Reserve(2 * MaxScalar + MaxKeyAndLength);
    const uint8_t* end = p;
    if (fields.Scale != 0)
        p = PutKey<2, Varint>(PutInt32(p, fields.Scale));
    if (fields.Value != 0)
        p = PutKey<1, Varint>(
            PutVarint64(p, (uint64_t(fields.Value) << 1) ^ uint64_t(fields.Value >> 63))); // zigzag
    w.Commit(PutLength<5>(p, end));
}

void WriteGameData(W& w, const GameData& data) {
    Out p = w.Reserve(3 * MaxScalar + data.Flags.Size() * (2 * MaxScalar + MaxKeyAndLength));
    p = PutInt32Field<71>(p, data.Language);
    // Written also when false, so that a player's sound settings survive a restart; a reader
    // that finds them absent keeps the fresh value, true.
    p = PutBoolAlways<61>(p, data.SoundEffect);
    p = PutBoolAlways<60>(p, data.Music);
    for (auto it = data.Flags.end(); it != data.Flags.begin();) {
        --it;
        const uint8_t* end = p;
        p = PutBoolAlways<2>(p, it->second);
        p = PutKey<1, Varint>(PutInt32(p, it->first));
        p = PutLength<50>(p, end);
    }
    w.Commit(p);
    for (auto it = data.Notifications.rbegin(); it != data.Notifications.rend(); ++it)
        WriteNotification(w, **it);
    for (auto it = data.PlayerPost.rbegin(); it != data.PlayerPost.rend(); ++it)
        WritePost<30>(w, **it);
    for (auto it = data.MessageList.rbegin(); it != data.MessageList.rend(); ++it)
        WriteConversation(w, **it);
    for (auto it = data.PostList.rbegin(); it != data.PostList.rend(); ++it)
        WritePost<10>(w, **it);
    WriteTimestamp(w, data.SaveTime);
    p = w.Reserve(3 * MaxScalar + MaxText(data.PlayerName));
    p = PutBoolField<4>(p, data.NextDay);
    p = PutInt32Field<3>(p, data.StroyDay);
    p = PutInt32Field<2>(p, data.PlayerAvatarIndex);
    w.Commit(PutText<1>(p, data.PlayerName));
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

    // The next key of the current record; 0 at the record's end. False on malformed bytes. The
    // end is where the record's bytes end, and only there: a key cut short, a zero byte or a
    // field number 0 is a fault, never an end.
    bool NextTag(uint32_t& tag) {
        tag = 0;
        if (m_In.BytesUntilLimit() == 0)
            return true;
        const int at = m_In.CurrentPosition();
        tag = ReadKey();
        if (tag != 0 && (tag >> 3) != 0)
            return true;
        return Fail(tag == 0 ? "truncated or malformed key at byte " + std::to_string(at)
                             : "field number 0 at byte " + std::to_string(at));
    }

    // A key: a varint of at most five bytes (CodedInputStream would take up to ten and drop
    // the high bits); 0 when it is cut short or longer.
    uint32_t ReadKey() {
        const int at = m_In.CurrentPosition();
        const uint32_t tag = m_In.ReadTag();
        return m_In.CurrentPosition() - at > 5 ? 0 : tag;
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
        // Within the enclosing record, which the whole save's bytes enclose.
        if (length > m_In.BytesUntilLimit())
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
                const uint32_t inner = ReadKey();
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
            return Fail("wire type " + std::to_string(tag & 7) + " at byte " +
                        std::to_string(m_In.CurrentPosition()));
        }
    }

private:
    CodedInputStream m_In;
    std::string* m_Error;
};

// Reads the fields of one nested record with readField(tag) -> bool (false = fault), skipping
// unknown ones: readField returns through handled whether it knew the field.
template <class ReadField> bool ReadRecord(Reader& r, ReadField&& readField) {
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
        case 10:
            return r.Int32(tag, "PostData", post.ID);
        case 20:
            return r.Bool(tag, "PostData", post.IsLike);
        case 21:
            return r.Bool(tag, "PostData", post.FirstLike);
        case 30:
            return r.Bool(tag, "PostData", post.IsRead);
        default:
            handled = false;
            return true;
        }
    });
}

bool ReadNotification(Reader& r, NotificationData& entry) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        int32_t type = 0;
        switch (tag >> 3) {
        case 1:
            return r.Bool(tag, "NotificationData", entry.IsRead);
        case 2:
            return r.Bool(tag, "NotificationData", entry.IsNew);
        case 3:
            if (!r.Int32(tag, "NotificationData", type))
                return false;
            entry.Type = NotificationType(type);
            return true;
        case 4:
            return r.Int32(tag, "NotificationData", entry.AccountID);
        case 5:
            return r.Int32(tag, "NotificationData", entry.TextID);
        case 6:
            return r.IntList(tag, "NotificationData", entry.Tags);
        case 7:
            return r.Int32(tag, "NotificationData", entry.PostID);
        default:
            handled = false;
            return true;
        }
    });
}

bool ReadHistory(Reader& r, History& line) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        int32_t frame = 0;
        switch (tag >> 3) {
        case 1:
            return r.Int32(tag, "History", line.AccountID);
        case 10:
            return r.Bool(tag, "History", line.isPlayer);
        case 20:
            return r.Int32(tag, "History", line.MessageContent);
        case 30:
            return r.Bool(tag, "History", line.Read);
        case 40:
            if (!r.Int32(tag, "History", frame))
                return false;
            line.Frame = MessageFrameType(frame);
            return true;
        case 50:
            return r.Text(tag, "History", line.ImageName);
        case 60:
            return r.IntList(tag, "History", line.Tags);
        default:
            handled = false;
            return true;
        }
    });
}

bool ReadNode(Reader& r, MessageContentData& node) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 10:
            return r.Int32(tag, "MessageContentData", node.Account);
        case 20:
            return r.Int32(tag, "MessageContentData", node.NodeID);
        case 30:
            return r.Int32(tag, "MessageContentData", node.TID);
        case 40:
            return r.IntList(tag, "MessageContentData", node.Tags);
        case 50:
            return r.IntList(tag, "MessageContentData", node.Links);
        case 60:
            return r.Text(tag, "MessageContentData", node.Frame);
        case 70:
            return r.Text(tag, "MessageContentData", node.ImageName);
        case 80:
            return r.Bool(tag, "MessageContentData", node.IsHead);
        default:
            handled = false;
            return true;
        }
    });
}

bool ReadScript(Reader& r, MessageJson& script) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 10:
            return r.Int32(tag, "MessageJson", script.ID);
        case 20:
            if (!r.Expect(tag, WireType::LengthDelimited, "MessageJson"))
                return false;
            if (!script.Contents)
                script.Contents.emplace();
            return ReadNode(r, script.Contents->emplace_back());
        case 30:
            return r.IntList(tag, "MessageJson", script.Accounts);
        default:
            handled = false;
            return true;
        }
    });
}

bool ReadConversation(Reader& r, MessageData& conversation) {
    return ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 10:
            return r.Int32(tag, "MessageData", conversation.AccountID);
        case 20:
            return r.Expect(tag, WireType::LengthDelimited, "MessageData") &&
                   ReadHistory(r, conversation.HistoryMessage.emplace_back());
        case 30:
            return r.Int32(tag, "MessageData", conversation.CurrentCID);
        case 40:
            return r.Text(tag, "MessageData", conversation.CurrentMessageFile);
        case 50:
            if (!r.Expect(tag, WireType::LengthDelimited, "MessageData"))
                return false;
            if (!conversation.messageJson)
                conversation.messageJson.emplace();
            return ReadScript(r, *conversation.messageJson);
        default:
            handled = false;
            return true;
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
        case 2:
            return r.Int32(tag, "timestamp", fields.Scale);
        default:
            handled = false;
            return true;
        }
    });
}

bool ReadFlag(Reader& r, FlagMap& flags) {
    int32_t key = 0;
    bool value = false;
    const bool ok = ReadRecord(r, [&](uint32_t tag, bool& handled) {
        handled = true;
        switch (tag >> 3) {
        case 1:
            return r.Int32(tag, "flag entry", key);
        case 2:
            return r.Bool(tag, "flag entry", value);
        default:
            handled = false;
            return true;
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
        case 1:
            ok = r.Text(tag, "GameData", data.PlayerName);
            break;
        case 2:
            ok = r.Int32(tag, "GameData", data.PlayerAvatarIndex);
            break;
        case 3:
            ok = r.Int32(tag, "GameData", data.StroyDay);
            break;
        case 4:
            ok = r.Bool(tag, "GameData", data.NextDay);
            break;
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
        case 50:
            ok = r.Expect(tag, WireType::LengthDelimited, "GameData") && ReadFlag(r, data.Flags);
            break;
        case 60:
            ok = r.Bool(tag, "GameData", data.Music);
            break;
        case 61:
            ok = r.Bool(tag, "GameData", data.SoundEffect);
            break;
        case 71:
            ok = r.Int32(tag, "GameData", language);
            data.Language = language;
            break;
        default:
            ok = r.Skip(tag);
            break;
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

namespace {
bool ReadVarint(std::string_view bytes, size_t& pos, uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64 && pos < bytes.size(); shift += 7) {
        const auto byte = uint8_t(bytes[pos++]);
        value |= uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

// The bytes of the SaveTime field (key, length and record) of an encoded GameData, found by
// walking the fields written before it; nothing when the record holds none.
std::optional<std::pair<size_t, size_t>> SaveTimeSpan(std::string_view bytes) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t start = pos;
        uint64_t key = 0, value = 0;
        if (!ReadVarint(bytes, pos, key) || (key >> 3) > 5)
            return std::nullopt;
        switch (key & 7) {
        case WireType::Varint:
            if (!ReadVarint(bytes, pos, value))
                return std::nullopt;
            break;
        case WireType::LengthDelimited:
            if (!ReadVarint(bytes, pos, value) || value > bytes.size() - pos)
                return std::nullopt;
            pos += size_t(value);
            if ((key >> 3) == 5)
                return std::pair{start, pos};
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}
} // namespace

bool SameExceptSaveTime(std::string_view a, std::string_view b) {
    const auto spanA = SaveTimeSpan(a);
    const auto spanB = SaveTimeSpan(b);
    if (!spanA || !spanB)
        return a == b;
    return a.substr(0, spanA->first) == b.substr(0, spanB->first) &&
           a.substr(spanA->second) == b.substr(spanB->second);
}

std::string_view EncodeGameDataView(const GameData& data) {
    thread_local ReverseWriter writer;
    writer.Reset();
    WriteGameData(writer, data);
    return writer.View();
}

std::string EncodeGameData(const GameData& data) {
    return std::string(EncodeGameDataView(data));
}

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

#include "game/core/SaveCodec.h"

#include "game/core/SaveSchema.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

using save::FieldCount;
using save::FieldOf;
using save::Kind;
using save::Presence;
using save::Schema;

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

// How a record's fields are told apart: the flat ones are written straight into the reserved
// bytes, the nested ones (records, lists of records, time stamps) reserve their own.
template <class R, size_t I> constexpr bool IsFlat() {
    constexpr Kind kind = FieldOf<R, I>.Kind;
    return kind != Kind::Record && kind != Kind::Records && kind != Kind::Timestamp;
}
template <class R> constexpr bool AllFlat() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return (IsFlat<R, I>() && ...);
    }
    (std::make_index_sequence<FieldCount<R>>{});
}

// The list a Records field holds (nothing for an absent optional list), and one of its elements.
template <class T> const std::vector<T>* ListOf(const std::vector<T>& list) {
    return &list;
}
template <class T> const std::vector<T>* ListOf(const std::optional<std::vector<T>>& list) {
    return list ? &*list : nullptr;
}
template <class T> const T& Deref(const std::shared_ptr<T>& element) {
    return *element;
}
template <class T> const T& Deref(const T& element) {
    return element;
}

// ---------------------------------------------------------------------------------------------
// Encoding. The writer fills its buffer from the end towards the front, writing each record's
// fields in descending order and each list backwards. A nested record's length is then known
// the moment its key is written (its bytes are already behind it), so every length takes its
// shortest form without a sizing pass or a move.

// The primitives take the write position and return the new one, so it stays in a register:
// stores through a byte pointer could alias a position kept in memory and force a reload after
// every byte. Each run of flat fields first reserves its upper bound; the primitives write
// unchecked.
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

inline unsigned VarintSize(uint64_t value) {
    return unsigned(std::bit_width(value | 1) + 6) / 7;
}

// The varint of value, written forwards from p.
inline void WriteVarint(uint8_t* p, uint64_t value) {
    while (value >= 0x80) {
        *p++ = uint8_t(value | 0x80);
        value >>= 7;
    }
    *p = uint8_t(value);
}

inline Out PutVarint64(Out p, uint64_t value) {
    p -= VarintSize(value);
    WriteVarint(p, value);
    return p;
}

inline Out PutVarint32(Out p, uint32_t value) {
    if (value < 0x80) {
        *--p = uint8_t(value);
        return p;
    }
    return PutVarint64(p, value);
}

// A 32-bit value sign-extended to 64 bits: ten bytes when negative.
inline Out PutInt32(Out p, int32_t value) {
    if (value >= 0) [[likely]]
        return PutVarint32(p, uint32_t(value));
    return PutVarint64(p, uint64_t(int64_t(value)));
}

constexpr uint64_t ZigZag(int64_t value) {
    return (uint64_t(value) << 1) ^ uint64_t(value >> 63);
}
constexpr int64_t UnZigZag(uint64_t value) {
    return int64_t((value >> 1) ^ (~(value & 1) + 1));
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

// The upper bound of one flat field's bytes.
template <class R, size_t I> inline size_t Bound(const R& record) {
    constexpr auto& field = FieldOf<R, I>;
    const auto& value = record.*field.Member;
    if constexpr (field.Kind == Kind::Text)
        return MaxText(value);
    else if constexpr (field.Kind == Kind::IntList)
        return MaxList(value);
    else if constexpr (field.Kind == Kind::Flags)
        return value.Size() * (FieldCount<FlagMap::Entry> * MaxScalar + MaxKeyAndLength);
    else
        return MaxScalar;
}

template <class R, size_t Begin, size_t End> inline size_t RunBound(const R& record) {
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return (size_t(0) + ... + Bound<R, Begin + I>(record));
    }
    (std::make_index_sequence<End - Begin>{});
}

template <class R, size_t Begin, size_t End> inline Out PutRun(Out p, const R& record);

// One flat field, written below p by its kind and presence rule.
template <class R, size_t I> inline Out PutFlat(Out p, const R& record) {
    constexpr auto& field = FieldOf<R, I>;
    constexpr uint32_t number = field.Number;
    constexpr bool always = field.Presence == Presence::Always;
    const auto& value = record.*field.Member;
    if constexpr (field.Kind == Kind::Int32) {
        if constexpr (always)
            return PutKeyed<number>(p, int32_t(value));
        else
            return PutInt32Field<number>(p, int32_t(value));
    } else if constexpr (field.Kind == Kind::Bool) {
        if constexpr (always)
            return PutBoolAlways<number>(p, value);
        else
            return PutBoolField<number>(p, value);
    } else if constexpr (field.Kind == Kind::Sint64) {
        if (!always && value == 0)
            return p;
        return PutKey<number, Varint>(PutVarint64(p, ZigZag(value)));
    } else if constexpr (field.Kind == Kind::Text) {
        return PutText<number>(p, value);
    } else if constexpr (field.Kind == Kind::IntList) {
        return PutIntList<number>(p, value);
    } else {
        static_assert(field.Kind == Kind::Flags);
        for (auto it = value.end(); it != value.begin();) {
            --it;
            const uint8_t* end = p;
            p = PutRun<FlagMap::Entry, 0, FieldCount<FlagMap::Entry>>(p, *it);
            p = PutLength<number>(p, end);
        }
        return p;
    }
}

// Fields Begin to End - 1, the last first.
template <class R, size_t Begin, size_t End> inline Out PutRun(Out p, const R& record) {
    if constexpr (End > Begin)
        return PutRun<R, Begin, End - 1>(PutFlat<R, End - 1>(p, record), record);
    else
        return p;
}

template <class R, size_t End = FieldCount<R>> void WriteFields(W& w, const R& record);

// The first field of the run of flat fields that ends with field I.
template <class R, size_t I> constexpr size_t RunBegin() {
    if constexpr (I == 0)
        return 0;
    else if constexpr (!IsFlat<R, I - 1>())
        return I;
    else
        return RunBegin<R, I - 1>();
}

// A nested record under field number Number: a record of flat fields reserves once for its
// fields and its key; any other is closed after its fields are written.
template <uint32_t Number, class R> void WriteRecord(W& w, const R& record) {
    if constexpr (AllFlat<R>()) {
        constexpr size_t count = FieldCount<R>;
        Out p = w.Reserve(RunBound<R, 0, count>(record) + MaxKeyAndLength);
        const uint8_t* end = p;
        p = PutRun<R, 0, count>(p, record);
        w.Commit(PutLength<Number>(p, end));
    } else {
        const size_t start = w.Written();
        WriteFields(w, record);
        w.EndRecord<Number>(start);
    }
}

template <class R, size_t I> void WriteNested(W& w, const R& record) {
    constexpr auto& field = FieldOf<R, I>;
    constexpr uint32_t number = field.Number;
    const auto& value = record.*field.Member;
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (field.Kind == Kind::Timestamp) {
        WriteRecord<number>(w, TimestampFromDateTime(value));
    } else if constexpr (field.Kind == Kind::Record) {
        if constexpr (std::is_same_v<T, std::optional<save::ElementOf<T>>>) {
            if (value)
                WriteRecord<number>(w, *value);
        } else {
            WriteRecord<number>(w, value);
        }
    } else {
        static_assert(field.Kind == Kind::Records);
        if (const auto* list = ListOf(value))
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                WriteRecord<number>(w, Deref(*it));
    }
}

// Fields 0 to End - 1 of a record, the last first: each run of flat fields in one reservation.
template <class R, size_t End> void WriteFields(W& w, const R& record) {
    if constexpr (End > 0) {
        constexpr size_t last = End - 1;
        if constexpr (IsFlat<R, last>()) {
            constexpr size_t begin = RunBegin<R, last>();
            Out p = w.Reserve(RunBound<R, begin, End>(record));
            w.Commit(PutRun<R, begin, End>(p, record));
            WriteFields<R, begin>(w, record);
        } else {
            WriteNested<R, last>(w, record);
            WriteFields<R, last>(w, record);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Decoding. Each record starts from its fresh values and takes the fields that are present;
// a nested record given twice is decoded into the same object, which merges it.

class Reader {
public:
    Reader(std::string_view bytes, std::string* error)
        : m_Begin(reinterpret_cast<const uint8_t*>(bytes.data())), m_Pos(m_Begin),
          m_Limit(m_Begin + bytes.size()), m_Error(error) {}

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
        if (m_Pos == m_Limit)
            return true;
        const size_t at = Position();
        tag = ReadKey();
        if (tag != 0 && (tag >> 3) != 0)
            return true;
        return Fail(tag == 0 ? "truncated or malformed key at byte " + std::to_string(at)
                             : "field number 0 at byte " + std::to_string(at));
    }

    bool Expect(uint32_t tag, WireType type, std::string_view record) {
        if ((tag & 7) == type)
            return true;
        return Fail("field " + std::to_string(tag >> 3) + " of " + std::string(record) + " has wire type " +
                    std::to_string(tag & 7) + ", expected " + std::to_string(uint32_t(type)));
    }

    bool Varint(uint64_t& value) {
        if (ReadVarint(value))
            return true;
        return Fail("truncated varint at byte " + std::to_string(Position()));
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
    bool Sint64(uint32_t tag, std::string_view record, int64_t& out) {
        uint64_t value = 0;
        if (!Expect(tag, WireType::Varint, record) || !Varint(value))
            return false;
        out = UnZigZag(value);
        return true;
    }
    bool Text(uint32_t tag, std::string_view record, std::optional<std::string>& out) {
        size_t length = 0;
        if (!Expect(tag, WireType::LengthDelimited, record))
            return false;
        if (!ReadLength(length))
            return Fail("bad text length in " + std::string(record));
        if (length > Remaining())
            return Fail("truncated text in " + std::string(record));
        out.emplace(reinterpret_cast<const char*>(m_Pos), length);
        m_Pos += length;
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
        const uint8_t* outer = nullptr;
        if (!Enter(outer))
            return false;
        while (m_Pos != m_Limit) {
            uint64_t value = 0;
            if (!Varint(value))
                return false;
            (out ? *out : out.emplace()).push_back(int32_t(uint32_t(value)));
        }
        m_Limit = outer;
        return true;
    }

    // Starts a nested record (after its length-delimited key): its end becomes the limit, and
    // outer keeps the enclosing one.
    bool Enter(const uint8_t*& outer) {
        size_t length = 0;
        if (!ReadLength(length))
            return Fail("bad length at byte " + std::to_string(Position()));
        // Within the enclosing record, which the whole save's bytes enclose.
        if (length > Remaining())
            return Fail("nested record runs past the end at byte " + std::to_string(Position()));
        outer = m_Limit;
        m_Limit = m_Pos + length;
        return true;
    }
    // Ends a nested record: its bytes must have been read to their end.
    bool Leave(const uint8_t* outer) {
        const bool whole = m_Pos == m_Limit;
        m_Limit = outer;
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
            return SkipBytes(8) || Fail("truncated fixed64 field");
        case WireType::Fixed32:
            return SkipBytes(4) || Fail("truncated fixed32 field");
        case WireType::LengthDelimited: {
            size_t length = 0;
            if (!ReadLength(length))
                return Fail("bad length of an unknown field");
            return SkipBytes(length) || Fail("truncated unknown field");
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
            return Fail("wire type " + std::to_string(tag & 7) + " at byte " + std::to_string(Position()));
        }
    }

private:
    size_t Position() const { return size_t(m_Pos - m_Begin); }
    size_t Remaining() const { return size_t(m_Limit - m_Pos); }

    // A varint of at most ten bytes inside the current record; bits past the 64th are dropped.
    bool ReadVarint(uint64_t& value) {
        value = 0;
        for (unsigned shift = 0; shift < 70; shift += 7) {
            if (m_Pos == m_Limit)
                return false;
            const uint8_t byte = *m_Pos++;
            value |= uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    // A key: a varint of at most five bytes, kept to its low 32 bits; 0 when it is cut short
    // or longer.
    uint32_t ReadKey() {
        uint32_t tag = 0;
        for (unsigned shift = 0; shift < 35; shift += 7) {
            if (m_Pos == m_Limit)
                return 0;
            const uint8_t byte = *m_Pos++;
            tag |= uint32_t(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return tag;
        }
        return 0;
    }
    // A length: a varint no greater than the largest int.
    bool ReadLength(size_t& length) {
        uint64_t value = 0;
        if (!ReadVarint(value) || value > uint64_t(INT_MAX))
            return false;
        length = size_t(value);
        return true;
    }
    bool SkipBytes(size_t count) {
        if (count > Remaining())
            return false;
        m_Pos += count;
        return true;
    }

    const uint8_t* m_Begin;
    const uint8_t* m_Pos;
    const uint8_t* m_Limit;
    std::string* m_Error;
};

// A new element at the end of a Records field's list.
template <class T> T& AddElement(std::vector<std::shared_ptr<T>>& list) {
    return *list.emplace_back(std::make_shared<T>());
}
template <class T> T& AddElement(std::vector<T>& list) {
    return list.emplace_back();
}
template <class T> T& AddElement(std::optional<std::vector<T>>& list) {
    return (list ? *list : list.emplace()).emplace_back();
}

template <class R> bool ReadBody(Reader& r, R& record);

// A nested record: its length, its fields, and nothing past its end.
template <class R> bool ReadRecord(Reader& r, R& record) {
    const uint8_t* outer = nullptr;
    return r.Enter(outer) && ReadBody(r, record) && r.Leave(outer);
}

// The time stamp fields a record has read so far: a time stamp given twice merges field by field,
// so its date-time is judged once the record ends.
using PendingTime = std::optional<TimestampFields>;

template <class R, size_t I> bool ReadField(Reader& r, uint32_t tag, R& record, PendingTime& time) {
    constexpr auto& field = FieldOf<R, I>;
    constexpr std::string_view name = Schema<R>::Name;
    auto& value = record.*field.Member;
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (field.Kind == Kind::Int32) {
        int32_t number = 0;
        if (!r.Int32(tag, name, number))
            return false;
        value = T(number);
        return true;
    } else if constexpr (field.Kind == Kind::Bool) {
        return r.Bool(tag, name, value);
    } else if constexpr (field.Kind == Kind::Sint64) {
        return r.Sint64(tag, name, value);
    } else if constexpr (field.Kind == Kind::Text) {
        return r.Text(tag, name, value);
    } else if constexpr (field.Kind == Kind::IntList) {
        return r.IntList(tag, name, value);
    } else {
        if (!r.Expect(tag, WireType::LengthDelimited, name))
            return false;
        if constexpr (field.Kind == Kind::Record) {
            if constexpr (std::is_same_v<T, std::optional<save::ElementOf<T>>>)
                return ReadRecord(r, value ? *value : value.emplace());
            else
                return ReadRecord(r, value);
        } else if constexpr (field.Kind == Kind::Records) {
            return ReadRecord(r, AddElement(value));
        } else if constexpr (field.Kind == Kind::Timestamp) {
            return ReadRecord(r, time ? *time : time.emplace());
        } else {
            static_assert(field.Kind == Kind::Flags);
            FlagMap::Entry entry{0, false};
            if (!ReadRecord(r, entry))
                return false;
            return value.Add(entry.first, entry.second) ||
                   r.Fail("flag " + std::to_string(entry.first) + " is given twice");
        }
    }
}

// Reads the field the tag names, if the record knows its number (handled says whether it did).
template <class R, size_t... I>
bool ReadKnownField(Reader& r, uint32_t tag, R& record, PendingTime& time, bool& handled,
                    std::index_sequence<I...>) {
    const uint32_t number = tag >> 3;
    bool ok = true;
    (void)((number == FieldOf<R, I>.Number && (handled = true, ok = ReadField<R, I>(r, tag, record, time))) ||
           ...);
    return ok;
}

// The date-time of the record's time stamp field, once the record has been read.
template <class R, size_t... I>
bool SetTime(Reader& r, R& record, const PendingTime& time, std::index_sequence<I...>) {
    static_assert(((FieldOf<R, I>.Kind == Kind::Timestamp) + ... + 0) <= 1, "one time stamp per record");
    if (!time)
        return true;
    bool ok = true;
    (void)((FieldOf<R, I>.Kind == Kind::Timestamp &&
            [&] {
                if constexpr (FieldOf<R, I>.Kind == Kind::Timestamp) {
                    constexpr auto& field = FieldOf<R, I>;
                    if (const std::optional<DateTime> at = DateTimeFromTimestamp(*time))
                        record.*field.Member = *at;
                    else
                        ok = r.Fail(std::string(field.Name) + " has value " + std::to_string(time->Value) +
                                    " at scale " + std::to_string(time->Scale) + ", which is no date-time");
                }
                return true;
            }()) ||
           ...);
    return ok;
}

// The fields of a record up to the current limit, skipping those of numbers it does not know.
template <class R> bool ReadBody(Reader& r, R& record) {
    constexpr auto fields = std::make_index_sequence<FieldCount<R>>{};
    PendingTime time;
    for (;;) {
        uint32_t tag = 0;
        if (!r.NextTag(tag))
            return false;
        if (tag == 0)
            break;
        bool handled = false;
        if (!ReadKnownField(r, tag, record, time, handled, fields))
            return false;
        if (!handled && !r.Skip(tag))
            return false;
    }
    return SetTime(r, record, time, fields);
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
    WriteFields(writer, data);
    return writer.View();
}

std::string EncodeGameData(const GameData& data) {
    return std::string(EncodeGameDataView(data));
}

engine::Result<GameData> DecodeGameData(std::string_view bytes) {
    if (bytes.size() > size_t(std::numeric_limits<int>::max() - 1))
        return engine::Fail("save too large");
    std::string error;
    Reader reader(bytes, &error);
    GameData data;
    if (!ReadBody(reader, data))
        return engine::Fail(std::move(error));
    return data;
}

} // namespace game

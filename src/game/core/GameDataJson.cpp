/*
 * Converts game state records to and from JSON, driven by the field lists in SaveSchema, so
 * neither direction names a field itself. Writing recurses between ToJson and FieldToJson; reading
 * recurses through Reader's Record, Field and Elements. The field's Kind and its member type
 * select the branch at compile time, so the two directions must agree on the form of each kind.
 * Reading stops at the first fault, whose path and expectation travel back in one shared error
 * string.
 */
#include "game/core/GameDataJson.h"

#include "game/core/SaveSchema.h"

#include <limits>
#include <type_traits>

namespace game {

using Json = nlohmann::ordered_json;
using save::FieldCount;
using save::FieldOf;
using save::Kind;

namespace {

// Tells at compile time whether a member is a std::optional, which decides whether null may be
// written or read for it.
template <class T> constexpr bool IsOptional = false;
template <class T> constexpr bool IsOptional<std::optional<T>> = true;

// The two overloads let one loop write lists of shared pointers and lists of plain records. A
// shared pointer must not be null.
template <class T> const T& Deref(const std::shared_ptr<T>& element) {
    return *element;
}
template <class T> const T& Deref(const T& element) {
    return element;
}

// Declared ahead because FieldToJson and ToJson call each other for nested records.
template <class R> Json ToJson(const R& record);

// One field's value: texts, lists and optional records as null when absent, time stamps as
// ticks, flags as [id, value] pairs.
template <class R, size_t I> Json FieldToJson(const R& record) {
    constexpr auto& field = FieldOf<R, I>;
    const auto& value = record.*field.Member;
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (field.Kind == Kind::Int32) {
        // The cast lets an enum member go out as its number; Reader::Field casts it back.
        return int32_t(value);
    } else if constexpr (field.Kind == Kind::Timestamp) {
        return value.Ticks;
    } else if constexpr (field.Kind == Kind::Flags) {
        // An array of pairs keeps the insertion order and the ids as numbers, for example
        // [[5,true],[9,false]].
        Json flags = Json::array();
        for (const auto& [id, set] : value)
            flags.push_back(Json::array({id, set}));
        return flags;
    } else if constexpr (IsOptional<T>) {
        // Null stands only for an absent value; a list that is present but empty is written as [],
        // so the two stay distinct when read back.
        if (!value)
            return nullptr;
        if constexpr (field.Kind == Kind::Record) {
            return ToJson(*value);
        } else if constexpr (field.Kind == Kind::Records) {
            Json list = Json::array();
            for (const auto& element : *value)
                list.push_back(ToJson(element));
            return list;
        } else {
            return *value;
        }
    } else if constexpr (field.Kind == Kind::Records) {
        Json list = Json::array();
        for (const auto& element : value)
            list.push_back(ToJson(Deref(element)));
        return list;
    } else if constexpr (field.Kind == Kind::Record) {
        return ToJson(value);
    } else {
        return value;
    }
}

template <class R> Json ToJson(const R& record) {
    Json json = Json::object();
    // The comma fold runs left to right and ordered_json keeps insertion order, so keys appear in
    // the order of the schema's fields.
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((json[std::string(FieldOf<R, I>.Name)] = FieldToJson<R, I>(record)), ...);
    }
    (std::make_index_sequence<FieldCount<R>>{});
    return json;
}

// A JSON number that is a 32-bit integer; nothing for any other value.
std::optional<int32_t> AsInt32(const nlohmann::json& value) {
    // Unsigned numbers are tested first because is_number_integer is true for them too, and
    // reading one as int64_t can wrap: 18446744073709551615 would become -1 and pass the range
    // check below.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                   ? std::optional<int32_t>(int32_t(value.get<uint64_t>()))
                   : std::nullopt;
    // Floating-point numbers are refused even when whole, such as 3.0.
    if (!value.is_number_integer())
        return std::nullopt;
    const int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(number);
}

// Appends a default-built element and returns it to be filled in place, so keys missing from the
// JSON keep the element's defaults. The overload for shared pointers is the more specialised and
// wins for such lists.
template <class T> T& AddElement(std::vector<std::shared_ptr<T>>& list) {
    return *list.emplace_back(std::make_shared<T>());
}
template <class T> T& AddElement(std::vector<T>& list) {
    return list.emplace_back();
}

// Reading: each field's value is checked by its kind, and a fault names its path.
struct Reader {
    std::string& Error;

    bool Fail(const std::string& path, const char* expected) {
        // Only the first fault is kept. The constant false result lets callers report and leave in
        // one return statement.
        if (Error.empty())
            Error = path + ": expected " + expected;
        return false;
    }

    template <class R> bool Record(const nlohmann::json& json, const std::string& path, R& record) {
        if (!json.is_object())
            return Fail(path, "an object");
        // The && fold stops at the first field that fails, leaving the record partly filled;
        // GameDataFromJson then drops it.
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return (Field<R, I>(json, path, record) && ...);
        }
        (std::make_index_sequence<FieldCount<R>>{});
    }

    // One field; a missing key keeps the record's fresh value.
    template <class R, size_t I> bool Field(const nlohmann::json& json, const std::string& path, R& record) {
        constexpr auto& field = FieldOf<R, I>;
        // Only the schema's names are looked up, so unknown keys are ignored.
        const auto found = json.find(field.Name);
        if (found == json.end())
            return true;
        const nlohmann::json& value = *found;
        const std::string at = path + "." + std::string(field.Name);
        auto& out = record.*field.Member;
        using T = std::remove_cvref_t<decltype(out)>;
        if constexpr (field.Kind == Kind::Int32) {
            const std::optional<int32_t> number = AsInt32(value);
            if (!number)
                return Fail(at, "a 32-bit integer");
            out = T(*number);
        } else if constexpr (field.Kind == Kind::Bool) {
            if (!value.is_boolean())
                return Fail(at, "true or false");
            out = value.get<bool>();
        } else if constexpr (field.Kind == Kind::Timestamp) {
            // A non-negative number is unsigned when parsed from text but may be signed when the
            // JSON was built in memory, so both forms are accepted. Signed negatives are refused
            // first; comparing as uint64_t then also catches values beyond int64_t, so the
            // conversion below cannot wrap.
            if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<int64_t>() < 0) ||
                value.get<uint64_t>() > uint64_t(DateTime::MaxTicks))
                return Fail(at, "ticks from 0 to 3155378975999999999");
            out = DateTime{value.get<int64_t>()};
        } else if constexpr (field.Kind == Kind::Flags) {
            if (!value.is_array())
                return Fail(at, "an array of [id, value] pairs");
            for (size_t i = 0; i < value.size(); ++i) {
                const nlohmann::json& pair = value[i];
                const std::string item = at + "[" + std::to_string(i) + "]";
                const std::optional<int32_t> id =
                    pair.is_array() && pair.size() == 2 ? AsInt32(pair[0]) : std::nullopt;
                // pair[1] is read only once id is set, which proves that pair is an array of two;
                // indexing another kind of value would throw.
                if (!id || !pair[1].is_boolean())
                    return Fail(item, "an [id, value] pair of a 32-bit integer and true or false");
                // Add refuses an id already present, so [[5,true],[5,false]] fails at item [1].
                if (!out.Add(*id, pair[1].get<bool>()))
                    return Fail(item, "a flag id not given before");
            }
        } else if constexpr (IsOptional<T>) {
            // Null differs from a missing key: null empties the field, while a missing key keeps
            // the default, which for a notification's Tags is an empty list.
            if (value.is_null()) {
                out.reset();
                return true;
            }
            if constexpr (field.Kind == Kind::Text) {
                if (!value.is_string())
                    return Fail(at, "a text or null");
                out = value.get<std::string>();
            } else if constexpr (field.Kind == Kind::IntList) {
                if (!value.is_array())
                    return Fail(at, "an array of integers or null");
                IdList list;
                for (size_t i = 0; i < value.size(); ++i) {
                    const std::optional<int32_t> number = AsInt32(value[i]);
                    if (!number)
                        return Fail(at + "[" + std::to_string(i) + "]", "a 32-bit integer");
                    list.push_back(*number);
                }
                out = std::move(list);
            } else if constexpr (field.Kind == Kind::Record) {
                return Record(value, at, out.emplace());
            } else {
                static_assert(field.Kind == Kind::Records);
                if (!value.is_array())
                    return Fail(at, "an array or null");
                // The list is made before its elements are read, so [] gives a present, empty
                // list.
                out.emplace();
                return Elements(value, at, *out);
            }
        } else {
            // A field that is not optional and has none of the kinds above must be a record list;
            // any other combination, such as a plain text member, does not compile.
            static_assert(field.Kind == Kind::Records);
            if (!value.is_array())
                return Fail(at, "an array");
            return Elements(value, at, out);
        }
        return true;
    }

    // Each element is appended before it is read, so a failed one stays in the list. The reference
    // from AddElement holds during Record, since this list grows again only after that call
    // returns.
    template <class L> bool Elements(const nlohmann::json& array, const std::string& path, L& list) {
        for (size_t i = 0; i < array.size(); ++i)
            if (!Record(array[i], path + "[" + std::to_string(i) + "]", AddElement(list)))
                return false;
        return true;
    }
};
} // namespace

Json GameDataToJson(const GameData& data) {
    return ToJson(data);
}

engine::Result<GameData> GameDataFromJson(const nlohmann::json& json) {
    std::string error;
    Reader reader{error};
    // Starts from a fresh state, so a missing language key leaves the device's default language.
    GameData data;
    if (!reader.Record(json, "GameData", data))
        return engine::Fail(std::move(error));
    return data;
}

std::string DumpJsonLine(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace game

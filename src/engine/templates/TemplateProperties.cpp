/*
 * Turns one component entry of a template into typed C++ values, and queues on the build state
 * what cannot be settled yet. A property read goes through Find, which notes the key in m_Read
 * before the value is checked; field bindings are noted in m_FieldsRead as well. Numbers, texts,
 * colours and pictures are stored at once, while node paths and handler names go into the build's
 * lists with their error location, to be dealt with when the tree exists. CheckAllRead must come
 * after the component's reads, because it compares the entry's keys with those notes.
 */
#include "engine/templates/TemplateProperties.h"

#include "engine/resources/ResourceStore.h"
#include "engine/templates/TemplateBuild.h"

#include <nlohmann/json.hpp>

namespace engine {

// The build state's JSON path and number helpers.
using namespace detail;
using nlohmann::json;

namespace {

// Gives -1 for a character that is not a hex digit, which cannot be mistaken for a digit since
// those are 0 to 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Writes `out` only once the whole value has passed, so a bad colour leaves the component's
// default in place.
bool ParseColor(const json& value, Color& out) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return false;
        float channels[4] = {1, 1, 1, 1};
        // Runs three times for 7 characters and four times for 9, so "#rrggbb" keeps the alpha of
        // 1 set above. In "#ffffffcc" the last pair is 12 * 16 + 12 = 204, and 204 / 255 gives an
        // alpha of 0.8.
        for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
            if (high < 0 || low < 0)
                return false;
            channels[i] = float(high * 16 + low) / 255.f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    // Alpha starts at 1, so an array of three numbers gives an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    if (!ReadVec(value, channels, 3, 4))
        return false;
    for (float c : channels)
        if (c < 0 || c > 1)
            return false;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

TemplateProperties::TemplateProperties(detail::TemplateBuild& build, const json& entry, std::string jsonPath,
                                       Object& node)
    : m_Build(build), m_Entry(entry), m_Path(std::move(jsonPath)), m_Node(node) {
    // No read asks for "type", so it is marked here; otherwise CheckAllRead would report it as
    // unknown in each entry.
    m_Read.insert("type");
}

// Marks a key as read even if its value later proves to be of the wrong type, so that key is not
// reported as unknown too. The pointer leads into the entry itself and is good only as long as
// that JSON lives.
const json* TemplateProperties::Find(std::string_view key) {
    auto it = m_Entry.find(key);
    if (it == m_Entry.end())
        return nullptr;
    m_Read.insert(std::string(key));
    return &*it;
}

const json* TemplateProperties::Raw(std::string_view key) {
    return Find(key);
}
// Does not mark the key as read: a property that is only tested with Has is still reported as
// unknown.
bool TemplateProperties::Has(std::string_view key) const {
    return m_Entry.contains(key);
}

// An empty key puts the error on the component entry as a whole instead of on one property.
void TemplateProperties::Fail(std::string_view key, std::string_view message) {
    m_Build.Fail(key.empty() ? m_Path : Key(m_Path, key), message);
}

bool TemplateProperties::Read(std::string_view key, bool& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    if (!value->is_boolean()) {
        Fail(key, "expected true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool TemplateProperties::Read(std::string_view key, int& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    // A number written as 3.0 is refused, as JSON stores it as a float. The range is compared as
    // double, which holds both int limits exactly, so 2147483648 is an error here and does not
    // wrap in get<int>.
    if (!value->is_number_integer() || value->get<double>() < -2147483648.0 ||
        value->get<double>() > 2147483647.0) {
        Fail(key, "expected an integer");
        return false;
    }
    out = value->get<int>();
    return true;
}

bool TemplateProperties::Read(std::string_view key, float& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    if (!ReadNumber(*value, out)) {
        Fail(key, "expected a number");
        return false;
    }
    return true;
}

bool TemplateProperties::Read(std::string_view key, std::string& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    if (!value->is_string()) {
        Fail(key, "expected a string");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool TemplateProperties::Read(std::string_view key, Vec2& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    float v[2];
    if (!ReadVec(*value, v, 2, 2)) {
        Fail(key, "expected [x, y]");
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool TemplateProperties::Read(std::string_view key, Vec3& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    // The third number starts at 0, so [x, y] gives z = 0.
    float v[3] = {0, 0, 0};
    if (!ReadVec(*value, v, 2, 3)) {
        Fail(key, "expected [x, y] or [x, y, z]");
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool TemplateProperties::Read(std::string_view key, Color& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    if (!ParseColor(*value, out)) {
        Fail(key, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1");
        return false;
    }
    return true;
}

bool TemplateProperties::Read(std::string_view key, std::vector<float>& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    // The list is gathered aside and moved over at the end, so a bad element halfway leaves `out`
    // as it was. An empty array is valid and empties `out`.
    std::vector<float> numbers;
    bool ok = value->is_array();
    for (size_t i = 0; ok && i < value->size(); ++i) {
        float f = 0;
        ok = ReadNumber((*value)[i], f);
        numbers.push_back(f);
    }
    if (!ok) {
        Fail(key, "expected a list of numbers");
        return false;
    }
    out = std::move(numbers);
    return true;
}

bool TemplateProperties::Read(std::string_view key, std::vector<std::string>& out) {
    const json* value = Find(key);
    if (!value)
        return false;
    std::vector<std::string> texts;
    bool ok = value->is_array();
    for (size_t i = 0; ok && i < value->size(); ++i) {
        ok = (*value)[i].is_string();
        if (ok)
            texts.push_back((*value)[i].get<std::string>());
    }
    if (!ok) {
        Fail(key, "expected a list of strings");
        return false;
    }
    out = std::move(texts);
    return true;
}

// The string overload reports a value of the wrong type. An empty path is a valid way to ask for
// no picture: it resets `out` without going to the store and counts as read.
bool TemplateProperties::Read(std::string_view key, Sprite& out) {
    std::string path;
    if (!Read(key, path))
        return false;
    if (path.empty()) {
        out = Sprite();
        return true;
    }
    Sprite sprite = m_Build.Store.LoadSprite(path);
    if (!sprite.IsValid()) {
        Fail(key, "no picture \"" + path + "\"");
        return false;
    }
    out = sprite;
    return true;
}

bool TemplateProperties::Read(std::string_view key, HandlerRef& out) {
    std::string name;
    if (!Read(key, name))
        return false;
    out.Name = name;
    // An empty name is stored but not queued, so it is never looked up as a handler.
    if (!name.empty())
        m_Build.Handlers.push_back({&m_Node, name, m_Build.Where(Key(m_Path, key))});
    return true;
}

// Takes one name or a list of names; an empty list is valid and leaves no handlers. The names
// replace what `out` held, and only after the whole value has been checked.
bool TemplateProperties::Read(std::string_view key, std::vector<HandlerRef>& out) {
    std::vector<std::string> names;
    const json* value = Find(key);
    if (!value)
        return false;
    if (value->is_string())
        names.push_back(value->get<std::string>());
    else if (value->is_array() &&
             std::all_of(value->begin(), value->end(), [](const json& v) { return v.is_string(); }))
        for (const json& v : *value)
            names.push_back(v.get<std::string>());
    else {
        Fail(key, "expected a handler name or a list of them");
        return false;
    }
    out.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        out.push_back({names[i]});
        // Each name is queued with its own index in the location, so an error points at the one
        // list element; a single string counts as index 0.
        m_Build.Handlers.push_back({&m_Node, names[i], m_Build.Where(Index(Key(m_Path, key), i))});
    }
    return true;
}

bool TemplateProperties::ReadPathString(std::string_view key, std::string& out) {
    return Read(key, out);
}

// The path may lead to a node that is not built yet, so only the request is stored. The `assign`
// made in Read holds a reference to the component's member, so the component must stay at its
// address until the references are resolved.
void TemplateProperties::DeferPath(std::string key, std::string path,
                                   std::function<void(Object&, std::string&)> assign) {
    m_Build.References.push_back(
        {&m_Node, std::move(path), m_Build.Where(Key(m_Path, key)), std::move(assign)});
}

bool TemplateProperties::FieldPath(std::string_view name, std::string& out) {
    // Marked even when the entry has no "fields" or it is not an object. The latter returns false
    // without an error here, because CheckAllRead reports it once instead of once for each field
    // asked for.
    m_Read.insert("fields");
    auto fields = m_Entry.find("fields");
    if (fields == m_Entry.end() || !fields->is_object())
        return false;
    auto it = fields->find(name);
    if (it == fields->end())
        return false;
    m_FieldsRead.insert(std::string(name));
    std::string where = Key(Key(m_Path, "fields"), name);
    if (!it->is_string()) {
        m_Build.Fail(where, "expected a node path or an asset reference");
        return false;
    }
    out = it->get<std::string>();
    // The "image:" prefix belongs to the Sprite overload of Field, so a handle bound to a picture
    // is an error and not a search for a node of that name.
    if (out.starts_with("image:")) {
        m_Build.Fail(where, "expected a node path, found a picture");
        return false;
    }
    return true;
}

void TemplateProperties::DeferField(std::string name, std::string path,
                                    std::function<void(Object&, std::string&)> assign) {
    std::string where = m_Build.Where(Key(Key(m_Path, "fields"), name));
    // The binding goes into two lists: Fields keeps the name with its node and path, References
    // fills the handle. The path must be copied here before the next line moves it away.
    m_Build.Fields.push_back({name, &m_Node, path});
    m_Build.References.push_back({&m_Node, std::move(path), std::move(where), std::move(assign)});
}

// Resolved at once, unlike a node field, since a picture does not depend on the rest of the tree.
void TemplateProperties::Field(std::string_view name, Sprite& out) {
    m_Read.insert("fields");
    auto fields = m_Entry.find("fields");
    if (fields == m_Entry.end() || !fields->is_object())
        return;
    auto it = fields->find(name);
    if (it == fields->end())
        return;
    m_FieldsRead.insert(std::string(name));
    std::string where = Key(Key(m_Path, "fields"), name);
    if (!it->is_string() || !it->get_ref<const std::string&>().starts_with("image:")) {
        m_Build.Fail(where, "expected \"image:PATH\"");
        return;
    }
    // Drops the six characters of "image:", so "image:UI/Back" loads "UI/Back".
    std::string path = it->get<std::string>().substr(6);
    Sprite sprite = m_Build.Store.LoadSprite(path);
    if (!sprite.IsValid()) {
        m_Build.Fail(where, "no picture \"" + path + "\"");
        return;
    }
    out = sprite;
}

// Stops at the first unknown key. A component that never asks for a field leaves "fields" itself
// unmarked, so an entry with bindings for it fails in this first loop.
void TemplateProperties::CheckAllRead() {
    for (auto it = m_Entry.begin(); it != m_Entry.end(); ++it)
        if (!m_Read.contains(it.key())) {
            m_Build.Fail(Key(m_Path, it.key()), "unknown property");
            return;
        }
    auto fields = m_Entry.find("fields");
    if (fields == m_Entry.end())
        return;
    if (!fields->is_object()) {
        m_Build.Fail(Key(m_Path, "fields"), "expected an object of field bindings");
        return;
    }
    // With "Logo" and "Logo2" bound but only "Logo" asked for, "Logo2" is the one reported.
    for (auto it = fields->begin(); it != fields->end(); ++it)
        if (!m_FieldsRead.contains(it.key())) {
            m_Build.Fail(Key(Key(m_Path, "fields"), it.key()), "unknown field");
            return;
        }
}

} // namespace engine

// What a component's Configure sees of its entry in a template: typed reads of its properties,
// references to other nodes by path (resolved once the whole tree is built), asset references,
// tap handlers by name and the "fields" bindings of a screen. Every read that fails records an
// error naming the template file and the JSON path; the loader reports the first one and
// builds nothing. Keys that Configure never reads are reported as unknown.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/templates/ComponentRegistry.h"

#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct TemplateBuild;
}

class TemplateProperties {
public:
    TemplateProperties(detail::TemplateBuild& build, const nlohmann::json& entry, std::string jsonPath,
                       Object& node);

    // Each Read leaves `out` unchanged when the key is absent and returns whether it was present
    // and valid.
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vec2& out);
    bool Read(std::string_view key, Vec3& out);
    // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels 0..1.
    bool Read(std::string_view key, Color& out);
    bool Read(std::string_view key, std::vector<float>& out);
    bool Read(std::string_view key, std::vector<std::string>& out);
    // A picture by resource path; a picture the store does not have is an error.
    bool Read(std::string_view key, Sprite& out);
    // A tap handler by name; checked (up the tree) once the tree is built.
    bool Read(std::string_view key, HandlerRef& out);
    bool Read(std::string_view key, std::vector<HandlerRef>& out);
    // One of the named values of an enumeration.
    template <class E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string name;
        if (!Read(key, name))
            return false;
        for (const auto& [n, value] : names)
            if (n == name) {
                out = value;
                return true;
            }
        Fail(key, "unknown value \"" + name + "\"");
        return false;
    }
    // A node by its path of names from this component's node ("Viewport/Content", "" for the
    // node itself, "../Sibling" for a sibling's subtree); for a component type, that node's
    // component of the type.
    template <class T> bool Read(std::string_view key, Handle<T>& out) {
        std::string path;
        if (!ReadPathString(key, path))
            return false;
        DeferPath(std::string(key), path,
                  [&out](Object& target, std::string& error) { Assign(out, target, error); });
        return true;
    }

    // Screen fields ("fields": {"Name": "Path/To/Node" | "image:Picture/Path"}). A field the
    // template binds but the component never asks for is reported as unknown.
    template <class T> void Field(std::string_view name, Handle<T>& out) {
        std::string path;
        if (!FieldPath(name, path))
            return;
        DeferField(std::string(name), path,
                   [&out](Object& target, std::string& error) { Assign(out, target, error); });
    }
    void Field(std::string_view name, Sprite& out);

    bool Has(std::string_view key) const;
    // Records a fault found by the component's own checks.
    void Fail(std::string_view key, std::string_view message);
    // The raw JSON of a property (marked as read), or null.
    const nlohmann::json* Raw(std::string_view key);
    const std::string& JsonPath() const { return m_Path; }
    Object& Node() const { return m_Node; }

    // Called by the loader once Configure has returned.
    void CheckAllRead();

private:
    template <class T> static void Assign(Handle<T>& out, Object& target, std::string& error) {
        if constexpr (std::is_same_v<T, Object>) {
            out = &target;
        } else if (T* component = target.GetComponent<T>()) {
            out = component;
        } else {
            error = "the node \"" + target.Name() + "\" has no component of the wanted type";
        }
    }
    const nlohmann::json* Find(std::string_view key);
    bool ReadPathString(std::string_view key, std::string& out);
    bool FieldPath(std::string_view name, std::string& out);
    void DeferPath(std::string key, std::string path, std::function<void(Object&, std::string&)> assign);
    void DeferField(std::string name, std::string path, std::function<void(Object&, std::string&)> assign);

    detail::TemplateBuild& m_Build;
    const nlohmann::json& m_Entry;
    std::string m_Path;
    Object& m_Node;
    std::set<std::string, std::less<>> m_Read;
    std::set<std::string, std::less<>> m_FieldsRead;
};

// The fields a component binds from its template entry's "fields", declared once as a table
// of names and members; Bind asks the properties for each one:
//
//   const engine::FieldTable<UIMain> kUIMainFields = {
//       {"Logo", &UIMain::Logo},
//       {"LogoSpriteEN", &UIMain::LogoSpriteEN},
//   };
//   void UIMain::Configure(engine::TemplateProperties& properties) {
//       UIControllerBasic::Configure(properties);
//       kUIMainFields.Bind(properties, *this);
//   }
//
// The lint reads these tables (tools/check/fields.py) and checks each name against the
// templates that use the component, so a binding the template lacks is found before a run.
// Whether every template of the component binds the field, or only some (a variant's part).
enum class FieldUse { Required, Optional };

template <class T> class FieldTable {
public:
    struct Entry {
        // A member of T (or of one of its bases) that TemplateProperties::Field can fill: a
        // handle or a picture.
        template <class C, class M>
        Entry(std::string_view name, M C::*member, FieldUse use = FieldUse::Required)
            : Name(name), Use(use), Bind([name, member](TemplateProperties& properties, T& self) {
                  properties.Field(name, static_cast<C&>(self).*member);
              }) {
            static_assert(std::is_base_of_v<C, T>);
        }
        std::string_view Name;
        FieldUse Use;
        std::function<void(TemplateProperties&, T&)> Bind;
    };

    FieldTable(std::initializer_list<Entry> entries) : m_Entries(entries) {}
    void Bind(TemplateProperties& properties, T& component) const {
        for (const Entry& entry : m_Entries)
            entry.Bind(properties, component);
    }
    const std::vector<Entry>& Entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};

} // namespace engine

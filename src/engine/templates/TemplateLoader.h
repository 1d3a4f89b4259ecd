// Templates: JSON trees of nodes (name, active, rect, components with properties, children,
// includes of other templates) in the resource store, instantiated under a parent. The format:
//
//   { "name": "Main",
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//     "components": [ { "type": "Image", "image": "UI/Back", "color": "#ffffffcc" },
//                     { "type": "UIMain", "fields": { "Newsfeed": "Dock/NewsfeedButton" } } ],
//     "children": [ { "include": "Parts/Reddot", "name": "Reddot", "active": false } ] }
//
// rect keys: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, offsetMax,
// localScale, rotation. Without sizeDelta or offsets a stretched axis (anchorMin != anchorMax)
// fills its anchor box (size delta 0); otherwise a node is 100x100 as in code. An include node builds the
// included template and then applies its own name, active flag, rect keys, components and children on top.
//
// A fault (unknown key, component type, field or handler, a path that finds no node, a bad
// value, a missing include or picture, an include cycle, malformed JSON) makes the whole
// instantiation fail with one message "FILE: JSON-PATH: what"; nothing is attached then.
#pragma once

#include "engine/core/Result.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class ResourceStore;

class TemplateLoader {
public:
    // Reads templates and their pictures from `store` and builds the component types that
    // `registry` knows; both must outlive the loader.
    TemplateLoader(ResourceStore& store, ComponentRegistry& registry);
    ~TemplateLoader();

    // The template at this resource path (".json" added), instantiated as the last child of
    // parent; its life cycle starts if the parent is live. The result holds the new root.
    Result<Object*> Instantiate(std::string_view path, Object& parent);
    // The same from JSON text; `fileName` names it in errors.
    Result<Object*> InstantiateText(std::string_view text, std::string_view fileName, Object& parent);
    // A detached tree (nothing runs until it is attached).
    Result<std::unique_ptr<Object>> Build(std::string_view path);

    // The node bound to `field` in the live instance of the template whose name (the last part
    // of its path) is `templateName`, e.g. ("Main", "NewsfeedButton"); null if there is none.
    Object* FindField(std::string_view templateName, std::string_view field) const;
    // Forgets parsed and built templates (after the assets changed); live instances stay.
    void ClearCache();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine

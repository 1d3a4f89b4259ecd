/*
 * Builds object trees from JSON templates and puts them under a parent. A template requested by
 * path is parsed and built once into a detached prototype, and each request gets a clone; a
 * template given as text is built afresh and attached itself. Building has two phases that share
 * one TemplateBuild: BuildNode creates the nodes and configures their components, then Finish
 * resolves the references and handler names gathered on the way, as these may concern nodes
 * created later. The first fault stays in the build state and leaves the caller with an error and
 * no tree. Attached trees are recorded with handles to their named fields, which FindField
 * searches.
 */
#include "engine/templates/TemplateLoader.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuild.h"
#include "engine/templates/TemplateProperties.h"

#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

// The build state's JSON path and number helpers.
using namespace detail;
using nlohmann::json;

namespace {

// Follows a path of names from a node: "A/B" (children by name), "" (the node), ".." (parent).
Object* FollowPath(Object& from, std::string_view path) {
    Object* current = &from;
    size_t start = 0;
    // "A/B" (length 3) takes "A" at start 0, then "B" at start 2, and ends with start 4. An empty
    // path skips the loop and yields the starting node. A step that finds nothing makes current
    // null, which ends the walk with null.
    while (current && start <= path.size() && !path.empty()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            current = current->Parent();
        } else if (!part.empty() && part != ".") {
            // Among siblings of the same name the first one wins.
            Object* next = nullptr;
            for (size_t i = 0; i < current->ChildCount(); ++i)
                if (current->Child(i)->Name() == part) {
                    next = current->Child(i);
                    break;
                }
            current = next;
        }
        start = end + 1;
    }
    return current;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The loader

struct TemplateLoader::Impl {
    // Both are kept as references, so the store and the registry must outlive the loader.
    Impl(ResourceStore& store, ComponentRegistry& registry) : Store(store), Registry(registry) {}
    ResourceStore& Store;
    ComponentRegistry& Registry;

    // One attached tree. Handles let the loader notice that the root or a field's node has been
    // destroyed without owning either.
    struct Instance {
        Handle<Object> Root;
        std::string Name;
        std::map<std::string, Handle<Object>, std::less<>> Fields;
    };
    // A template is built once into a detached prototype tree (its components configured, its
    // pictures loaded, its references resolved); instances are clones of it.
    struct Prototype {
        std::unique_ptr<Object> Root;
        // Handlers that nothing inside the prototype offers. Instantiate looks for them from the
        // parent of each new instance.
        std::vector<detail::TemplateBuild::HandlerCheck> Unresolved;
        // Field name -> child indices from the root to the bound node.
        std::vector<std::pair<std::string, std::vector<size_t>>> Fields;
    };
    // Both caches are keyed by the template path without ".json". Parsed documents are shared by
    // templates requested directly and templates pulled in by an include.
    std::map<std::string, std::shared_ptr<json>, std::less<>> Parsed;
    std::map<std::string, std::unique_ptr<Prototype>, std::less<>> Prototypes;
    // In order of creation, which FindField relies on to prefer the newest.
    std::vector<Instance> Instances;

    // Climbs from the target to the root noting sibling indices, then reverses them. For the
    // second child of the root's first child it collects 1, 0 and returns {0, 1}; for the root
    // itself the path is empty. Unlike a node pointer, such a path can be followed in a clone.
    static std::vector<size_t> IndexPath(const Object& root, const Object& target) {
        std::vector<size_t> path;
        for (const Object* o = &target; o != &root && o->Parent(); o = o->Parent())
            path.push_back(size_t(o->SiblingIndex()));
        return {path.rbegin(), path.rend()};
    }
    static Object* FollowIndices(Object& root, const std::vector<size_t>& path) {
        Object* o = &root;
        for (size_t index : path)
            if (!(o = o->Child(index)))
                return nullptr;
        return o;
    }

    // The returned pointer belongs to the cache and holds until ClearCache. A failed build is not
    // cached, so the next request tries again, though from the parsed document if that had loaded.
    Prototype* GetPrototype(std::string_view path, std::string& error) {
        if (auto it = Prototypes.find(path); it != Prototypes.end())
            return it->second.get();
        auto document = Load(path, error);
        if (!document)
            return nullptr;
        auto prototype = std::make_unique<Prototype>();
        detail::TemplateBuild build{Store};
        // No parent is passed because the prototype serves instances under different parents;
        // handlers not found in the tree go to Unresolved instead of failing the build.
        prototype->Root = BuildDocument(*document, std::string(path) + ".json", nullptr, error, build,
                                        &prototype->Unresolved);
        if (!prototype->Root)
            return nullptr;
        // The build records fields as a node and a name path, which lead into the prototype. They
        // are turned into index paths here so that they can be applied to each clone; a field
        // whose path finds no node is left out.
        for (const auto& field : build.Fields)
            if (Object* target = FollowPath(*field.Node, field.Path))
                prototype->Fields.emplace_back(field.Name, IndexPath(*prototype->Root, *target));
        return Prototypes.emplace(std::string(path), std::move(prototype)).first->second.get();
    }

    // Only a successful parse is cached. A missing or malformed file is read again on the next
    // request.
    std::shared_ptr<json> Load(std::string_view path, std::string& error) {
        if (auto it = Parsed.find(path); it != Parsed.end())
            return it->second;
        auto text = Store.ReadText(path, "json");
        if (!text) {
            error = "no template \"" + std::string(path) + "\"";
            return nullptr;
        }
        auto parsed = Parse(*text, std::string(path) + ".json", error);
        if (parsed)
            Parsed.emplace(std::string(path), parsed);
        return parsed;
    }

    static std::shared_ptr<json> Parse(std::string_view text, const std::string& fileName,
                                       std::string& error) {
        // With exceptions turned off, malformed text gives a discarded value instead of throwing.
        auto document = std::make_shared<json>(json::parse(text, nullptr, false));
        if (document->is_discarded()) {
            // Find where it breaks for the message.
            try {
                // The second parse runs only for malformed text, to get the exception whose
                // message tells where the text breaks.
                json strict = json::parse(text);
                (void)strict;
            } catch (const json::exception& e) {
                error = fileName + ": $: malformed JSON (" + e.what() + ")";
                return nullptr;
            }
            error = fileName + ": $: malformed JSON";
            return nullptr;
        }
        return document;
    }

    static void ApplyRect(detail::TemplateBuild& build, const json& rect, const std::string& path,
                          RectTransform& t) {
        if (!rect.is_object()) {
            build.Fail(path, "expected an object");
            return;
        }
        // The order matters: the anchors must be set before the stretch defaults compare them, and
        // the pivot before the offsets are converted.
        static const char* const kOrder[] = {"anchorMin", "anchorMax",        "pivot",
                                             "sizeDelta", "anchoredPosition", "offsetMin",
                                             "offsetMax", "localScale",       "rotation"};
        // Unknown names are refused before anything is applied, so a misspelt property is reported
        // and not silently ignored.
        for (auto it = rect.begin(); it != rect.end(); ++it)
            if (std::find_if(std::begin(kOrder), std::end(kOrder),
                             [&](const char* k) { return it.key() == k; }) == std::end(kOrder)) {
                build.Fail(Key(path, it.key()), "unknown rect property");
                return;
            }
        // A stretched axis fills its anchor box unless the template says otherwise.
        auto stretchDefaults = [&] {
            // Any one of the three keys turns the defaults off for both axes. Without them,
            // anchorMin [0, 0] and anchorMax [1, 0] set the width delta to 0, since X is
            // stretched, and leave the height delta as it was.
            if (rect.contains("sizeDelta") || rect.contains("offsetMin") || rect.contains("offsetMax"))
                return;
            if (t.AnchorMin.X != t.AnchorMax.X)
                t.SizeDelta.X = 0;
            if (t.AnchorMin.Y != t.AnchorMax.Y)
                t.SizeDelta.Y = 0;
        };
        // Applied in a fixed order so offsets (which depend on the pivot) come last.
        for (const char* name : kOrder) {
            // Runs when sizeDelta's turn comes, even if the template doesn't name it: the anchors
            // are final by then and the offsets have yet to be applied.
            if (std::string_view(name) == "sizeDelta")
                stretchDefaults();
            auto it = rect.find(name);
            if (it == rect.end())
                continue;
            std::string where = Key(path, name);
            std::string_view key = name;
            if (key == "rotation") {
                if (!ReadNumber(*it, t.Rotation))
                    build.Fail(where, "expected a number");
                continue;
            }
            // The third number starts at 1 for a scale given without z, so localScale [2, 3]
            // becomes 2, 3, 1. The other properties take exactly two numbers.
            float v[3] = {0, 0, 1};
            bool scale = key == "localScale";
            if (!ReadVec(*it, v, 2, scale ? 3 : 2)) {
                build.Fail(where, scale ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
                // Carrying on is harmless to the message, because Fail keeps only the first fault;
                // BuildNode then drops the node.
                continue;
            }
            Vec2 value{v[0], v[1]};
            if (key == "anchorMin")
                t.AnchorMin = value;
            else if (key == "anchorMax")
                t.AnchorMax = value;
            else if (key == "pivot")
                t.Pivot = value;
            else if (key == "sizeDelta")
                t.SizeDelta = value;
            else if (key == "anchoredPosition")
                t.AnchoredPosition = value;
            else if (key == "offsetMin")
                t.SetOffsetMin(value);
            else if (key == "offsetMax")
                t.SetOffsetMax(value);
            else if (scale)
                t.LocalScale = {v[0], v[1], it->size() == 3 ? v[2] : 1.f};
        }
    }

    void AddComponents(detail::TemplateBuild& build, const json& list, const std::string& path,
                       Object& node) {
        if (!list.is_array()) {
            build.Fail(path, "expected a list of components");
            return;
        }
        // Stops at the first fault, whether it was found here or recorded by a component's
        // Configure.
        for (size_t i = 0; i < list.size() && !build.Failed(); ++i) {
            const json& entry = list[i];
            std::string where = Index(path, i);
            if (!entry.is_object()) {
                build.Fail(where, "expected a component object");
                return;
            }
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                build.Fail(where, "a component needs a \"type\"");
                return;
            }
            const ComponentType* componentType = Registry.Find(type->get<std::string>());
            if (!componentType) {
                build.Fail(Key(where, "type"), "unknown component type \"" + type->get<std::string>() + "\"");
                return;
            }
            // The node owns the component from here on, so a failed Configure needs no clean-up:
            // the component goes when the node is dropped.
            Component& component = node.AttachComponent(componentType->Create());
            TemplateProperties properties(build, entry, where, node);
            component.Configure(properties);
            // Once a fault is recorded a further check could add nothing to the message.
            if (!build.Failed())
                properties.CheckAllRead();
        }
    }

    // Builds one node and, recursively, everything below it. A null result means that the fault is
    // already in the build state, so callers just pass it up and the partly built nodes are freed
    // on the way. The path is the JSON path used in messages, such as "$.children[2].rect".
    std::unique_ptr<Object> BuildNode(detail::TemplateBuild& build, const json& node, const std::string& path,
                                      int depth) {
        // The document's root has depth 0, so depth 64 still builds and 65 fails. Includes count
        // as levels too, which bounds the recursion across files.
        if (depth > 64) {
            build.Fail(path, "the tree is too deep");
            return nullptr;
        }
        if (!node.is_object()) {
            build.Fail(path, "expected a node object");
            return nullptr;
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            if (key != "name" && key != "active" && key != "rect" && key != "components" &&
                key != "children" && key != "include") {
                build.Fail(Key(path, key), "unknown node property");
                return nullptr;
            }
        }
        std::unique_ptr<Object> object;
        // An include supplies this node itself, not a child of it. The keys below then apply on
        // top: name, active and rect values replace those of the included root, while components
        // and children are added to the ones it has.
        if (auto include = node.find("include"); include != node.end()) {
            if (!include->is_string()) {
                build.Fail(Key(path, "include"), "expected a template path");
                return nullptr;
            }
            object = BuildInclude(build, include->get<std::string>(), Key(path, "include"), depth);
            if (!object)
                return nullptr;
        } else {
            object = Object::CreateDetached("Object");
        }
        if (auto name = node.find("name"); name != node.end()) {
            if (!name->is_string()) {
                build.Fail(Key(path, "name"), "expected a string");
                return nullptr;
            }
            object->SetName(name->get<std::string>());
        }
        if (auto active = node.find("active"); active != node.end()) {
            if (!active->is_boolean()) {
                build.Fail(Key(path, "active"), "expected true or false");
                return nullptr;
            }
            object->SetActive(active->get<bool>());
        }
        if (auto rect = node.find("rect"); rect != node.end())
            ApplyRect(build, *rect, Key(path, "rect"), object->Transform());
        // ApplyRect returns nothing, so its faults are picked up here, before any component is
        // configured.
        if (build.Failed())
            return nullptr;
        if (auto components = node.find("components"); components != node.end())
            AddComponents(build, *components, Key(path, "components"), *object);
        if (build.Failed())
            return nullptr;
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                build.Fail(Key(path, "children"), "expected a list of nodes");
                return nullptr;
            }
            for (size_t i = 0; i < children->size(); ++i) {
                auto child = BuildNode(build, (*children)[i], Index(Key(path, "children"), i), depth + 1);
                if (!child)
                    return nullptr;
                // Ownership moves to the parent node, and children are adopted in the order the
                // template lists them.
                object->AdoptChild(std::move(child));
            }
        }
        return object;
    }

    // Builds another template in place, inside the same build state, so its references, handlers
    // and fields are resolved together with those of the including file.
    std::unique_ptr<Object> BuildInclude(detail::TemplateBuild& build, const std::string& templatePath,
                                         const std::string& where, int depth) {
        std::string file = templatePath + ".json";
        // Files holds the chain of files now being built. If A includes B and B includes A, the
        // chain is A.json, B.json when A.json is asked for again, which is refused. Including one
        // template twice side by side is fine, since its entry is removed after each use.
        if (std::find(build.Files.begin(), build.Files.end(), file) != build.Files.end()) {
            build.Fail(where, "include cycle through \"" + templatePath + "\"");
            return nullptr;
        }
        std::string error;
        auto document = Load(templatePath, error);
        if (!document) {
            build.Fail(where, error);
            return nullptr;
        }
        // While the file is on the stack, faults are reported under its name, with JSON paths
        // starting again at "$".
        build.Files.push_back(file);
        auto object = BuildNode(build, *document, "$", depth + 1);
        // Removed on failure as well; the message already contains the file name by then.
        build.Files.pop_back();
        return object;
    }

    // Resolves references and checks handlers; on success the tree is ready to attach.
    bool Finish(detail::TemplateBuild& build, Object& root, Object* parent,
                std::vector<detail::TemplateBuild::HandlerCheck>* unresolved = nullptr) {
        for (const auto& reference : build.References) {
            Object* target = FollowPath(*reference.Node, reference.Path);
            // A reference has to end inside the tree being built; the root itself counts.
            if (!target || (!root.IsAncestorOf(*target) && target != &root)) {
                // Where already includes the file the reference came from. Going through Fail
                // would put the outermost file's name in front of it.
                build.Error = reference.Where + ": no node at \"" + reference.Path + "\"";
                return false;
            }
            // Assign reports a target it can't accept through this string; left empty, it means
            // success.
            std::string error;
            reference.Assign(*target, error);
            if (!error.empty()) {
                build.Error = reference.Where + ": " + error;
                return false;
            }
        }
        for (const auto& handler : build.Handlers) {
            // The tree is not attached yet, so a search from the node ends at the tree's root. The
            // parent's side is therefore searched separately when there is a parent.
            bool found = bool(FindHandler(*handler.Node, handler.Name)) ||
                         (parent && bool(FindHandler(*parent, handler.Name)));
            if (!found && unresolved) {
                // A prototype has no parent yet: checked against each instance's parent.
                unresolved->push_back(handler);
                continue;
            }
            if (!found) {
                build.Error =
                    handler.Where + ": no component up the tree offers the handler \"" + handler.Name + "\"";
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<Object>
    BuildDocument(const json& document, const std::string& fileName, Object* parent, std::string& error,
                  detail::TemplateBuild& build,
                  std::vector<detail::TemplateBuild::HandlerCheck>* unresolved = nullptr) {
        // Stays on the stack through Finish. It also lets BuildInclude recognise an include that
        // leads back to this document.
        build.Files.push_back(fileName);
        auto root = BuildNode(build, document, "$", 0);
        // Finish's result is not needed here, as a failure also sets build.Error, which the next
        // check covers for both phases.
        if (root && !build.Failed())
            Finish(build, *root, parent, unresolved);
        if (build.Failed()) {
            error = build.Error;
            return nullptr;
        }
        return root;
    }

    // Used for a tree built straight from text. The build must be the one that produced this tree,
    // because its field records point at the tree's nodes.
    Result<Object*> Attach(std::unique_ptr<Object> root, detail::TemplateBuild& build, std::string name,
                           Object& parent) {
        Object& attached = parent.AdoptChild(std::move(root));
        // Records of destroyed trees are dropped whenever a new one is added, so the list doesn't
        // grow with them.
        std::erase_if(Instances, [](const Instance& i) { return !i.Root; });
        Instance instance{Handle<Object>(&attached), std::move(name), {}};
        // These are the very nodes that were built, not clones, so the name paths can be followed
        // directly. If a field name occurs twice, emplace keeps the first.
        for (const auto& field : build.Fields)
            if (Object* target = FollowPath(*field.Node, field.Path))
                instance.Fields.emplace(field.Name, Handle<Object>(target));
        Instances.push_back(std::move(instance));
        return &attached;
    }
};

TemplateLoader::TemplateLoader(ResourceStore& store, ComponentRegistry& registry)
    : m_Impl(std::make_unique<Impl>(store, registry)) {}
TemplateLoader::~TemplateLoader() = default;

namespace {
// "screens/Main" gives "Main"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
} // namespace

Result<Object*> TemplateLoader::Instantiate(std::string_view path, Object& parent) {
    std::string error;
    Impl::Prototype* prototype = m_Impl->GetPrototype(path, error);
    if (!prototype) {
        LogError("Template: " + error);
        return Fail(error);
    }
    // Checked before cloning, so a missing handler leaves the parent unchanged. The search starts
    // at the parent because the prototype's own nodes were already searched when it was built.
    for (const auto& handler : prototype->Unresolved)
        if (!FindHandler(parent, handler.Name)) {
            error = handler.Where + ": no component up the tree offers the handler \"" + handler.Name + "\"";
            LogError("Template: " + error);
            return Fail(error);
        }
    // The parent takes ownership of the clone; the prototype stays in the cache for the next
    // request.
    Object& attached = parent.AdoptChild(prototype->Root->Clone(m_Impl->Registry));
    std::erase_if(m_Impl->Instances, [](const Impl::Instance& i) { return !i.Root; });
    Impl::Instance instance{Handle<Object>(&attached), LastPart(path), {}};
    // The index paths taken in the prototype lead to the matching nodes of this clone.
    for (const auto& [name, indices] : prototype->Fields)
        if (Object* target = Impl::FollowIndices(attached, indices))
            instance.Fields.emplace(name, Handle<Object>(target));
    // The tree is recorded under the last part of its path, the name FindField expects.
    m_Impl->Instances.push_back(std::move(instance));
    return &attached;
}

// Neither the document nor the tree is cached, so each call parses and builds again. Only the
// templates it includes go through the document cache.
Result<Object*> TemplateLoader::InstantiateText(std::string_view text, std::string_view fileName,
                                                Object& parent) {
    std::string error;
    auto document = Impl::Parse(text, std::string(fileName), error);
    if (!document) {
        LogError("Template: " + error);
        return Fail(error);
    }
    detail::TemplateBuild build{m_Impl->Store};
    // The parent is known here, so with no list for unresolved handlers a missing one fails the
    // build at once.
    auto root = m_Impl->BuildDocument(*document, std::string(fileName), &parent, error, build);
    if (!root) {
        LogError("Template: " + error);
        return Fail(error);
    }
    std::string name = LastPart(fileName);
    // Removes the five characters of ".json", so "screens/Main.json" is recorded as "Main", just
    // as a template loaded by path would be.
    if (name.ends_with(".json"))
        name.resize(name.size() - 5);
    return m_Impl->Attach(std::move(root), build, name, parent);
}

// The clone belongs to the caller and has no parent. It isn't recorded as an instance, so
// FindField doesn't search it, and an error is returned without being logged.
Result<std::unique_ptr<Object>> TemplateLoader::Build(std::string_view path) {
    std::string error;
    if (Impl::Prototype* prototype = m_Impl->GetPrototype(path, error))
        return prototype->Root->Clone(m_Impl->Registry);
    return Fail(error);
}

// The name is the last part of the template path, so templates in different folders that share it
// are searched as one group.
Object* TemplateLoader::FindField(std::string_view templateName, std::string_view field) const {
    // Goes backwards so that the newest live instance with the field answers first. Trees already
    // destroyed or being destroyed are passed over.
    for (auto it = m_Impl->Instances.rbegin(); it != m_Impl->Instances.rend(); ++it) {
        if (it->Name != templateName || !it->Root || it->Root->IsDestroying())
            continue;
        // An instance without the field doesn't end the search; an older one may still have it.
        // Once the field is found the search ends, even if its node has since been destroyed and
        // the result is null.
        auto found = it->Fields.find(field);
        if (found != it->Fields.end())
            return found->second.Get();
    }
    return nullptr;
}

void TemplateLoader::ClearCache() {
    // Instances are clones, independent of the prototypes they came from.
    m_Impl->Prototypes.clear();
    // The documents must go too, or the next request would rebuild the prototype from the old JSON
    // instead of reading the text again.
    m_Impl->Parsed.clear();
}

} // namespace engine

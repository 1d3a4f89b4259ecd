// The widget tree: an object has a name, an active flag, ordered children it owns, the
// components it owns and a rect transform. Objects live in a Scene (which runs their
// components' life cycle, ticks, tasks and end-of-frame destruction) or in a detached tree
// (a template prototype, or a tree being built) where no component callback runs.
//
// Component life: Awake when the object first becomes active in a scene; OnEnable/OnDisable
// whenever it becomes (in)active-and-enabled; Start before its first frame tick; Update each
// frame while active and enabled; OnDestroy when destroyed (at the end of the frame in which
// Destroy() was called). Parents own children (unique_ptr); back-pointers are plain.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/RectTransform.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ComponentRegistry;
class Scene;

// Whether SetParent keeps the object where it is on screen or keeps its local layout values.
enum class KeepWorldPosition { No, Yes };

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A tree that belongs to no scene (template prototypes, trees being built).
    static std::unique_ptr<Object> CreateDetached(std::string name);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Active flag of the object itself, and whether it and all its ancestors are active.
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    RectTransform& Transform() { return m_Transform; }
    const RectTransform& Transform() const { return m_Transform; }

    Scene* GetScene() const { return m_Scene; }
    Object* Parent() const { return m_Parent; }
    Handle<Object> GetHandle() { return Handle<Object>(this); }

    // Children, in drawing order (later children are drawn above earlier ones).
    size_t ChildCount() const { return m_Children.size(); }
    Object* Child(size_t index) const {
        return index < m_Children.size() ? m_Children[index].get() : nullptr;
    }
    Object* FirstChild() const { return Child(0); }
    Object* LastChild() const { return m_Children.empty() ? nullptr : m_Children.back().get(); }
    // Creates a child at the end of the child list (its life cycle starts if it is live).
    Object& AddChild(std::string name);
    // Moves this object under another one (at the end of its children).
    void SetParent(Object* parent, KeepWorldPosition keep = KeepWorldPosition::No);
    // Takes ownership of a detached tree and attaches it at the end of the children.
    Object& AdoptChild(std::unique_ptr<Object> child);

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A descendant by a path of names ("Dock/NewsfeedButton"); "" is this object.
    Object* Find(std::string_view path) const;
    // The names from the root down to this object, joined by '/' (the root's name excluded).
    std::string Path() const;
    bool IsAncestorOf(const Object& other) const;

    // Components.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
        return found;
    }
    // Searches this object and its descendants in tree order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy && m_Scene)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    // Searches this object and its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->m_Parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    size_t ComponentCount() const { return m_Components.size(); }
    Component* ComponentAt(size_t index) const { return m_Components[index].get(); }
    // The union of the capabilities of this object's components.
    uint32_t Capabilities() const { return m_Capabilities; }

    // Releases this object (and its subtree): it stays usable until the end of the frame, then
    // its components get OnDisable/OnDestroy and it is freed. A detached object goes at once.
    void Destroy();
    bool IsDestroying() const { return m_Destroying; }

    // A deep copy of this tree (objects, rect transforms, components), not yet attached.
    // Handles inside the copied components that point into the tree point into the copy.
    // The components are copied by their types in `registry`; without one, in the current
    // engine context's.
    std::unique_ptr<Object> Clone(const ComponentRegistry& registry) const;
    std::unique_ptr<Object> Clone() const;

private:
    friend class Scene;
    friend class Component;
    friend std::weak_ptr<Object*> detail::LifeOf(Object&);
    friend Component* detail::FindComponentSlot(Object&, uint32_t);

    static std::unique_ptr<Object> CloneStructure(const Object& original, detail::CloneRemap& remap,
                                                  std::vector<std::pair<const Object*, Object*>>& order);
    std::unique_ptr<Object> DetachFromParent();
    void AttachTo(Object& parent, std::unique_ptr<Object> self, size_t index);
    void SetSceneRecursive(Scene* scene);
    // Recomputes the cached hierarchy flag and runs enable/disable callbacks where it changed.
    void RefreshActive();
    bool IsLive() const { return m_Scene && m_ActiveInHierarchy; }
    void BecomeLive();
    void LeaveLive();
    // End-of-frame destruction: disable and destroy every component of the subtree.
    void TearDown();
    void RemoveComponentNow(Component& component);
    void RecomputeCapabilities();

    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroying = false;
    // Whether the components have been told the object is active in a scene.
    bool m_Live = false;
    uint32_t m_Capabilities = 0;
    uint32_t m_NextSlot = 1;
    Object* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    RectTransform m_Transform;
    std::vector<std::unique_ptr<Object>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::shared_ptr<Object*> m_Life;
};

// Clones a tree under a parent (end of its children) and returns the clone.
Object& Instantiate(const Object& original, Object& parent);

} // namespace engine

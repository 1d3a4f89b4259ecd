/*
 * Keeps the widget tree consistent while objects are activated, moved, cloned and destroyed.
 * Activation and attachment both end in RefreshActive, which recomputes the cached flags from the
 * parent down and runs component callbacks where the live state flips. Destroying an object in a
 * scene takes two steps: Destroy queues it, and the scene later calls TearDown and frees it. Clone
 * builds the whole detached tree first and fills in components second, so no callback runs until
 * the result is adopted into an active scene tree.
 */
#include "engine/scene/Object.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine {

namespace detail {
std::weak_ptr<Object*> LifeOf(Object& object) {
    return object.m_Life;
}
Component* FindComponentSlot(Object& object, uint32_t slot) {
    for (const auto& c : object.m_Components)
        if (c->m_Slot == slot)
            return c.get();
    return nullptr;
}
uint32_t SlotOf(const Component& component) {
    return component.m_Slot;
}
Object& OwnerOf(const Component& component) {
    assert(component.m_Object && "a handle to a component that belongs to no object");
    return *component.m_Object;
}
} // namespace detail

namespace {
// Runs the dynamic_casts once, at attach time. The scene's draw and raycast walks then test a bit
// and static_cast to Graphic on the strength of it, so a wrong bit here would make that cast
// invalid.
uint32_t DetectCapabilities(Component& c) {
    uint32_t caps = 0;
    if (dynamic_cast<Graphic*>(&c))
        caps |= CapGraphic;
    if (dynamic_cast<LayoutElement*>(&c))
        caps |= CapLayoutElement;
    if (dynamic_cast<LayoutController*>(&c))
        caps |= CapLayoutController;
    if (dynamic_cast<ClipRegion*>(&c))
        caps |= CapClip;
    if (dynamic_cast<PointerDownReceiver*>(&c))
        caps |= CapPointerDown;
    if (dynamic_cast<PointerUpReceiver*>(&c))
        caps |= CapPointerUp;
    if (dynamic_cast<PointerMoveReceiver*>(&c))
        caps |= CapPointerMove;
    if (dynamic_cast<PointerClickReceiver*>(&c))
        caps |= CapPointerClick;
    if (dynamic_cast<PointerEnterReceiver*>(&c))
        caps |= CapPointerEnter;
    if (dynamic_cast<PointerExitReceiver*>(&c))
        caps |= CapPointerExit;
    if (dynamic_cast<InitializeDragReceiver*>(&c))
        caps |= CapInitializeDrag;
    if (dynamic_cast<BeginDragReceiver*>(&c))
        caps |= CapBeginDrag;
    if (dynamic_cast<DragReceiver*>(&c))
        caps |= CapDrag;
    if (dynamic_cast<EndDragReceiver*>(&c))
        caps |= CapEndDrag;
    if (dynamic_cast<ScrollReceiver*>(&c))
        caps |= CapScroll;
    if (dynamic_cast<TextInputReceiver*>(&c))
        caps |= CapTextInput;
    return caps;
}
} // namespace

Object::Object(std::string name)
    : m_Name(std::move(name)), m_Transform(*this), m_Life(std::make_shared<Object*>(this)) {}

Object::~Object() {
    // Handles read as empty from here on, also for the children and components freed below.
    m_Life.reset();
    m_Children.clear();
    m_Components.clear();
}

std::unique_ptr<Object> Object::CreateDetached(std::string name) {
    return std::make_unique<Object>(std::move(name));
}

void Object::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    RefreshActive();
}

// The parent's cached flag must already be current, which is why the walk goes top-down. An
// inactive parent makes a child inactive even though the child's own flag stays true, so the child
// returns with its parent.
void Object::RefreshActive() {
    m_ActiveInHierarchy = m_ActiveSelf && (!m_Parent || m_Parent->m_ActiveInHierarchy);
    bool live = m_ActiveInHierarchy && m_Scene && !m_Destroying;
    if (live != m_Live) {
        // Stored before the callbacks run, so a callback that changes activity again compares
        // against the new state, and the loop in BecomeLive can stop on it.
        m_Live = live;
        if (live)
            BecomeLive();
        else
            LeaveLive();
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->RefreshActive();
}

void Object::BecomeLive() {
    // Callbacks may change the tree; indices and the live flag are re-read at every step.
    for (size_t i = 0; i < m_Components.size() && m_Live; ++i) {
        Component& c = *m_Components[i];
        if (c.m_Destroying)
            continue;
        // Awake runs once per component, however often the object is reactivated. The flag is set
        // first so that a nested activation from inside Awake does not call it again.
        if (!c.m_Awoken) {
            c.m_Awoken = true;
            c.Awake();
        }
        // Awake may have deactivated the object or enabled the component already, so both are
        // checked again here.
        if (m_Live && c.m_Enabled && !c.m_EnableCalled)
            c.RunEnable();
    }
}

// Only components whose enable callback ran are disabled, which keeps the two callbacks paired.
void Object::LeaveLive() {
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i]->m_EnableCalled)
            m_Components[i]->RunDisable();
}

void Object::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (auto& child : m_Children)
        child->SetSceneRecursive(scene);
}

Object& Object::AddChild(std::string name) {
    return AdoptChild(std::make_unique<Object>(std::move(name)));
}

Object& Object::AdoptChild(std::unique_ptr<Object> child) {
    assert(child && !child->m_Parent);
    Object& ref = *child;
    ref.AttachTo(*this, std::move(child), m_Children.size());
    return ref;
}

// Moving within one scene between active parents leaves the live state unchanged, so the
// components get no callbacks.
void Object::AttachTo(Object& parent, std::unique_ptr<Object> self, size_t index) {
    assert(self.get() == this);
    assert(this != &parent && !IsAncestorOf(parent) && "an object cannot become its own descendant");
    index = std::min(index, parent.m_Children.size());
    parent.m_Children.insert(parent.m_Children.begin() + std::ptrdiff_t(index), std::move(self));
    m_Parent = &parent;
    if (m_Scene != parent.m_Scene) {
        if (m_Live) {
            // Leaving a scene: the components are told before they lose it.
            m_Live = false;
            LeaveLive();
        }
        // Must precede RefreshActive, which counts an object as live only if it has a scene.
        SetSceneRecursive(parent.m_Scene);
    }
    RefreshActive();
}

// The scene pointer and live flag are left as they were, so a move can reattach silently. The
// caller must keep the result: dropping it frees this object.
std::unique_ptr<Object> Object::DetachFromParent() {
    assert(m_Parent);
    auto& siblings = m_Parent->m_Children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    assert(it != siblings.end());
    std::unique_ptr<Object> self = std::move(*it);
    siblings.erase(it);
    m_Parent = nullptr;
    return self;
}

void Object::SetParent(Object* parent, KeepWorldPosition keep) {
    assert(parent && "objects stay in a tree; destroy an object to remove it");
    if (parent == m_Parent)
        return;
    Vec2 world{};
    // Only the pivot's screen position is kept; size, scale and rotation follow the new parent.
    if (keep == KeepWorldPosition::Yes)
        world = m_Transform.WorldMatrix().Apply({0, 0});
    auto self = DetachFromParent();
    AttachTo(*parent, std::move(self), parent->m_Children.size());
    if (keep == KeepWorldPosition::Yes) {
        Vec2 now = m_Transform.WorldMatrix().Apply({0, 0});
        // The correction is a difference of positions, so only the scale and rotation of the
        // parent's matrix matter. If the pivot must shift by (200, 150) pixels under an unrotated
        // parent drawn at scale 2, the anchored position changes by (100, 75).
        Vec2 local = parent->Transform().WorldMatrix().Inverse().ApplyVector(world - now);
        m_Transform.AnchoredPosition += local;
    }
}

int Object::SiblingIndex() const {
    if (!m_Parent)
        return 0;
    const auto& siblings = m_Parent->m_Children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return int(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    int from = SiblingIndex();
    // The index is the final position, counted after removal. With A, B, C, D, moving A to 2 gives
    // B, C, A, D; -1 becomes 0 and 9 becomes 3.
    int to = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == to)
        return;
    auto self = std::move(siblings[size_t(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Object::SetAsLastSibling() {
    if (m_Parent)
        SetSiblingIndex(int(m_Parent->m_Children.size()) - 1);
}

// Matches one name per level and takes the first child that has it, without going back to try a
// later sibling of the same name. Inactive children are found too. Empty parts and "." stay on the
// same object, so "A//B" equals "A/B".
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    size_t start = 0;
    while (current && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        const Object* next = nullptr;
        if (part.empty() || part == ".")
            next = current;
        else
            for (const auto& child : current->m_Children)
                if (child->m_Name == part) {
                    next = child.get();
                    break;
                }
        current = next;
        start = end + 1;
    }
    return const_cast<Object*>(current);
}

std::string Object::Path() const {
    std::vector<const Object*> chain;
    for (const Object* o = this; o && o->m_Parent; o = o->m_Parent)
        chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += (*it)->m_Name;
    }
    return path;
}

bool Object::IsAncestorOf(const Object& other) const {
    for (const Object* o = other.m_Parent; o; o = o->m_Parent)
        if (o == this)
            return true;
    return false;
}

Component& Object::AttachComponent(std::unique_ptr<Component> component) {
    assert(component && !component->m_Object);
    Component& ref = *component;
    ref.m_Object = this;
    // Slot 0 means not yet numbered. A component that arrives with a slot keeps it, and the
    // counter moves past it: slot 7 makes the next one at least 8.
    if (ref.m_Slot == 0)
        ref.m_Slot = m_NextSlot++;
    else
        m_NextSlot = std::max(m_NextSlot, ref.m_Slot + 1);
    if (!ref.m_CapabilitiesKnown) {
        ref.m_Capabilities = DetectCapabilities(ref);
        ref.m_CapabilitiesKnown = true;
    }
    m_Capabilities |= ref.m_Capabilities;
    m_Components.push_back(std::move(component));
    // On an object that is not live, Awake waits for BecomeLive.
    if (m_Live) {
        ref.m_Awoken = true;
        ref.Awake();
        if (m_Live && ref.m_Enabled && !ref.m_EnableCalled && !ref.m_Destroying)
            ref.RunEnable();
    }
    return ref;
}

void Object::RemoveComponentNow(Component& component) {
    auto it = std::find_if(m_Components.begin(), m_Components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == m_Components.end())
        return;
    // Taken out of the list before it is freed, so its destructor, which runs on return, sees a
    // list and capability mask that no longer include it.
    auto owned = std::move(*it);
    m_Components.erase(it);
    RecomputeCapabilities();
}

// Rebuilt from scratch because a removed component's bits may also belong to another one.
void Object::RecomputeCapabilities() {
    m_Capabilities = 0;
    for (const auto& c : m_Components)
        m_Capabilities |= c->m_Capabilities;
}

void Object::Destroy() {
    if (m_Destroying)
        return;
    if (m_Scene) {
        // Marks only this object, not its descendants, and makes repeated calls harmless. The live
        // flag is not touched here, so the disable callbacks wait for TearDown.
        m_Destroying = true;
        m_Scene->QueueDestroy(*this);
        return;
    }
    if (m_Parent)
        DetachFromParent(); // the returned owner frees it here
}

// Disables this object's components first, then tears down the children, then destroys its own
// components, so a parent's OnDestroy runs after those of its descendants. Memory is freed by the
// caller.
void Object::TearDown() {
    if (m_Live) {
        m_Live = false;
        LeaveLive();
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->TearDown();
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component& c = *m_Components[i];
        if (m_Scene)
            m_Scene->Tasks().StopAll(&c);
        // Components that never awoke get no OnDestroy. Clearing the flag first prevents a second
        // call if teardown is repeated.
        if (c.m_Awoken) {
            c.m_Awoken = false;
            c.OnDestroy();
        }
    }
}

namespace {
// Maps each original object to its copy; an object outside the cloned tree yields null.
struct CloneTable final : detail::CloneRemap {
    std::unordered_map<const Object*, Object*> Map;
    Object* Find(const Object* original) const override {
        auto it = Map.find(original);
        return it == Map.end() ? nullptr : it->second;
    }
};

} // namespace

std::unique_ptr<Object> Object::CloneStructure(const Object& original, detail::CloneRemap& remap,
                                               std::vector<std::pair<const Object*, Object*>>& order) {
    // Valid because Clone, the one caller besides the recursion, passes a CloneTable.
    auto& table = static_cast<CloneTable&>(remap);
    auto copy = std::make_unique<Object>(original.m_Name);
    copy->m_ActiveSelf = original.m_ActiveSelf;
    table.Map[&original] = copy.get();
    order.emplace_back(&original, copy.get());
    // Detached copies are linked directly; the hierarchy flags are computed once at the end.
    copy->m_Children.reserve(original.m_Children.size());
    for (const auto& child : original.m_Children) {
        auto childCopy = CloneStructure(*child, remap, order);
        childCopy->m_Parent = copy.get();
        copy->m_Children.push_back(std::move(childCopy));
    }
    return copy;
}

std::unique_ptr<Object> Object::Clone() const {
    return Clone(EngineContext::Current().Components());
}

std::unique_ptr<Object> Object::Clone(const ComponentRegistry& registry) const {
    CloneTable table;
    table.Map.reserve(64);
    std::vector<std::pair<const Object*, Object*>> order;
    auto root = CloneStructure(*this, table, order);
    // The copies have no scene, so this only settles the hierarchy flags and runs no callbacks.
    root->RefreshActive();
    // Components are copied once every object exists, so handles to any object in the tree
    // can be re-pointed at its copy.
    const detail::CloneRemap* previous = detail::CloneRemap::Active();
    // The previous table is put back afterwards, so a clone made while another is copying
    // components does not lose the outer one.
    detail::CloneRemap::Active() = &table;
    for (const auto& [original, copy] : order) {
        copy->m_Transform = original->m_Transform;
        // The assignment above also copied the owner pointer; left so, the copy would measure
        // itself against the original's parent.
        copy->m_Transform.m_Owner = copy;
        for (const auto& component : original->m_Components) {
            if (component->m_Destroying)
                continue;
            const ComponentType* type = registry.TypeOf(*component);
            if (!type) {
                LogError("Cannot clone a component of an unregistered type on \"" + original->Name() + "\"");
                continue;
            }
            copy->AttachComponent(type->Copy(*component));
        }
        // Keeps slots of removed or skipped components from being reused: if the original gave out
        // 1 to 3 and lost 3, the copy still continues at 4.
        copy->m_NextSlot = std::max(copy->m_NextSlot, original->m_NextSlot);
    }
    detail::CloneRemap::Active() = previous;
    return root;
}

// The clone is complete before it is adopted, so Awake already sees all its objects and copied
// components.
Object& Instantiate(const Object& original, Object& parent) {
    return parent.AdoptChild(original.Clone());
}

} // namespace engine

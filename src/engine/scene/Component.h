// The component base: behaviour attached to an object. A component type overrides only the
// life-cycle hooks it needs; further abilities come from small interfaces it may also derive
// from, which the tree detects when the component is attached:
//   Graphic (render/Graphic.h)             draws quads, can be a raycast target
//   LayoutElement, LayoutController        reports preferred sizes / places children
//                  (scene/Layout.h)        in the layout pass
//   PointerDownReceiver ... DragReceiver   pointer, tap and drag events (input/PointerEvents.h)
//   ClipRegion (render/Graphic.h)          clips the drawing and raycasts of its subtree
// Tasks (StartTask) belong to the component and stop when it is destroyed.
//
// Components are cloned with their copy constructor (registered with the ComponentRegistry);
// Handle members copied this way follow the clone, Callback members start empty.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Object;
class RectTransform;
class Scene;
class TemplateProperties;

// Bits of Object::Capabilities(), one per interface above.
enum ComponentCapability : uint32_t {
    CapGraphic = 1u << 0,
    CapLayoutElement = 1u << 1,
    CapLayoutController = 1u << 2,
    CapClip = 1u << 3,
    CapPointerDown = 1u << 4,
    CapPointerUp = 1u << 5,
    CapPointerClick = 1u << 6,
    CapPointerEnter = 1u << 7,
    CapPointerExit = 1u << 8,
    CapBeginDrag = 1u << 9,
    CapDrag = 1u << 10,
    CapEndDrag = 1u << 11,
    CapScroll = 1u << 12,
    CapTextInput = 1u << 13,
    CapInitializeDrag = 1u << 14,
    CapPointerMove = 1u << 15,
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *m_Object; }
    RectTransform& Transform() const;
    Scene* GetScene() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in a scene.
    bool IsActiveAndEnabled() const;
    // Releases the component at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return m_Destroying; }
    uint32_t Capabilities() const { return m_Capabilities; }

    // Starts a frame-stepped task owned by this component; its first step runs now.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();
    // The duration of the current frame in seconds (0 outside a scene).
    float DeltaTime() const;

    // Reads this component's template properties. Unread properties are reported as unknown
    // by the loader, so a component reads every property it understands.
    virtual void Configure(TemplateProperties& properties);
    // What a dump of the tree shows of this component, as key/value texts ("text", "picture").
    using Description = std::vector<std::pair<std::string, std::string>>;
    virtual void Describe(Description&) const {}

protected:
    // Copying is for cloning: the copy belongs to no object until attached.
    Component(const Component& other)
        : m_Enabled(other.m_Enabled), m_CapabilitiesKnown(true), m_Slot(other.m_Slot),
          m_Capabilities(other.m_Capabilities) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Scene;
    friend Component* detail::FindComponentSlot(Object&, uint32_t);
    friend uint32_t detail::SlotOf(const Component&);
    friend Object& detail::OwnerOf(const Component&);

    void RunEnable();
    void RunDisable();

    Object* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false;
    bool m_Destroying = false;
    // A copy has its original's dynamic type, so it keeps the detected capabilities.
    bool m_CapabilitiesKnown = false;
    uint32_t m_Slot = 0;
    uint32_t m_Capabilities = 0;
};

} // namespace engine

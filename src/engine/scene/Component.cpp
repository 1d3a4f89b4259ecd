/*
 * Keeps a component's enabled state in step with its life-cycle hooks and passes tasks, timing and
 * destruction on to its scene. The hooks run only while the owning object is live; m_EnableCalled
 * records whether OnEnable is still waiting for its OnDisable.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateProperties.h"

namespace engine {

// Needs an attached component: m_Object is used without a check.
RectTransform& Component::Transform() const {
    return m_Object->Transform();
}
Scene* Component::GetScene() const {
    return m_Object ? m_Object->GetScene() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Object && m_Object->m_Live;
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    // Off a live object only the flag changes and no hook runs.
    if (!m_Object || !m_Object->m_Live)
        return;
    if (enabled && !m_EnableCalled) {
        if (!m_Awoken) {
            // Set before the call, so a SetEnabled made inside Awake cannot run Awake again.
            m_Awoken = true;
            Awake();
        }
        RunEnable();
    } else if (!enabled && m_EnableCalled) {
        RunDisable();
    }
}

void Component::RunEnable() {
    // Set before the hook, so an OnEnable that disables its own component still gets the matching
    // OnDisable.
    m_EnableCalled = true;
    OnEnable();
}

void Component::RunDisable() {
    m_EnableCalled = false;
    OnDisable();
}

void Component::Destroy() {
    if (m_Destroying || !m_Object)
        return;
    // Marked first, so a repeated call returns early and the component is queued once.
    m_Destroying = true;
    if (Scene* scene = GetScene())
        scene->QueueDestroy(*this);
    else
        m_Object->RemoveComponentNow(*this);
}

TaskId Component::StartTask(Task task) {
    Scene* scene = GetScene();
    if (!scene || m_Destroying) {
        LogWarning("A task was started by a component outside a scene; it does not run");
        // 0 tells the caller that no task was started.
        return 0;
    }
    return scene->Tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskId id) {
    if (Scene* scene = GetScene())
        scene->Tasks().Stop(id);
}

void Component::StopAllTasks() {
    if (Scene* scene = GetScene())
        scene->Tasks().StopAll(this);
}

float Component::DeltaTime() const {
    Scene* scene = GetScene();
    return scene ? scene->DeltaTime() : 0.f;
}

void Component::Configure(TemplateProperties&) {}

} // namespace engine

/*
 * Keeps component types findable by template name and by C++ type, and finds tap handlers by name
 * for an object. The name map owns the entries and the type map only points into them. FindHandler
 * combines this with the scene tree: it climbs from an object through its parents, asking the
 * registry at each component for its type and its handlers.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/context/EngineContext.h"
#include "engine/scene/Object.h"

#include <cassert>

namespace engine {

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> create,
                                      std::function<std::unique_ptr<Component>(const Component&)> copy) {
    auto it = m_ByName.find(name);
    // Adding a known name reuses its entry: the factories are replaced, while the address and the
    // handlers already registered stay.
    if (it == m_ByName.end()) {
        auto entry = std::make_unique<ComponentType>();
        entry->Name = name;
        it = m_ByName.emplace(std::move(name), std::move(entry)).first;
    }
    ComponentType& entry = *it->second;
    entry.Create = std::move(create);
    entry.Copy = std::move(copy);
    m_ByType[type] = &entry;
    return entry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_ByName.find(name);
    return it == m_ByName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

std::function<void()> FindHandler(Object& from, std::string_view name) {
    const ComponentRegistry& registry = EngineContext::Current().Components();
    for (Object* object = &from; object; object = object->Parent()) {
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->ComponentAt(i);
            const ComponentType* type = registry.TypeOf(*component);
            if (!type)
                continue;
            auto handler = type->Handlers.find(name);
            if (handler == type->Handlers.end())
                continue;
            // The callable holds a handle instead of the component, so a call made after the
            // component is gone does nothing.
            Handle<Component> target(component);
            auto call = handler->second;
            return [target, call] {
                if (Component* c = target.Get())
                    call(*c);
            };
        }
    }
    // An empty function, which callers test as false.
    return nullptr;
}

bool InvokeHandler(Object& from, const HandlerRef& handler) {
    if (!handler.IsSet())
        return false;
    auto call = FindHandler(from, handler.Name);
    if (!call)
        return false;
    call();
    return true;
}

} // namespace engine

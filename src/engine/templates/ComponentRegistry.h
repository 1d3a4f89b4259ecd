// The component types that templates can name, with what the engine needs to build and clone
// them: a factory, a copy function, and the tap handlers the type offers by name. Engine
// widgets register themselves at start-up (RegisterEngineComponents); another module registers
// its own types, e.g. from a function called before any template is loaded:
//
//   registry.Register<UIMain>("UIMain")
//       .Handler("OnClickNewsfeed", &UIMain::OnClickNewsfeed);
//
// A registered type must be default-constructible and copy-constructible (cloning copies it).
#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

struct ComponentType {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    std::function<std::unique_ptr<Component>(const Component&)> Copy;
    std::map<std::string, std::function<void(Component&)>, std::less<>> Handlers;
};

class ComponentRegistry {
public:
    template <class T> class Registration {
    public:
        explicit Registration(ComponentType& type) : m_Type(type) {}
        // A parameterless member function that templates may name as a tap handler.
        Registration& Handler(std::string name, void (T::*method)()) {
            m_Type.Handlers[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
            return *this;
        }

    private:
        ComponentType& m_Type;
    };

    template <class T> Registration<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& type = Add(
            std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            });
        return Registration<T>(type);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    const ComponentType* TypeOf(const Component& component) const { return Find(typeid(component)); }

private:
    ComponentType& Add(std::string name, std::type_index type,
                       std::function<std::unique_ptr<Component>()> create,
                       std::function<std::unique_ptr<Component>(const Component&)> copy);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> m_ByName;
    std::unordered_map<std::type_index, ComponentType*> m_ByType;
};

// A tap handler named in a template ("onClick": "OnClickNewsfeed"). It is looked up when
// invoked, on the components of the calling object and then its ancestors, so it keeps
// working in clones and never points at a destroyed component.
struct HandlerRef {
    std::string Name;
    bool IsSet() const { return !Name.empty(); }
};

// Finds the nearest component (from `from` upwards) whose type offers the handler; null if none.
// The types are those of the current engine context's registry.
std::function<void()> FindHandler(Object& from, std::string_view name);
// Invokes it; false if no component up the tree offers it.
bool InvokeHandler(Object& from, const HandlerRef& handler);

// Registers the engine's own widget types (idempotent).
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine

// Handles: non-owning references to objects and components that read as empty once the target
// has been destroyed (at the end of the frame it was released in), so nothing ever dangles.
// Depends only on the object tree's life tokens; cloning a tree re-points handles that refer
// inside the cloned tree at the clone (see CloneRemap below).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
class Component;

namespace detail {
// While a tree is cloned, handles copied by the components' copy constructors are redirected
// from objects of the original tree to their clones. Set only by Object::Clone.
struct CloneRemap {
    virtual ~CloneRemap() = default;
    virtual Object* Find(const Object* original) const = 0;
    static const CloneRemap*& Active() {
        static thread_local const CloneRemap* active = nullptr;
        return active;
    }
};
std::weak_ptr<Object*> LifeOf(Object& object);
Component* FindComponentSlot(Object& object, uint32_t slot);
uint32_t SlotOf(const Component& component);
Object& OwnerOf(const Component& component);
} // namespace detail

// Handle<Object>: a weak reference to an object.
// Handle<T> for a component type T: a weak reference to one component, absent once the
// component or its object is destroyed.
template <class T> class Handle {
    static constexpr bool IsObject = std::is_same_v<std::remove_const_t<T>, Object>;

public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    Handle(T& target) { Reset(&target); }
    Handle(const Handle& other) : m_Life(other.m_Life), m_Object(other.m_Object), m_Slot(other.m_Slot) {
        Remap();
    }
    Handle(Handle&&) noexcept = default;
    Handle& operator=(const Handle& other) {
        m_Life = other.m_Life;
        m_Object = other.m_Object;
        m_Slot = other.m_Slot;
        return *this;
    }
    Handle& operator=(Handle&&) noexcept = default;
    Handle& operator=(T* target) {
        Reset(target);
        return *this;
    }

    T* Get() const {
        if (!m_Object || m_Life.expired())
            return nullptr;
        if constexpr (IsObject)
            return m_Object;
        else
            return static_cast<T*>(detail::FindComponentSlot(*m_Object, m_Slot));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    void Reset(T* target) {
        if (!target) {
            m_Life.reset();
            m_Object = nullptr;
            m_Slot = 0;
            return;
        }
        if constexpr (IsObject) {
            m_Object = const_cast<Object*>(target);
        } else {
            m_Object = &detail::OwnerOf(*target);
            m_Slot = detail::SlotOf(*target);
        }
        m_Life = detail::LifeOf(*m_Object);
    }
    void Remap() {
        const detail::CloneRemap* remap = detail::CloneRemap::Active();
        if (!remap || !m_Object || m_Life.expired())
            return;
        if (Object* clone = remap->Find(m_Object)) {
            m_Object = clone;
            m_Life = detail::LifeOf(*clone);
        }
    }

    std::weak_ptr<Object*> m_Life;
    Object* m_Object = nullptr;
    uint32_t m_Slot = 0;
};

} // namespace engine

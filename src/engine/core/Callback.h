// A plain callback slot for code-set handlers (a button's tap, a drag receiver's movement).
// Unlike std::function it is not carried over when its component is cloned: a handler set in
// code captures the original's state, so a clone starts with an empty slot and its owner sets
// its own (template handlers are bound by name and survive cloning).
#pragma once

#include <functional>
#include <utility>

namespace engine {

template <class Signature> class Callback;

template <class R, class... Args> class Callback<R(Args...)> {
public:
    Callback() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<R, F, Args...>) Callback(F f)
        : m_Function(std::move(f)) {}
    Callback(const Callback&) {}
    Callback(Callback&&) noexcept = default;
    Callback& operator=(const Callback&) { return *this; }
    Callback& operator=(Callback&&) noexcept = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<R, F, Args...>) Callback&
    operator=(F f) {
        m_Function = std::move(f);
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        m_Function = nullptr;
        return *this;
    }

    explicit operator bool() const { return bool(m_Function); }
    // Calls the handler if one is set.
    R operator()(Args... args) const {
        if constexpr (std::is_void_v<R>) {
            if (m_Function)
                m_Function(std::forward<Args>(args)...);
        } else {
            return m_Function ? m_Function(std::forward<Args>(args)...) : R{};
        }
    }

private:
    std::function<R(Args...)> m_Function;
};

} // namespace engine

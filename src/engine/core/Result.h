// The outcome of an operation that can fail: its value, or what went wrong. The error is a
// message unless a fault carries more (a table fault keeps its table, line and column); the
// caller tests the result, then takes Value() or Error(). Failures are made with Fail(...).
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// A failure on its way into a Result of any value type.
template <class E> struct Failure { E Error; };

inline Failure<std::string> Fail(std::string message) {
    return {std::move(message)};
}
template <class E>
requires(!std::is_convertible_v<E, std::string>) Failure<std::decay_t<E>> Fail(E&& error) {
    return {std::forward<E>(error)};
}

template <class T, class E = std::string> class [[nodiscard]] Result {
public:
    Result(T value) : m_State(std::in_place_index<0>, std::move(value)) {}
    template <class F>
    requires std::is_constructible_v<E, F> Result(Failure<F> failure)
        : m_State(std::in_place_index<1>, std::move(failure.Error)) {}

    bool Ok() const { return m_State.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(m_State); }
    const T& Value() const& { return std::get<0>(m_State); }
    T&& Value() && { return std::get<0>(std::move(m_State)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    const E& Error() const { return std::get<1>(m_State); }

private:
    std::variant<T, E> m_State;
};

// The outcome of an operation that gives nothing back when it succeeds.
template <class E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F>
    requires std::is_constructible_v<E, F> Result(Failure<F> failure)
        : m_Error(std::move(failure.Error)), m_Failed(true) {}

    bool Ok() const { return !m_Failed; }
    explicit operator bool() const { return Ok(); }
    const E& Error() const { return m_Error; }

private:
    E m_Error{};
    bool m_Failed = false;
};

} // namespace engine

// Frame-stepped tasks on C++20 coroutines. A task is a coroutine returning Task; it waits with
//   co_await NextFrame();     the next frame, after the frame ticks
//   co_await Seconds(s);      until s seconds of frame time have passed (at least one frame)
//   co_await EndOfFrame();    this frame, after drawing
//   co_await WaitUntil(f);    the first frame (from the next one) in which f() is true
//   co_await OtherTask();     runs another task to its end as part of this one
// Tasks are started by a component (Component::StartTask), run their first step inside that
// call, are resumed in start order, and stop when their owner is destroyed or stops them.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using TaskId = uint64_t;

class Task {
public:
    struct promise_type {
        std::coroutine_handle<> Continuation;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().Continuation)
                    return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : m_Handle(handle) {}
    Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (m_Handle)
                m_Handle.destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (m_Handle)
            m_Handle.destroy();
    }

    bool IsValid() const { return bool(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.done(); }
    Handle Release() { return std::exchange(m_Handle, {}); }

    // Awaiting a task runs it inside the awaiting one and continues when it has finished.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        m_Handle.promise().Continuation = caller;
        return m_Handle;
    }
    void await_resume() const noexcept {}

private:
    Handle m_Handle;
};

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };
// Registers the suspended coroutine with the scheduler that is running the current task.
void SuspendCurrentTask(std::coroutine_handle<> handle, WaitKind kind, double seconds,
                        std::function<bool()> condition);

struct TaskAwaiter {
    WaitKind Kind;
    double SecondsToWait = 0;
    std::function<bool()> Condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        SuspendCurrentTask(handle, Kind, SecondsToWait, std::move(Condition));
    }
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::TaskAwaiter NextFrame() {
    return {detail::WaitKind::NextFrame, 0, nullptr};
}
inline detail::TaskAwaiter EndOfFrame() {
    return {detail::WaitKind::EndOfFrame, 0, nullptr};
}
inline detail::TaskAwaiter Seconds(double seconds) {
    return {detail::WaitKind::Seconds, seconds, nullptr};
}
inline detail::TaskAwaiter WaitUntil(std::function<bool()> condition) {
    return {detail::WaitKind::Until, 0, std::move(condition)};
}

} // namespace engine

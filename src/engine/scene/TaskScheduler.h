// Runs the frame-stepped tasks of one scene: keeps them in start order, resumes those waiting
// for the next frame, for elapsed seconds or for the end of the frame when the scene's frame
// reaches that phase, and destroys a task's coroutine when its owner stops it or dies.
#pragma once

#include "engine/scene/Task.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task's first step now; returns its id (the task may already have finished).
    TaskId Start(Component* owner, Task task);
    void Stop(TaskId id);
    void StopAll(const Component* owner);
    void StopEverything();

    // The phases of a frame; frame is the scene's frame number, time its clock in seconds.
    void BeginFrame(uint64_t frame, double time);
    void ResumeNextFrame();
    void ResumeSeconds();
    void ResumeEndOfFrame();

    size_t RunningCount() const;
    size_t RunningCount(const Component* owner) const;

private:
    struct Record {
        TaskId Id = 0;
        Component* Owner = nullptr;
        Task::Handle Root;
        std::coroutine_handle<> Resume;
        detail::WaitKind Kind = detail::WaitKind::None;
        uint64_t WaitSerial = 0;
        uint64_t WaitFrame = 0;
        double WakeTime = 0;
        std::function<bool()> Condition;
        bool Cancelled = false;
        bool Running = false;
    };
    friend void detail::SuspendCurrentTask(std::coroutine_handle<>, detail::WaitKind, double,
                                           std::function<bool()>);

    void Step(Record& record, std::coroutine_handle<> handle);
    void Kill(Record& record);
    void Sweep();
    template <class Ready> void ResumeWhere(detail::WaitKind kind, Ready ready);

    std::vector<std::unique_ptr<Record>> m_Records;
    TaskId m_NextId = 1;
    uint64_t m_Serial = 0;
    uint64_t m_Frame = 0;
    double m_Time = 0;
    int m_Depth = 0;
};

} // namespace engine

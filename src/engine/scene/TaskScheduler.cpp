/*
 * Runs coroutines step by step as a frame passes through its phases. Start and ResumeWhere both go
 * through Step, which marks the coroutine's record as current; when the coroutine waits,
 * SuspendCurrentTask writes the wait into that record, and the resume method for that kind of wait
 * picks it up later. Kill ends a task, and Sweep drops its record once no step or phase is in
 * progress. BeginFrame has to come before a frame's resume calls, because waits are compared with
 * its frame number and clock.
 */
#include "engine/scene/TaskScheduler.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine {

namespace {
// The scheduler and record whose coroutine is executing right now; the awaiters register
// with it. Tasks run on the frame thread only.
struct RunningTask {
    TaskScheduler* Scheduler = nullptr;
    // Untyped because Record is private to TaskScheduler; SuspendCurrentTask, a friend, casts it
    // back.
    void* Record = nullptr;
};
thread_local RunningTask g_Running;
// Timers compare against an accumulated clock; a small tolerance keeps Seconds(1) at exactly
// 60 steps of 1/60 s despite rounding.
constexpr double kTimeTolerance = 1e-6;
} // namespace

// Ends the process, so no exception from a task body passes through Step, which restores its state
// without a guard.
void Task::promise_type::unhandled_exception() {
    LogError("A task ended with an exception");
    std::terminate();
}

void detail::SuspendCurrentTask(std::coroutine_handle<> handle, WaitKind kind, double seconds,
                                std::function<bool()> condition) {
    assert(g_Running.Scheduler && "co_await on a task wait outside a started task");
    auto* record = static_cast<TaskScheduler::Record*>(g_Running.Record);
    TaskScheduler* scheduler = g_Running.Scheduler;
    // May be an awaited sub-task's coroutine rather than the root, so that the innermost one
    // continues first.
    record->Resume = handle;
    record->Kind = kind;
    record->WaitSerial = ++scheduler->m_Serial;
    record->WaitFrame = scheduler->m_Frame;
    record->WakeTime = scheduler->m_Time + seconds;
    record->Condition = std::move(condition);
}

TaskScheduler::~TaskScheduler() {
    StopEverything();
}

TaskId TaskScheduler::Start(Component* owner, Task task) {
    if (!task.IsValid())
        return 0;
    auto record = std::make_unique<Record>();
    record->Id = m_NextId++;
    record->Owner = owner;
    record->Root = task.Release();
    Record& ref = *record;
    m_Records.push_back(std::move(record));
    // Copied now, since Sweep may free the record of a task that finished in its first step.
    TaskId id = ref.Id;
    Step(ref, ref.Root);
    Sweep();
    return id;
}

void TaskScheduler::Step(Record& record, std::coroutine_handle<> handle) {
    // A task may start another inside its own step; the outer one must become current again
    // afterwards.
    RunningTask saved = g_Running;
    g_Running = {this, &record};
    record.Kind = detail::WaitKind::None;
    record.Running = true;
    ++m_Depth;
    handle.resume();
    --m_Depth;
    record.Running = false;
    g_Running = saved;
    if (record.Cancelled || record.Root.done())
        Kill(record);
}

void TaskScheduler::Kill(Record& record) {
    record.Cancelled = true;
    record.Kind = detail::WaitKind::None;
    if (record.Running || !record.Root)
        return; // destroyed when its step returns
    // Destroying the root frame also destroys any awaited sub-task it holds.
    std::exchange(record.Root, {}).destroy();
    record.Condition = nullptr;
}

void TaskScheduler::Sweep() {
    // Erasing now would shift the indices ResumeWhere is walking or free a record Step still uses;
    // the outermost call sweeps later.
    if (m_Depth != 0)
        return;
    std::erase_if(m_Records, [](const std::unique_ptr<Record>& r) { return !r->Root && !r->Running; });
}

void TaskScheduler::Stop(TaskId id) {
    for (size_t i = 0; i < m_Records.size(); ++i)
        if (m_Records[i]->Id == id)
            Kill(*m_Records[i]);
    Sweep();
}

void TaskScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < m_Records.size(); ++i)
        if (m_Records[i]->Owner == owner && !m_Records[i]->Cancelled)
            Kill(*m_Records[i]);
    Sweep();
}

void TaskScheduler::StopEverything() {
    for (size_t i = 0; i < m_Records.size(); ++i)
        Kill(*m_Records[i]);
    Sweep();
}

void TaskScheduler::BeginFrame(uint64_t frame, double time) {
    m_Frame = frame;
    m_Time = time;
}

template <class Ready> void TaskScheduler::ResumeWhere(detail::WaitKind kind, Ready ready) {
    // Only waits registered before this phase began are served; a task that waits again (or a
    // task started) during the phase is served next time.
    uint64_t limit = m_Serial;
    ++m_Depth;
    // Goes by index because a step can start tasks, which appends to m_Records.
    for (size_t i = 0; i < m_Records.size(); ++i) {
        Record& record = *m_Records[i];
        if (record.Cancelled || record.Kind != kind || record.WaitSerial > limit || !ready(record))
            continue;
        Step(record, record.Resume);
    }
    --m_Depth;
    Sweep();
}

void TaskScheduler::ResumeNextFrame() {
    // A wait made in frame 5 is served from frame 6 on.
    ResumeWhere(detail::WaitKind::NextFrame, [&](const Record& r) { return r.WaitFrame < m_Frame; });
    ResumeWhere(detail::WaitKind::Until,
                [&](const Record& r) { return r.WaitFrame < m_Frame && (!r.Condition || r.Condition()); });
}

void TaskScheduler::ResumeSeconds() {
    // At clock 2.0, Seconds(0.5) wakes at 2.5; Seconds(0) still waits for a later frame because of
    // the WaitFrame test.
    ResumeWhere(detail::WaitKind::Seconds, [&](const Record& r) {
        return r.WaitFrame < m_Frame && m_Time + kTimeTolerance >= r.WakeTime;
    });
}

void TaskScheduler::ResumeEndOfFrame() {
    ResumeWhere(detail::WaitKind::EndOfFrame, [](const Record&) { return true; });
}

size_t TaskScheduler::RunningCount() const {
    // Finished tasks are not counted either: Step kills them, which sets Cancelled.
    return std::count_if(m_Records.begin(), m_Records.end(), [](const auto& r) { return !r->Cancelled; });
}

size_t TaskScheduler::RunningCount(const Component* owner) const {
    return std::count_if(m_Records.begin(), m_Records.end(),
                         [&](const auto& r) { return !r->Cancelled && r->Owner == owner; });
}

} // namespace engine

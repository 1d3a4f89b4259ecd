/*
 * Drives coroutine tasks owned by a component through frames and checks exactly when each step
 * resumes. StartTask runs a task up to its first wait; later Frame calls carry it on from there.
 * The steps write to logs or counters that belong to the test, so order and timing can be compared
 * directly. Stopping all tasks or destroying the owner ends them.
 */
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Supplies the task bodies. Log must be set before Steps is started, since its first step writes
// at once.
class Runner : public Component {
public:
    std::vector<std::string>* Log = nullptr;
    // The name is taken by value so that it lives in the coroutine's own state; a reference to the
    // caller's temporary would dangle after the first wait.
    Task Steps(std::string name) {
        Log->push_back(name + ":start");
        co_await NextFrame();
        Log->push_back(name + ":next");
        co_await Seconds(0.5);
        Log->push_back(name + ":seconds");
        co_await EndOfFrame();
        Log->push_back(name + ":end");
    }
    // The log is held by reference across waits, so the caller's vector must outlive the task.
    Task Child(std::vector<std::string>& log) {
        co_await NextFrame();
        log.push_back("child");
    }
    Task Parent(std::vector<std::string>& log) {
        co_await Child(log);
        log.push_back("parent");
    }
    // Counts before it waits, so starting it already adds one.
    Task Forever(int& count) {
        for (;;) {
            ++count;
            co_await NextFrame();
        }
    }
};
} // namespace

TEST(Tasks, FirstStepRunsInsideStartAndWaitsAdvanceByFrames) {
    Scene scene;
    auto& runner = scene.Root().AddChild("R").AddComponent<Runner>();
    std::vector<std::string> log;
    runner.Log = &log;
    runner.StartTask(runner.Steps("a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
    scene.Frame(1 / 60.f);
    EXPECT_EQ(log.back(), "a:next");
    // 0.5 s at 1/60 s per frame: exactly 30 more frames.
    for (int i = 0; i < 29; ++i)
        scene.Frame(1 / 60.f);
    // 29 frames make about 0.483 s, still short of the half second.
    EXPECT_EQ(log.back(), "a:next");
    scene.Frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:next", "a:seconds", "a:end"}))
        << "end of frame comes in the same frame";
}

TEST(Tasks, ResumeInStartOrderAndAwaitSubtasks) {
    Scene scene;
    auto& runner = scene.Root().AddChild("R").AddComponent<Runner>();
    std::vector<std::string> log;
    runner.Log = &log;
    runner.StartTask(runner.Steps("a"));
    runner.StartTask(runner.Steps("b"));
    scene.Frame(1 / 60.f);
    // Both tasks advance by one step per frame in the order they were started; neither runs ahead.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:next", "b:next"}));

    std::vector<std::string> nested;
    runner.StartTask(runner.Parent(nested));
    // Parent has already entered Child, which is waiting for its first frame.
    EXPECT_TRUE(nested.empty());
    scene.Frame(1 / 60.f);
    // The parent goes on in the very frame its child finishes, without a frame lost between them.
    EXPECT_EQ(nested, (std::vector<std::string>{"child", "parent"}));
}

TEST(Tasks, StopWithStopAllTasksOrWhenTheOwnerIsDestroyed) {
    Scene scene;
    Object& object = scene.Root().AddChild("R");
    auto& runner = object.AddComponent<Runner>();
    int count = 0;
    runner.StartTask(runner.Forever(count));
    scene.Frame(1 / 60.f);
    // One count from StartTask and one from the frame.
    EXPECT_EQ(count, 2);
    runner.StopAllTasks();
    scene.Frame(1 / 60.f);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(scene.Tasks().RunningCount(), 0u);

    // Raises the count from 2 to 3 before the object is destroyed; the frame below brings it to 4.
    runner.StartTask(runner.Forever(count));
    object.Destroy();
    scene.Frame(1 / 60.f); // still alive during this frame: ticks once more
    EXPECT_EQ(count, 4);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(scene.Tasks().RunningCount(), 0u);
}

TEST(Tasks, ATaskStartedDuringATickWaitsForTheNextFrame) {
    Scene scene;
    struct Starter : Component {
        int Count = 0;
        bool Started = false;
        Task Loop() {
            for (;;) {
                ++Count;
                co_await NextFrame();
            }
        }
        void Update() override {
            // Starts a single loop; without the flag each Update would add another and inflate
            // Count.
            if (!Started) {
                Started = true;
                StartTask(Loop());
            }
        }
    };
    auto& starter = scene.Root().AddChild("S").AddComponent<Starter>();
    scene.Frame(1 / 60.f);
    // The first step ran inside StartTask during Update. A second resume in the same frame would
    // give 2 here.
    EXPECT_EQ(starter.Count, 1);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(starter.Count, 2);
}

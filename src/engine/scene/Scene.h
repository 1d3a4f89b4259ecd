// A scene: the root of a widget tree and what runs it frame by frame. One frame, in order:
// dispatch input -> frame tick (Start, then Update) of every active component in tree order ->
// tasks waiting for the next frame -> Seconds timers -> layout pass -> draw (when a renderer
// is given) -> tasks waiting for the end of the frame -> destruction of what was released.
// The root covers the viewport; its rect is the viewport in pixels (origin bottom-left).
#pragma once

#include "engine/core/Display.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/TaskScheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace engine {

class Renderer;

class Scene {
public:
    explicit Scene(Vec2 viewportSize = {1080, 1920});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Object& Root() { return *m_Root; }
    TaskScheduler& Tasks() { return m_Tasks; }
    engine::Input& GetInput() { return m_Input; }
    engine::Display& GetDisplay() { return m_Display; }
    const engine::Display& GetDisplay() const { return m_Display; }

    // Resizes the root to the viewport (pixels) and updates the display's size.
    void SetViewportSize(Vec2 size);
    Vec2 ViewportSize() const { return {m_Display.Width, m_Display.Height}; }

    // The duration of the current frame (seconds), the scene clock and the frame number.
    float DeltaTime() const { return m_DeltaTime; }
    double Time() const { return m_Time; }
    uint64_t FrameCount() const { return m_Frame; }

    // Uniform random numbers for the game's timings (typing pauses, banner delays); the app seeds
    // the generator from --seed so headless runs repeat.
    void SeedRandom(uint32_t seed) { m_Random.seed(seed); }
    // A number drawn uniformly from min up to max; min when the range is empty.
    float RandomRange(float min, float max);

    // Runs one frame of `deltaTime` seconds; draws through the renderer if one is given.
    void Frame(float deltaTime, Renderer* renderer = nullptr);
    // The same, handing the frame's draw list to `draw` at the drawing step.
    void Frame(float deltaTime, const std::function<void(const DrawList&)>& draw);
    // The frame's steps, for benchmarks and tests that time or drive them separately.
    void BeginFrame(float deltaTime);
    void TickComponents();
    void Layout();
    void BuildDrawList(DrawList& list);
    void EndFrame();
    const DrawList& LastDrawList() const { return m_DrawList; }

    // The topmost raycast-target widget at a screen point (respecting masks), or null.
    Object* Raycast(Vec2 screenPoint) const;

    void QueueDestroy(Object& object);
    void QueueDestroy(Component& component);
    // Destroys everything released so far (the frame does it at its end).
    void DestroyPending();

private:
    std::unique_ptr<Object> m_Root;
    TaskScheduler m_Tasks;
    engine::Input m_Input;
    engine::Display m_Display;
    DrawList m_DrawList;
    std::vector<Component*> m_TickList;
    std::vector<Handle<Object>> m_DestroyObjects;
    std::vector<Handle<Component>> m_DestroyComponents;
    float m_DeltaTime = 0;
    double m_Time = 0;
    uint64_t m_Frame = 0;
    std::mt19937 m_Random;
};

} // namespace engine

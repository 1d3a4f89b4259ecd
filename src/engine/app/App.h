// The application: SDL, the portrait window (or, headless, an offscreen target), the renderer,
// audio, the resource store and the scene with its interface root, and the frame loop that
// drives them. A window frame: poll events (quit, F11, resize, pointers, keys) -> the scene's
// frame (input, ticks, tasks, layout) -> draw -> end of frame -> present; the frame's duration
// is measured and clamped to 0.1 s. Headless, frames advance by a fixed 1/60 s under a script
// (ScriptRunner) and draw only for screenshots.
//
// The game plugs in by building its objects under Canvas() after Start(), by filling
// FieldLookup (SCREEN.FIELD paths for scripts) and ExtraCommand (its own script commands).
#pragma once

#include "engine/app/CommandLine.h"
#include "engine/context/EngineContext.h"
#include "engine/core/Result.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FolderWatch.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/CanvasScaler.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

class ScriptRunner;

class App {
public:
    static constexpr float kFixedStep = 1.f / 60.f;
    static constexpr float kMaxFrameDuration = 0.1f;
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts SDL, the window or offscreen target, audio and the resource store, or says why it
    // cannot.
    Result<void> Start();
    // Destroys the scene, the renderer and the window and closes audio and SDL; the destructor
    // does it, and so does the exit of the process while the app is still alive. Nothing but
    // destruction may follow.
    void Shutdown();

    const AppOptions& Options() const { return m_Options; }
    // The engine's services for this run: made with the app, current while it lives, gone
    // after everything else of the app.
    EngineContext& Context() { return m_Context; }
    Scene& GetScene() { return *m_Scene; }
    // The interface root (a CanvasScaler at the reference resolution) under the scene root.
    Object& Canvas() { return *m_Canvas; }
    CanvasScaler& Scaler() { return *m_Scaler; }
    Renderer* GetRenderer() { return m_Renderer.get(); }
    const std::filesystem::path& DataDir() const { return m_DataDir; }

    // Seeded by --seed (else from the clock), so runs repeat.
    std::mt19937& Random() { return m_Random; }
    float RandomRange(float min, float max);

    // One frame. Headless frames take the fixed step.
    void Step();
    // Runs the window until quit, or the script when headless; returns the exit status. In the
    // browser it returns once the frames have begun, and the app must then live on.
    int Run();
    void Quit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    float LastFrameDuration() const { return m_LastDuration; }
    bool IsHeadless() const { return m_Options.Headless; }

    // Draws the current tree (as the last frame left it) and saves it as PNG.
    bool Screenshot(const std::filesystem::path& file);
    bool OpenUrl(const std::string& url);
    void ToggleFullscreen();

    // The background behind the interface, and the colour of the letterbox bars.
    Color ClearColor = Color::FromBytes(20, 20, 24);
    Color BorderColor = Color::Black();

    // SCREEN.FIELD paths of scripts: the node of a screen's field, or null. The default asks
    // the template loader for the live instance of the template named SCREEN.
    std::function<Object*(std::string_view screen, std::string_view field)> FieldLookup;
    // A script command the engine does not know (e.g. "dump state"): the game writes its output
    // and returns an exit status to stop with, or nothing to go on. Unset or returning false
    // from Handled means unknown.
    struct CommandResult {
        bool Handled = false;
        std::optional<int> Exit;
    };
    std::function<CommandResult(const std::vector<std::string>& words, std::ostream& out)> ExtraCommand;
    // With --watch: the content files that changed (paths relative to the content root), handed
    // over at the start of a frame once no further change has come for a moment (a build that
    // writes many files is reloaded once).
    std::function<void(const std::vector<std::string>& changed)> ContentChanged;

private:
    void DeliverContentChanges();
    void UpdateViewport();
    void SetWindowIcon();
    void FitWindowToScreen();
    void HandleEvent(const SDL_Event& event);
    Vec2 WindowToViewport(float x, float y) const;
    Vec2 NormalizedToViewport(float x, float y) const;
    void Frame(float duration, bool draw);
    void UpdateTextInputRect();
    // Between frames: the work that has no thread of its own on this platform.
    void IdleWork();
    // Where the frames run after Run returns: the script a frame at a time.
    int RunScriptByFrames();

    EngineContext m_Context;
    AppOptions m_Options;
    std::filesystem::path m_DataDir;
    FolderWatch m_Watch;
    std::vector<std::string> m_PendingChanges;
    uint64_t m_LastChangeTicks = 0;
    std::unique_ptr<Scene> m_Scene;
    Object* m_Canvas = nullptr;
    CanvasScaler* m_Scaler = nullptr;
    SDL_Window* m_Window = nullptr;
    std::unique_ptr<Renderer> m_Renderer;
    std::mt19937 m_Random;
    bool m_SdlStarted = false;
    bool m_ShutDown = false;
    bool m_QuitRequested = false;
    bool m_ForceRedraw = true;
    // A frame has been presented (the page hears of the first).
    bool m_Presented = false;
    float m_LastDuration = kFixedStep;
    uint64_t m_LastCounter = 0;
    uint64_t m_FramesRun = 0;
    uint64_t m_RunStart = 0;
    // A script drives the window (the browser, which has no headless form).
    bool m_Scripted = false;
    std::unique_ptr<ScriptRunner> m_Runner;
    uint64_t m_RunFrames = 0;
    int m_ViewX = 0, m_ViewY = 0, m_ViewW = 0, m_ViewH = 0;
    Rect m_TextInputRect;
};

} // namespace engine

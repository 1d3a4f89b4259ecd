#include "engine/app/App.h"

#include "engine/app/QuitSignals.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/WindowSize.h"
#include "engine/audio/Audio.h"
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentLocation.h"
#include "engine/platform/DisplayDensity.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/PageHooks.h"
#include "engine/platform/WebKeyboard.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TemplateLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// Portrait phones run from 3:4 (tablets) to about 9:21; a window outside that range gets bars.
constexpr float kMinAspect = 9.f / 21.f;
constexpr float kMaxAspect = 3.f / 4.f;

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "phonetale";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "phonetale";
    return std::filesystem::current_path() / "phonetale-data";
}

// The started app that has not shut down yet. An app kept in static storage is destroyed after
// the process-wide registries it uses (the audio device, the analytics sinks) are gone; the exit
// handler shuts it down before them.
App* g_LiveApp = nullptr;
bool g_ExitHandlerInstalled = false;
bool g_ProcessExiting = false;
void ShutDownLiveAppAtExit() {
    // Only a run cut short reaches this (a lost display calls exit from inside the frame):
    // the window and the renderer are left to the system, since talking to a display that
    // is gone blocks for ever.
    g_ProcessExiting = true;
    if (g_LiveApp)
        g_LiveApp->Shutdown();
}
} // namespace

App::App(AppOptions options) : m_Options(std::move(options)) {
    uint32_t seed = m_Options.Seed ? *m_Options.Seed
                                   : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    m_Random.seed(seed);
    FieldLookup = [this](std::string_view screen, std::string_view field) {
        return m_Context.Templates().FindField(screen, field);
    };
}

App::~App() {
    Shutdown();
}

void App::Shutdown() {
    if (g_LiveApp == this)
        g_LiveApp = nullptr;
    if (m_ShutDown)
        return;
    m_ShutDown = true;
    // Components (and their sources and textures) go before the devices they use.
    m_Scene.reset();
    if (g_ProcessExiting && m_Window) {
        Audio::Close();
        return;
    }
    m_Renderer.reset();
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
    Audio::Close();
    if (m_SdlStarted) {
        IMG_Quit();
        SDL_Quit();
    }
    m_SdlStarted = false;
}

float App::RandomRange(float min, float max) {
    if (!(max > min))
        return min;
    return std::uniform_real_distribution<float>(min, max)(m_Random);
}

Result<void> App::Start() {
    // A page in the browser always has its canvas and no offscreen target: a script drives
    // the window there, at the fixed step.
    if (m_Options.Headless && platform::HostSizesWindow()) {
        m_Options.Headless = false;
        m_Scripted = true;
    }
    m_DataDir = m_Options.DataDir.empty() ? DefaultDataDir() : std::filesystem::path(m_Options.DataDir);
    if (m_Options.Headless) {
        // Headless never needs a display or a sound card.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    } else if (!platform::LogsToConsole()) {
        // The state folder when it can take the file, the data folder otherwise.
        const std::filesystem::path log = DefaultLogFile(m_DataDir, !m_Options.DataDir.empty());
        if (!SetLogFile(log) && log != m_DataDir / "phonetale.log")
            SetLogFile(m_DataDir / "phonetale.log");
    }
    // The window's class on X11 (the desktop entry's StartupWMClass) and its app id on Wayland
    // (the desktop entry's name), unless the user set them.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "phonetale", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", PHONETALE_APP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Phonetale");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (m_Options.Headless ? 0 : SDL_INIT_VIDEO);
    if (SDL_Init(systems) != 0)
        return Fail(std::string("SDL did not start: ") + SDL_GetError());
    m_SdlStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    std::string missing;
    std::optional<std::filesystem::path> assets =
        platform::FindContent(m_Options.AssetsDir, platform::ExecutableDir(), missing);
    if (!assets)
        return Fail(missing);
    if (!m_Context.Resources().Mount(*assets))
        return Fail("the content at " + assets->string() + " cannot be read");
    LogInfo("Content from " + assets->string());
    if (m_Options.Watch) {
        if (const Result<void> watching = m_Watch.Start(*assets))
            LogInfo("Watching " + assets->string() + " for changes");
        else
            LogWarning("--watch: " + watching.Error());
    }

    if (m_Options.Headless) {
        m_Renderer = Renderer::Offscreen(m_Options.Width, m_Options.Height);
        if (!m_Renderer)
            return Fail("no offscreen renderer");
    } else {
        // Opened hidden, sized for the screen's density, then shown.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                       (m_Options.Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        m_Window = SDL_CreateWindow("Phonetale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_Options.Width, m_Options.Height, flags);
        if (!m_Window)
            return Fail(std::string("no window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(m_Window, 180, 320);
        SetWindowIcon();
        m_Renderer = Renderer::ForWindow(m_Window, m_Options.Vsync);
        if (!m_Renderer)
            return Fail(std::string("no renderer: ") + SDL_GetError());
        if (!m_Options.SizeGiven && !m_Options.Fullscreen && !platform::HostSizesWindow())
            FitWindowToScreen();
        SDL_ShowWindow(m_Window);
        SDL_StartTextInput();
    }
    Audio::Open();
    // Registered after the audio device exists, so that it runs before the device is destroyed.
    g_LiveApp = this;
    if (!g_ExitHandlerInstalled)
        g_ExitHandlerInstalled = std::atexit(ShutDownLiveAppAtExit) == 0;

    m_Scene = std::make_unique<Scene>(Vec2{float(m_Options.Width), float(m_Options.Height)});
    m_Scene->SeedRandom(m_Random());
    m_Scene->GetDisplay().SetSafeInsets(m_Options.SafeTop, m_Options.SafeBottom);
    UpdateViewport();
    m_Canvas = &m_Scene->Root().AddChild("Canvas");
    m_Scaler = &m_Canvas->AddComponent<CanvasScaler>();
    m_Scaler->ReferenceResolution = {float(kReferenceWidth), float(kReferenceHeight)};
    RebuildLayout(m_Scene->Root());
    m_LastCounter = SDL_GetPerformanceCounter();
    LogInfo("Started (" + std::string(m_Options.Headless ? "headless" : "window") + ", audio " +
            Audio::DriverName() + ")");
    return {};
}

void App::SetWindowIcon() {
    std::optional<std::string> png = m_Context.Resources().ReadBytes("UI/AppIcon", "png");
    if (!png) {
        LogWarning("No window icon (UI/AppIcon.png)");
        return;
    }
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png->data(), int(png->size())), 1);
    if (!icon) {
        LogWarning(std::string("The window icon does not load: ") + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(m_Window, icon);
    SDL_FreeSurface(icon);
}

void App::FitWindowToScreen() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_Window, &windowW, &windowH);
    Vec2 output = m_Renderer->OutputSize();
    const float dpi = platform::WindowDpi(m_Window);
    const float scale = DesktopScale(output.X / float(std::max(windowW, 1)), dpi, std::getenv("GDK_SCALE"));
    // The usable area less room for the title bar.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0)
        usable = {0, 0, 0, 0};
    const WindowSize size = ScaledWindowSize({m_Options.Width, m_Options.Height}, scale,
                                             {usable.w, int(float(usable.h) * 0.94f)});
    if (size.Width != windowW || size.Height != windowH) {
        SDL_SetWindowSize(m_Window, size.Width, size.Height);
        SDL_SetWindowPosition(m_Window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    LogInfo("Window " + std::to_string(size.Width) + "x" + std::to_string(size.Height) + " (screen scale " +
            std::to_string(scale).substr(0, 4) + ", " + std::to_string(int(dpi)) + " dpi)");
}

void App::UpdateViewport() {
    Vec2 output = m_Renderer->OutputSize();
    int outW = int(output.X), outH = int(output.Y);
    int w = outW, h = outH;
    if (!m_Options.Headless && outW > 0 && outH > 0) {
        float aspect = float(outW) / float(outH);
        if (aspect > kMaxAspect)
            w = int(std::lround(outH * kMaxAspect));
        else if (aspect < kMinAspect)
            h = int(std::lround(outW / kMinAspect));
    }
    m_ViewW = std::max(w, 1);
    m_ViewH = std::max(h, 1);
    m_ViewX = (outW - m_ViewW) / 2;
    m_ViewY = (outH - m_ViewH) / 2;
    m_Renderer->SetViewport(m_ViewX, m_ViewY, m_ViewW, m_ViewH);
    Display& display = m_Scene->GetDisplay();
    if (m_Window) {
        int windowW = 1, windowH = 1;
        SDL_GetWindowSize(m_Window, &windowW, &windowH);
        display.PixelRatio = windowW > 0 ? float(outW) / float(windowW) : 1.f;
    }
    if (display.Width != float(m_ViewW) || display.Height != float(m_ViewH))
        m_Scene->SetViewportSize({float(m_ViewW), float(m_ViewH)});
}

Vec2 App::WindowToViewport(float x, float y) const {
    float ratio = m_Scene->GetDisplay().PixelRatio;
    float px = x * ratio - float(m_ViewX), py = y * ratio - float(m_ViewY);
    return {px, float(m_ViewH) - py};
}

Vec2 App::NormalizedToViewport(float x, float y) const {
    Vec2 output = m_Renderer->OutputSize();
    float px = x * output.X - float(m_ViewX), py = y * output.Y - float(m_ViewY);
    return {px, float(m_ViewH) - py};
}

void App::UpdateTextInputRect() {
    // The input method's candidate window opens beside the selected field's caret: the caret is
    // in viewport pixels (y up), the window wants points from its top-left corner.
    Input& input = m_Scene->GetInput();
    const Rect caret = input.TextInputRect();
    const float ratio = std::max(m_Scene->GetDisplay().PixelRatio, 0.01f);
    const Rect points{(caret.X + float(m_ViewX)) / ratio,
                      (float(m_ViewH) - (caret.Y + caret.Height) + float(m_ViewY)) / ratio,
                      std::max(1.f, caret.Width / ratio), std::max(1.f, caret.Height / ratio)};
    // In a browser the phone's keyboard opens while a field is selected.
    platform::SetWebKeyboard(input.Selected() != nullptr, points);
    if (caret == m_TextInputRect)
        return;
    m_TextInputRect = caret;
    SDL_Rect rect;
    rect.x = int(std::lround(points.X));
    rect.y = int(std::lround(points.Y));
    rect.w = int(std::lround(points.Width));
    rect.h = int(std::lround(points.Height));
    SDL_SetTextInputRect(&rect);
}

void App::HandleEvent(const SDL_Event& event) {
    Input& input = m_Scene->GetInput();
    switch (event.type) {
    case SDL_QUIT:
        m_QuitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UpdateViewport();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED)
            m_ForceRedraw = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The kept frame's pixels are gone with the device's memory.
        m_ForceRedraw = true;
        break;
    case SDL_KEYDOWN: {
        const bool ctrl = event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI);
        switch (event.key.keysym.sym) {
        case SDLK_F11:
            ToggleFullscreen();
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            input.KeyPressed(Key::Back);
            break;
        case SDLK_BACKSPACE:
            input.KeyPressed(Key::Backspace);
            break;
        case SDLK_DELETE:
            input.KeyPressed(Key::Delete);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input.KeyPressed(Key::Return);
            break;
        case SDLK_LEFT:
            input.KeyPressed(Key::Left);
            break;
        case SDLK_RIGHT:
            input.KeyPressed(Key::Right);
            break;
        case SDLK_HOME:
            input.KeyPressed(Key::Home);
            break;
        case SDLK_END:
            input.KeyPressed(Key::End);
            break;
        case SDLK_UP:
            input.KeyPressed(Key::Up);
            break;
        case SDLK_DOWN:
            input.KeyPressed(Key::Down);
            break;
        case SDLK_TAB:
            input.KeyPressed(event.key.keysym.mod & KMOD_SHIFT ? Key::BackTab : Key::Tab);
            break;
        case SDLK_SPACE:
            input.KeyPressed(Key::Space);
            break;
        case SDLK_v:
            if (ctrl)
                input.KeyPressed(Key::Paste);
            break;
        case SDLK_c:
            if (ctrl)
                input.KeyPressed(Key::Copy);
            break;
        case SDLK_x:
            if (ctrl)
                input.KeyPressed(Key::Cut);
            break;
        case SDLK_a:
            if (ctrl)
                input.KeyPressed(Key::SelectAll);
            break;
        default:
            // The number keys (top row or keypad) pick answers by their place.
            if (const SDL_Keycode sym = event.key.keysym.sym; sym >= SDLK_1 && sym <= SDLK_9)
                input.KeyPressed(Key(int(Key::Digit1) + (sym - SDLK_1)));
            else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
                input.KeyPressed(Key(int(Key::Digit1) + (sym - SDLK_KP_1)));
            break;
        }
        break;
    }
    case SDL_TEXTINPUT:
        input.TextTyped(event.text.text);
        break;
    case SDL_TEXTEDITING:
        // An input method's composition in progress (Chinese typed through pinyin or zhuyin).
        input.TextEditing(event.edit.text, event.edit.start);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.PointerDown(kMousePointerId,
                              WindowToViewport(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.PointerUp(kMousePointerId, WindowToViewport(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.PointerMove(kMousePointerId,
                              WindowToViewport(float(event.motion.x), float(event.motion.y)));
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // Positive y turns the wheel away from the player; a flipped (natural) wheel reports
        // the other way round.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        input.Wheel(WindowToViewport(float(x), float(y)),
                    {float(event.wheel.x) * flip, float(event.wheel.y) * flip});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger ids from SDL are arbitrary; fingers are numbered 0, 1, ... in press order.
        int index = 0;
        int count = SDL_GetNumTouchFingers(event.tfinger.touchId);
        for (int i = 0; i < count; ++i) {
            SDL_Finger* finger = SDL_GetTouchFinger(event.tfinger.touchId, i);
            if (finger && finger->id == event.tfinger.fingerId) {
                index = i;
                break;
            }
        }
        Vec2 position = NormalizedToViewport(event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERDOWN)
            input.PointerDown(index, position);
        else if (event.type == SDL_FINGERUP)
            input.PointerUp(index, position);
        else
            input.PointerMove(index, position);
        break;
    }
    default:
        break;
    }
}

void App::DeliverContentChanges() {
    // A build writes many files within a few milliseconds: hand them over together once none
    // has come for this long.
    constexpr uint64_t kSettleMilliseconds = 120;
    std::vector<std::string> changes = m_Watch.TakeChanges();
    const uint64_t now = SDL_GetTicks64();
    if (!changes.empty()) {
        for (std::string& change : changes)
            if (std::find(m_PendingChanges.begin(), m_PendingChanges.end(), change) == m_PendingChanges.end())
                m_PendingChanges.push_back(std::move(change));
        m_LastChangeTicks = now;
    }
    if (m_PendingChanges.empty() || now - m_LastChangeTicks < kSettleMilliseconds)
        return;
    std::vector<std::string> due;
    due.swap(m_PendingChanges);
    m_Context.Resources().ForgetPictures(due);
    if (ContentChanged)
        ContentChanged(due);
    m_ForceRedraw = true;
}

void App::Frame(float duration, bool draw) {
    m_LastDuration = duration;
    if (m_Watch.Watching())
        DeliverContentChanges();
    if (draw) {
        // Only what changed is drawn again, into the kept frame: a still screen costs almost
        // nothing and presents nothing.
        m_Scene->Frame(duration, [this](const DrawList& list) {
            if (m_ForceRedraw)
                m_Renderer->Invalidate();
            m_ForceRedraw = false;
            if (m_Renderer->DrawChanges(list, ClearColor, BorderColor)) {
                m_Renderer->Present();
                if (!m_Presented) {
                    m_Presented = true;
                    platform::FirstFramePresented();
                }
            }
        });
    } else {
        m_Scene->Frame(duration, nullptr);
    }
}

void App::Step() {
    if (QuitSignalled())
        m_QuitRequested = true;
    if (m_Options.Headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                m_QuitRequested = true;
        Frame(kFixedStep, false);
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    platform::DeliverWebKeyboardEvents(m_Scene->GetInput());
    uint64_t now = SDL_GetPerformanceCounter();
    double elapsed =
        m_Scripted ? double(kFixedStep) : double(now - m_LastCounter) / double(SDL_GetPerformanceFrequency());
    m_LastCounter = now;
    Frame(float(std::clamp(elapsed, 0.0, double(kMaxFrameDuration))), true);
    UpdateTextInputRect();
    if (m_Options.QuitAfterFrames > 0 && ++m_FramesRun >= uint64_t(m_Options.QuitAfterFrames)) {
        m_QuitRequested = true;
        return;
    }
    // The browser paces its frames itself (and a wait there would hold up the page).
    if (!m_Options.PaceFrames || !platform::FramesReturn())
        return;
    // Presentation waits for vsync; when it does not (software renderer, vsync off in the
    // driver), sleep out the rest of a 60 Hz frame rather than spin a core.
    double frameTime = double(SDL_GetPerformanceCounter() - now) / double(SDL_GetPerformanceFrequency());
    double budget = 1.0 / 60.0;
    if (frameTime < budget - 0.002)
        SDL_Delay(Uint32((budget - frameTime) * 1000.0));
}

int App::Run() {
    if (m_Options.Headless || m_Scripted) {
        if (m_Options.Script.empty()) {
            LogError("--headless needs --script FILE (or - for standard input)");
            return 2;
        }
        if (platform::FramesReturn()) {
            ScriptRunner runner(*this);
            return runner.RunFile(m_Options.Script);
        }
        return RunScriptByFrames();
    }
    m_RunStart = SDL_GetPerformanceCounter();
    platform::RunFrames([this] {
        Step();
        ++m_RunFrames;
        IdleWork();
        return !m_QuitRequested;
    });
    if (!platform::FramesReturn())
        return 0; // the frames have only begun
    double seconds = double(SDL_GetPerformanceCounter() - m_RunStart) / double(SDL_GetPerformanceFrequency());
    LogInfo("Quit after " + std::to_string(m_RunFrames) + " frames in " + std::to_string(int(seconds)) +
            " s");
    return 0;
}

int App::RunScriptByFrames() {
    // The runner outlives this call: the frames run it after Run has returned.
    m_Runner = std::make_unique<ScriptRunner>(*this);
    if (!m_Runner->Begin(m_Options.Script)) {
        platform::ReportExit(2);
        return 2;
    }
    platform::RunFrames([this] {
        const std::optional<int> status = m_Runner->Advance();
        IdleWork();
        if (!status)
            return true;
        // What the script changed reaches lasting storage before the page hears of the end.
        m_Context.Preferences().Flush();
        platform::PersistDataFolder();
        platform::ReportExit(*status);
        return false;
    });
    return 0;
}

void App::IdleWork() {
    // Where the preference store has no writer thread, its commits fall in the frame's spare
    // time, and each one is carried on to lasting storage.
    PreferenceStore& store = m_Context.Preferences();
    const uint64_t commits = store.CommitCount();
    if (store.CommitIfDue() && store.CommitCount() != commits)
        platform::PersistDataFolder();
}

bool App::Screenshot(const std::filesystem::path& file) {
    m_Renderer->BeginFrame(ClearColor, BorderColor);
    DrawList list;
    m_Scene->BuildDrawList(list);
    m_Renderer->Draw(list);
    return m_Renderer->SavePng(file);
}

bool App::OpenUrl(const std::string& url) {
    if (m_Options.Headless) {
        LogInfo("Open URL " + url);
        return true;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void App::ToggleFullscreen() {
    if (!m_Window)
        return;
    bool fullscreen = SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(m_Window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateViewport();
}

} // namespace engine

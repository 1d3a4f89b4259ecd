// UIController: the screen stack. It creates screens from their templates on first use and keeps
// them in a cache, stacks the screens in use by kind, routes the back key to the top screen and
// tells the uncovered screen to redraw. Keys go to the top screen, and the ones it leaves to the
// keyboard focus, which moves over the top screen's controls (and those of the screen a stacked
// screen shows over). Its object is the parent of every screen object, so the
// drawing order of screens is its child order. Screens come from their templates through the
// screen factory (the template loader in the game; a stand-in in the stack's tests).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "game/base/Singleton.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class KeyboardFocus;
}

namespace game {

class UIController : public engine::Component, public Singleton<UIController> {
public:
    static constexpr const char* UIComponentPath = "UIComponent/";
    static constexpr std::size_t kReleaseLimit = 30;

    // Instantiates the template at path as a hidden child of the controller's object and returns
    // its screen, or nothing (after logging why) when the template is missing or has no screen.
    using ScreenFactory = std::function<UIControllerBasic*(UITAG tag, const std::string& path)>;

    UIController();
    ~UIController() override;

    void SetScreenFactory(ScreenFactory factory) { m_Factory = std::move(factory); }
    // The game's factory: the template at path instantiated under the controller's object.
    UIControllerBasic* InstantiateScreen(UITAG tag, const std::string& path);
    std::string SingletonObjectName() const override;

    UIControllerBasic* CreateUIController(UITAG tag);
    UIControllerBasic* GetController(UITAG tag) { return CreateUIController(tag); }
    // The screen as class T, or nothing (logged) when the screen is of another class.
    template <class T> T* GetController(UITAG tag);

    void ReleaseUnuesdUI(UITAG tag);
    void PushToUIStack(UIControllerBasic* UI);
    void RemoveFromStack();
    void PopAllFromUIStack();
    void ModifyPreviousUI(bool isShow);
    UIControllerBasic* CheckCurrentUI() const;
    bool StackContain(UITAG uITAG) const;
    void UpdateCurrentUI();
    void ResourcesUpdate();
    // Shows the screen at the end of the current frame (a frame-stepped task in a scene; in a
    // controller outside a scene, at RunEndOfFrame).
    void RegisterDelayShowUI(UITAG uitag);
    void ClearAllUI();
    void ResetData();
    void InitScene() { _gameMode = game::GameMode::Normal; }
    void SwitchGameMode(game::GameMode mode) {
        if (_gameMode != mode)
            _gameMode = mode;
    }
    game::GameMode GameMode() const { return _gameMode; }

    // The controller's frame tick: the back key reaches a PopUp or StackedNormal top screen.
    void Tick(bool backKeyWentDown);
    // The keys of the frame: the top screen's first, the rest to the keyboard focus.
    void DispatchKeys(const std::vector<engine::Key>& keys);
    // The screens whose controls the keyboard moves over: the top one, and below it the
    // screens that a stacked screen shows over, bottom first.
    std::vector<engine::Object*> FocusScope() const;
    // The keyboard focus of the interface (set by the scene that builds it).
    void SetKeyboardFocus(engine::KeyboardFocus* focus);
    // The end-of-frame step of the delayed shows registered outside a scene.
    void RunEndOfFrame();

    // Applies the interface scaling rule to the root scaler above the controller.
    void Start() override;
    void Update() override;

    // The root scaler's width/height blend for a display: 0.5 for displays less tall than 1.6
    // times their width, otherwise the scene's own setting.
    static float InterfaceScalerMatch(float displayWidth, float displayHeight, float sceneMatch);

    // Inspection for the screens and the driver.
    const std::vector<UITAG>& ReleaseOrder() const { return removeList; }
    std::vector<UIControllerBasic*> StackFromBottom() const;
    UIControllerBasic* Cached(UITAG tag) const;
    std::vector<UIControllerBasic*> CachedScreens() const;

private:
    struct StackEntry {
        UIControllerBasic* Screen;
        std::weak_ptr<void> Alive;
    };
    // The entry's screen, or nothing when its object has been destroyed.
    static UIControllerBasic* Live(const StackEntry& entry);
    engine::Task DelayShowUI(UITAG uitag);
    void DestroyScreen(UIControllerBasic* screen);

    game::GameMode _gameMode = game::GameMode::None;
    std::vector<StackEntry> UIStack;
    std::map<UITAG, UIControllerBasic*> UIComponent;
    std::vector<UITAG> removeList;
    std::vector<UITAG> m_DelayedShows;
    ScreenFactory m_Factory;
    engine::Handle<engine::KeyboardFocus> m_Focus;
};

template <class T> T* UIController::GetController(UITAG tag) {
    UIControllerBasic* screen = CreateUIController(tag);
    if (screen == nullptr)
        return nullptr;
    T* typed = dynamic_cast<T*>(screen);
    if (typed == nullptr)
        engine::LogError("UIController: the screen " + std::string(UITagName(tag)) + " is not a " +
                         SingletonTypeName(typeid(T)));
    return typed;
}

} // namespace game

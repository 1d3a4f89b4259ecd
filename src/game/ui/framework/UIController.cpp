/*
 * Creates screens by tag through a factory, caches them, and tracks the ones in use on a stack
 * whose last entry is the top screen. CreateUIController finds or builds a screen and refreshes
 * its place in the release order; the screen then enters or leaves the stack through
 * PushToUIStack, ModifyPreviousUI and RemoveFromStack. Stack entries carry a life token, so a
 * freed screen reads as absent. Cache entries are plain pointers, so a destroyed screen must also
 * be erased from the map.
 */
#include "game/ui/framework/UIController.h"

#include "engine/context/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/widgets/CanvasScaler.h"

#include <algorithm>

namespace game {

UIController::UIController()
    : m_Factory([this](UITAG tag, const std::string& path) { return InstantiateScreen(tag, path); }) {}

UIController::~UIController() = default;

std::string UIController::SingletonObjectName() const {
    return GetScene() ? GetObject().Name() : SingletonTypeName(typeid(UIController));
}

UIControllerBasic* UIController::InstantiateScreen(UITAG tag, const std::string& path) {
    (void)tag;
    if (!GetScene())
        return nullptr;
    const engine::Result<engine::Object*> result =
        engine::EngineContext::Current().Templates().Instantiate(path, GetObject());
    if (!result)
        return nullptr; // the loader has logged why
    UIControllerBasic* screen = result.Value()->GetComponent<UIControllerBasic>();
    // The instance is already in the scene under the controller, so it is destroyed here before
    // the null screen is returned.
    if (screen == nullptr) {
        engine::LogError(path + ": the template's root carries no screen");
        result.Value()->Destroy();
    }
    return screen;
}

void UIController::Start() {
    InitScene();
    engine::Object* parent = GetObject().Parent();
    engine::CanvasScaler* scaler = parent ? parent->GetComponent<engine::CanvasScaler>() : nullptr;
    if (scaler && GetScene()) {
        const engine::Display& display = GetScene()->GetDisplay();
        scaler->MatchWidthOrHeight =
            InterfaceScalerMatch(display.Width, display.Height, scaler->MatchWidthOrHeight);
    }
}

void UIController::Update() {
    // The back key goes first, so the frame's other keys reach whichever screen is on top after
    // it.
    Tick(GetScene() && GetScene()->GetInput().BackPressed());
    if (GetScene())
        DispatchKeys(GetScene()->GetInput().KeysPressed());
}

void UIController::DispatchKeys(const std::vector<engine::Key>& keys) {
    for (engine::Key key : keys) {
        // Looked up again for every key, because handling one key can change the stack.
        UIControllerBasic* top = CheckCurrentUI();
        if (top && top->OnKeyDown(key))
            continue;
        if (engine::KeyboardFocus* focus = m_Focus.Get())
            focus->HandleKey(key);
    }
}

// Walks down from the top and stops after the first screen that is not StackedNormal. For a stack
// of Normal A, PopUp B, StackedNormal C, the scope is B, C.
std::vector<engine::Object*> UIController::FocusScope() const {
    std::vector<engine::Object*> scope;
    const std::vector<UIControllerBasic*> stack = StackFromBottom();
    for (std::size_t i = stack.size(); i-- > 0;) {
        scope.insert(scope.begin(), &stack[i]->GetObject());
        if (stack[i]->uiType != UIType::StackedNormal)
            break;
    }
    return scope;
}

void UIController::SetKeyboardFocus(engine::KeyboardFocus* focus) {
    m_Focus = focus;
    // The callback holds a handle instead of a bare pointer, so a focus that outlives the
    // controller gets an empty scope.
    if (focus)
        focus->Scope = [controller = engine::Handle<UIController>(this)] {
            const UIController* self = controller.Get();
            return self ? self->FocusScope() : std::vector<engine::Object*>{};
        };
}

engine::Task UIController::DelayShowUI(UITAG uitag) {
    co_await engine::EndOfFrame();
    // The screen is looked up after the wait, so one released in the meantime is simply created
    // again.
    if (UIControllerBasic* screen = CreateUIController(uitag))
        screen->Show();
}

UIControllerBasic* UIController::Live(const StackEntry& entry) {
    return entry.Alive.expired() ? nullptr : entry.Screen;
}

UIControllerBasic* UIController::CreateUIController(UITAG tag) {
    auto found = UIComponent.find(tag);
    if (found == UIComponent.end()) {
        const std::string path = std::string(UIComponentPath) + std::string(UITagName(tag));
        UIControllerBasic* screen = m_Factory ? m_Factory(tag, path) : nullptr;
        if (screen == nullptr) {
            engine::LogError("UIController: could not create the screen " + std::string(UITagName(tag)) +
                             " from the template " + path);
            return nullptr;
        }
        // A new screen stays hidden until its Show, whatever its template says.
        if (ScreenHost* host = screen->Host())
            host->SetActive(false);
        screen->uiTag = tag;
        found = UIComponent.emplace(tag, screen).first;
    }
    // May destroy another screen and erase it from the map. Erasing from a std::map leaves
    // iterators to other elements valid, so found can still be used.
    ReleaseUnuesdUI(tag);
    return found->second;
}

void UIController::ReleaseUnuesdUI(UITAG tag) {
    const auto cached = UIComponent.find(tag);
    // Screens with isCache set stay out of the release order and do not count towards the limit.
    if (cached == UIComponent.end() || cached->second->isCache)
        return;
    const std::size_t lengthBefore = removeList.size();
    const auto existing = std::find(removeList.begin(), removeList.end(), tag);
    if (existing != removeList.end()) {
        removeList.erase(existing);
        removeList.push_back(tag);
        return;
    }
    removeList.push_back(tag);
    // Uses the length before the append: with 30 tags listed, the 31st is added and the front one
    // is dropped, which brings the list back to 30.
    if (lengthBefore < kReleaseLimit)
        return;
    // The least recently used screen that is not kept goes.
    const UITAG oldest = removeList.front();
    // ClearAllUI empties the cache but not this list, so a listed tag may have no screen.
    if (const auto victim = UIComponent.find(oldest); victim != UIComponent.end()) {
        DestroyScreen(victim->second);
        UIComponent.erase(victim);
    }
    removeList.erase(removeList.begin());
}

void UIController::PushToUIStack(UIControllerBasic* UI) {
    if (UI)
        UIStack.push_back({UI, UI->AliveToken()});
}

void UIController::RemoveFromStack() {
    if (!UIStack.empty())
        UIStack.pop_back();
}

void UIController::PopAllFromUIStack() {
    while (!UIStack.empty()) {
        UIControllerBasic* screen = Live(UIStack.back());
        // The entry leaves the stack before its screen is hidden, so code that runs on hiding sees
        // the shorter stack.
        UIStack.pop_back();
        if (screen && screen->Host())
            screen->Host()->SetActive(false);
    }
}

// With true, the top screen is made visible again and redrawn. With false, a StackedNormal top is
// popped and hidden, while other kinds stay in place: showing stacked C over Normal A and stacked
// B removes B, redraws A, and leaves the caller to push C.
void UIController::ModifyPreviousUI(bool isShow) {
    if (UIStack.empty())
        return;
    UIControllerBasic* top = Live(UIStack.back());
    if (isShow) {
        if (top && top->Host())
            top->Host()->SetActive(true);
    } else if (top && top->uiType == UIType::StackedNormal) {
        UIStack.pop_back();
        if (top->Host())
            top->Host()->SetActive(false);
    }
    if (UIControllerBasic* current = CheckCurrentUI())
        current->UpdatePage();
}

// A top entry whose screen has been freed gives null; the entry below it is not tried.
UIControllerBasic* UIController::CheckCurrentUI() const {
    return UIStack.empty() ? nullptr : Live(UIStack.back());
}

bool UIController::StackContain(UITAG uITAG) const {
    return std::any_of(UIStack.begin(), UIStack.end(), [uITAG](const StackEntry& entry) {
        const UIControllerBasic* screen = Live(entry);
        return screen && screen->uiTag == uITAG;
    });
}

void UIController::UpdateCurrentUI() {
    if (UIControllerBasic* top = CheckCurrentUI())
        top->UpdatePage();
}

// Sets a flag that the top screen acts on in its next tick, so several calls within a frame cause
// one update.
void UIController::ResourcesUpdate() {
    if (UIControllerBasic* top = CheckCurrentUI())
        top->SetResourceUpdateFlag();
}

void UIController::RegisterDelayShowUI(UITAG uitag) {
    if (GetScene())
        StartTask(DelayShowUI(uitag));
    else
        m_DelayedShows.push_back(uitag);
}

void UIController::RunEndOfFrame() {
    // Shows registered while these run wait for the next frame's end.
    std::vector<UITAG> due;
    due.swap(m_DelayedShows);
    for (const UITAG tag : due)
        if (UIControllerBasic* screen = CreateUIController(tag))
            screen->Show();
}

void UIController::DestroyScreen(UIControllerBasic* screen) {
    if (ScreenHost* host = screen->Host())
        host->Destroy();
}

// Leaves the stack and the release order alone; ResetData clears those too.
void UIController::ClearAllUI() {
    for (auto& [tag, screen] : UIComponent)
        DestroyScreen(screen);
    UIComponent.clear();
}

void UIController::ResetData() {
    // Cleared first, so no screen is found on the stack while the screens are being destroyed.
    UIStack.clear();
    ClearAllUI();
    // Every child of the controller goes, screens kept in the cache or not.
    if (GetScene())
        for (size_t i = 0; i < GetObject().ChildCount(); ++i)
            GetObject().Child(i)->Destroy();
    removeList.clear();
    m_DelayedShows.clear();
    _gameMode = game::GameMode::Normal;
}

void UIController::Tick(bool backKeyWentDown) {
    if (!backKeyWentDown)
        return;
    UIControllerBasic* top = CheckCurrentUI();
    if (top && top->TakesBackKey())
        top->OnPressBackButton();
}

float UIController::InterfaceScalerMatch(float displayWidth, float displayHeight, float sceneMatch) {
    // A 1536 x 2048 display has a ratio of 1.33 and gets 0.5; 1080 x 1920 has 1.78 and keeps the
    // scene's value. The width check prevents a division by zero.
    if (displayWidth > 0 && displayHeight / displayWidth < 1.6f)
        return 0.5f;
    return sceneMatch;
}

// Freed screens are left out, so the result can be shorter than the stack.
std::vector<UIControllerBasic*> UIController::StackFromBottom() const {
    std::vector<UIControllerBasic*> screens;
    for (const StackEntry& entry : UIStack)
        if (UIControllerBasic* screen = Live(entry))
            screens.push_back(screen);
    return screens;
}

// A plain lookup: unlike GetController, it creates no screen and does not touch the release order.
UIControllerBasic* UIController::Cached(UITAG tag) const {
    const auto found = UIComponent.find(tag);
    return found == UIComponent.end() ? nullptr : found->second;
}

std::vector<UIControllerBasic*> UIController::CachedScreens() const {
    std::vector<UIControllerBasic*> screens;
    for (const auto& [tag, screen] : UIComponent)
        screens.push_back(screen);
    return screens;
}

} // namespace game

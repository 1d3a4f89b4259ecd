/*
 * Carries out the showing and closing of a screen. Show activates the object and calls
 * PlayUIAnimation, which by default leads straight through EndUIAnimation to SwitchUIState, where
 * uiType decides how the stack changes. Close takes the same path with false, which ends by hiding
 * the object. An override that delays the end of its animation must still reach EndUIAnimation, or
 * the stack is not updated.
 */
#include "game/ui/framework/UIControllerBasic.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "game/audio/AudioController.h"
#include "game/ui/framework/UIController.h"

#include <cassert>

namespace game {
namespace {

void PlayScreenSound() {
    if (AudioController* audio = AudioController::Instance())
        audio->PlaySE(AudioController::SoundEffect::OpenUIButtonSE);
}

} // namespace

UIControllerBasic::UIControllerBasic() = default;
// The host pointer, life token and update flag are not copied but start from their initialisers,
// so the clone acts on its own object and not on the source's.
UIControllerBasic::UIControllerBasic(const UIControllerBasic& other)
    : engine::Component(other), uiTag(other.uiTag), uiType(other.uiType), isCache(other.isCache) {}
UIControllerBasic::~UIControllerBasic() = default;

void UIControllerBasic::Configure(engine::TemplateProperties& properties) {
    properties.ReadEnum("uiType", uiType,
                        {{"Normal", UIType::Normal},
                         {"PopUp", UIType::PopUp},
                         {"Standalone", UIType::Standalone},
                         {"StackedNormal", UIType::StackedNormal}});
    properties.Read("isCache", isCache);
}

void UIControllerBasic::ObjectHost::SetActive(bool active) {
    m_Screen.GetObject().SetActive(active);
}
bool UIControllerBasic::ObjectHost::IsActive() const {
    return m_Screen.GetObject().ActiveSelf();
}
void UIControllerBasic::ObjectHost::SetAsFirstSibling() {
    m_Screen.GetObject().SetAsFirstSibling();
}
void UIControllerBasic::ObjectHost::SetAsLastSibling() {
    m_Screen.GetObject().SetAsLastSibling();
}
void UIControllerBasic::ObjectHost::Destroy() {
    m_Screen.GetObject().Destroy();
}

// Needs a living controller: the assert is gone when NDEBUG is defined, and the pointer is then
// dereferenced unchecked.
UIController& UIControllerBasic::Controller() const {
    UIController* controller = UIController::Instance();
    assert(controller && "screens live under the screen controller");
    return *controller;
}

bool UIControllerBasic::IsShow() const {
    return m_Host && m_Host->IsActive();
}

void UIControllerBasic::Show() {
    UIController& controller = Controller();
    // A screen already on top is left as it is, which prevents a second stack entry.
    if (controller.CheckCurrentUI() == this)
        return;
    if (m_Host)
        m_Host->SetActive(true);
    PlayUIAnimation(true);
    if (uiType == UIType::Standalone)
        return;
    PlayScreenSound();
    if (!m_Host)
        return;
    // Drawing follows child order, so a normal screen goes beneath its siblings and a pop-up above
    // them.
    if (uiType == UIType::Normal)
        m_Host->SetAsFirstSibling();
    else if (uiType == UIType::PopUp)
        m_Host->SetAsLastSibling();
}

void UIControllerBasic::Close() {
    if (uiType == UIType::StackedNormal) {
        UIController& controller = Controller();
        // Must come before ModifyPreviousUI, which acts on the top entry: with this screen gone,
        // that is the screen beneath.
        if (controller.CheckCurrentUI() == this)
            controller.RemoveFromStack();
        controller.ModifyPreviousUI(true);
    }
    PlayUIAnimation(false);
}

void UIControllerBasic::OnPressBackButton() {
    Close();
}

void UIControllerBasic::PlayUIAnimation(bool isShow) {
    EndUIAnimation(isShow);
}

void UIControllerBasic::EndUIAnimation(bool isShow) {
    SwitchUIState(isShow);
}

void UIControllerBasic::SwitchUIState(bool IsShow) {
    UIController& controller = Controller();
    if (IsShow) {
        switch (uiType) {
        case UIType::StackedNormal:
            // Takes a stacked screen that is already on top off the stack, so the new one replaces
            // it.
            controller.ModifyPreviousUI(false);
            controller.PushToUIStack(this);
            break;
        case UIType::PopUp:
            // A pop-up leaves the screen beneath visible and on the stack.
            controller.ModifyPreviousUI(true);
            controller.PushToUIStack(this);
            break;
        case UIType::Normal:
            // A normal screen starts a new stack, so the earlier ones are hidden and dropped
            // before it is pushed.
            controller.PopAllFromUIStack();
            controller.PushToUIStack(this);
            break;
        case UIType::Standalone:
            break;
        }
        return;
    }
    // Close has already removed a StackedNormal screen; the comparison keeps the screen beneath
    // from being popped as well.
    if (controller.CheckCurrentUI() == this)
        controller.RemoveFromStack();
    if (UIControllerBasic* top = controller.CheckCurrentUI())
        top->UpdatePage();
    PlayScreenSound();
    if (m_Host)
        m_Host->SetActive(false);
}

void UIControllerBasic::Tick(float deltaTime) {
    if (resourcesUpdateFlag) {
        // Cleared before the call, so a request made during UpdateWithResources is kept for the
        // next tick.
        resourcesUpdateFlag = false;
        UpdateWithResources();
    }
    OnUpdate(deltaTime);
}

} // namespace game

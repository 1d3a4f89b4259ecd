#include "game/ui/framework/UIControllerBasic.h"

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
UIControllerBasic::~UIControllerBasic() = default;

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
    if (uiType == UIType::Normal)
        m_Host->SetAsFirstSibling();
    else if (uiType == UIType::PopUp)
        m_Host->SetAsLastSibling();
}

void UIControllerBasic::Close() {
    if (uiType == UIType::StackedNormal) {
        UIController& controller = Controller();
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
            controller.ModifyPreviousUI(false);
            controller.PushToUIStack(this);
            break;
        case UIType::PopUp:
            controller.ModifyPreviousUI(true);
            controller.PushToUIStack(this);
            break;
        case UIType::Normal:
            controller.PopAllFromUIStack();
            controller.PushToUIStack(this);
            break;
        case UIType::Standalone:
            break;
        }
        return;
    }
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
        resourcesUpdateFlag = false;
        UpdateWithResources();
    }
    Update(deltaTime);
}

} // namespace game

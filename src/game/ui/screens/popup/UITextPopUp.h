// UITextPopUp: the game's confirmation dialog, a message with a yes and a no button (or one
// single button) whose callbacks the caller passes in. Callbacks live until an answer or a tap
// on the background. The dialog grows downwards and upwards when the message needs more room
// than the template gives it (a long message at a large text size), its buttons moving with its
// foot. Depends on the screen stack only.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/text/Text.h"
#include "engine/widgets/Button.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <functional>
#include <string>

namespace game {

class UITextPopUp : public UIControllerBasic {
public:
    engine::Handle<engine::Text> content;
    engine::Handle<engine::Button> yesButton;
    engine::Handle<engine::Button> noButton;
    engine::Handle<engine::Button> OneButton;
    std::function<void()> yesAction;
    std::function<void()> noAction;
    bool AutoClose = false;
    bool backgroundClose = false;

    using UIControllerBasic::Show;
    // An open popup is reused in place: only its text, callbacks and buttons change.
    void Show(const std::string& text, std::function<void()> yes, std::function<void()> no, bool autoClose,
              bool OneOption, bool backgroundClose);
    void YesActionFunc();
    void NoActionFunc();
    void OnClickBackground();
    void ClearCallback();
    engine::Button* GetYesButton() const { return yesButton.Get(); }

    void Configure(engine::TemplateProperties& properties) override;

private:
    void Answer(std::function<void()>& action);
    void FitDialogToText();

    // The template's dialog height, message height and button heights (read on the first use).
    float m_DialogHeight = 0;
    float m_ContentHeight = 0;
    float m_ButtonY[3] = {};
};

} // namespace game

/*
 * Shows a message with one or two buttons and runs the callback that belongs to the answer. Show
 * sets the text, fits the dialog to it and stores the callbacks and closing options; the button
 * handlers then go through Answer, which closes the popup if asked, runs the callback and drops
 * both.
 */
#include "game/ui/screens/popup/UITextPopUp.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Button.h"
#include "game/settings/StoryTextSize.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get())
        b->GetObject().SetActive(shown);
}

} // namespace

namespace {
const engine::FieldTable<UITextPopUp> kUITextPopUpFields = {
    {"content", &UITextPopUp::content},
    {"yesButton", &UITextPopUp::yesButton},
    {"noButton", &UITextPopUp::noButton},
    {"OneButton", &UITextPopUp::OneButton},
};
} // namespace

void UITextPopUp::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUITextPopUpFields.Bind(properties, *this);
}

void UITextPopUp::Show(const std::string& text, std::function<void()> yes, std::function<void()> no,
                       bool autoClose, bool OneOption, bool backgroundCloseOption) {
    if (!IsShow())
        UIControllerBasic::Show();
    if (engine::Text* label = content.Get())
        label->SetText(text);
    // Comes after SetText because the fit measures the label's current message.
    FitDialogToText();
    yesAction = std::move(yes);
    noAction = std::move(no);
    AutoClose = autoClose;
    backgroundClose = backgroundCloseOption;
    SetShown(yesButton, !OneOption);
    SetShown(noButton, !OneOption);
    SetShown(OneButton, OneOption);
}

void UITextPopUp::FitDialogToText() {
    engine::Text* label = content.Get();
    engine::Object* dialog = label ? label->GetObject().Parent() : nullptr;
    if (!dialog)
        return;
    engine::Button* buttons[3] = {yesButton.Get(), noButton.Get(), OneButton.Get()};
    engine::RectTransform& rect = dialog->Transform();
    // The template's layout is read once, before anything is moved, so each later message is
    // fitted from the same starting values.
    if (m_DialogHeight <= 0) {
        m_DialogHeight = rect.Height();
        m_ContentHeight = label->GetObject().Transform().Height();
        for (int i = 0; i < 3; ++i)
            m_ButtonY[i] = buttons[i] ? buttons[i]->GetObject().Transform().AnchoredPosition.Y : 0;
    }
    ApplyStoryTextSizes(label->GetObject());
    // A message that fits gives a growth of 0, which also returns a dialog enlarged earlier to its
    // template size. With room for 120 and a preferred height of 150.4, growth is 151 - 120 = 31:
    // a dialog of 300 becomes 331 and the buttons move down by 15.5.
    const float growth = std::max(0.0f, std::ceil(label->PreferredHeight()) - m_ContentHeight);
    rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical, m_DialogHeight + growth);
    for (int i = 0; i < 3; ++i)
        if (buttons[i])
            buttons[i]->GetObject().Transform().AnchoredPosition.Y = m_ButtonY[i] - growth / 2;
}

void UITextPopUp::Answer(std::function<void()>& action) {
    // Closing comes before the callback, so a popup that the callback opens again is not closed by
    // this answer.
    if (AutoClose)
        Close();
    // A copy runs: the callback may open this popup again and replace the stored ones, which
    // are dropped when it returns.
    if (std::function<void()> run = action)
        run();
    ClearCallback();
}

void UITextPopUp::YesActionFunc() {
    Answer(yesAction);
}

void UITextPopUp::NoActionFunc() {
    Answer(noAction);
}

void UITextPopUp::OnClickBackground() {
    if (backgroundClose)
        Close();
    ClearCallback();
}

void UITextPopUp::ClearCallback() {
    yesAction = nullptr;
    noAction = nullptr;
}

} // namespace game

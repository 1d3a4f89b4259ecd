#include "game/ui/screens/messaging/UIMessageComponent.h"

#include "engine/core/Log.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/AccountScreen.h"
#include "game/ui/framework/ImageScreen.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/messaging/MessagingRules.h"

namespace game {
namespace {

void SetActive(const engine::Image* image, bool active) {
    if (image)
        image->GetObject().SetActive(active);
}

void SetSize(engine::Object& object, float width, float height) {
    object.Transform().SetSizeWithCurrentAnchors(engine::Axis::Horizontal, width);
    object.Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

} // namespace

void UIMessageComponent::Configure(engine::TemplateProperties& properties) {
    properties.Read("Avatar", Avatar);
    properties.Read("Name", Name);
    properties.Read("TextBackground", TextBackground);
    properties.Read("Text", Text);
    properties.Read("contentSizeFitter", contentSizeFitter);
    properties.Read("EmojiImage", EmojiImage);
    properties.Read("Picture", Picture);
    properties.Read("PeriodBubble", PeriodBubble);
}

float UIMessageComponent::Height() const {
    return GetObject().Transform().Height();
}

void UIMessageComponent::SetHeight(float height) {
    GetObject().Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

void UIMessageComponent::SetAvatarVisible(bool visible) {
    SetActive(Avatar.Get(), visible);
}

void UIMessageComponent::ShowOnly(const engine::Image* shown) {
    for (const engine::Image* part :
         {TextBackground.Get(), EmojiImage.Get(), Picture.Get(), PeriodBubble.Get()})
        SetActive(part, part == shown);
}

void UIMessageComponent::SetText(MessageFrameType frame, int account, const std::string& filename,
                                 const History& data, bool showName) {
    const TableController* tables = messaging::ActiveTables();
    if (engine::Image* avatar = Avatar.Get())
        avatar->SetSprite(ImageLoader::GetAvatarByID(account));
    SetAvatarVisible(showName);
    if (engine::Text* name = Name.Get()) {
        name->SetText(tables ? tables->GetAccountText(account) : std::string());
        name->GetObject().SetActive(showName);
    }
    AccountID = account;
    FrameType = frame;
    const float allowance = messaging::BubbleAllowance(showName);

    switch (frame) {
    case MessageFrameType::Image:
        ShowOnly(Picture.Get());
        if (engine::Image* picture = Picture.Get())
            picture->SetSprite(ImageLoader::LoadMessageImage(filename));
        SetHeight(allowance + kPictureHeight);
        break;
    case MessageFrameType::Normal: {
        ShowOnly(TextBackground.Get());
        if (engine::Text* text = Text.Get())
            text->SetText(
                tables ? messaging::TaggedText(*tables, data.MessageContent, data.Tags.value_or(IdList{}))
                       : std::string());
        SizeText();
        if (engine::Text* text = Text.Get())
            ImageLoader::LoadTextEmoji(text->GetObject());
        if (showName)
            if (engine::Text* name = Name.Get())
                ImageLoader::LoadTextEmoji(name->GetObject());
        FitBackground();
        if (const engine::Image* background = TextBackground.Get())
            SetHeight(allowance + background->GetObject().Transform().Height());
        StartTask(DelayFixSize(allowance));
        break;
    }
    case MessageFrameType::Like:
        ShowOnly(EmojiImage.Get());
        if (const engine::Image* heart = EmojiImage.Get())
            SetHeight(allowance + heart->GetObject().Transform().Height());
        break;
    case MessageFrameType::Period:
        SetAvatarVisible(false);
        if (engine::Text* name = Name.Get())
            name->GetObject().SetActive(false);
        ShowOnly(PeriodBubble.Get());
        if (engine::Image* period = PeriodBubble.Get()) {
            engine::RectTransform& rect = period->GetObject().Transform();
            SetHeight(allowance + rect.Height());
            rect.SetLocalPosition({0, rect.LocalPosition().Y, 0});
        }
        break;
    case MessageFrameType::Empty:
        break;
    }
}

void UIMessageComponent::SizeText() {
    engine::Text* text = Text.Get();
    engine::ContentSizeFitter* fitter = contentSizeFitter.Get();
    if (!text || !fitter)
        return;
    engine::Object& label = text->GetObject();
    // Wrapped at the full width first; a text that needs one line only keeps the line's height
    // and takes the width it needs. The line grows with the player's text size.
    const float lineHeight = kTextLineHeight * text->SizeScale();
    SetSize(label, kTextWidth, lineHeight);
    fitter->VerticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->HorizontalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
    engine::RebuildLayout(label);
    if (text->LineCount() <= 1) {
        SetSize(label, kTextWidth, lineHeight);
        fitter->VerticalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
        fitter->HorizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        engine::RebuildLayout(label);
    }
}

void UIMessageComponent::FitBackground() {
    const engine::Text* text = Text.Get();
    const engine::Image* background = TextBackground.Get();
    if (!text || !background)
        return;
    const engine::RectTransform& label = text->GetObject().Transform();
    SetSize(background->GetObject(), label.Width() + kBackgroundExtraWidth,
            label.Height() + kBackgroundExtraHeight);
}

engine::Task UIMessageComponent::DelayFixSize(float rectYoffset) {
    co_await engine::EndOfFrame();
    // The emoji pictures have been placed over the laid-out text by now, which may have
    // changed the text's size.
    FitBackground();
    if (const engine::Image* background = TextBackground.Get())
        SetHeight(background->GetObject().Transform().Height() + rectYoffset);
}

void UIMessageComponent::OnClickAvatar() {
    UIController* controller = UIController::Instance();
    UIControllerBasic* screen = controller ? controller->GetController(UITAG::Profile_Popup) : nullptr;
    if (!screen)
        return;
    if (auto* profile = dynamic_cast<AccountScreen*>(screen))
        profile->Show(AccountID);
    else
        engine::LogError("UIMessageComponent: the Profile_Popup screen does not open on an account");
}

void UIMessageComponent::OnClickPicture() {
    if (engine::Image* picture = Picture.Get())
        OpenImagePopup(*picture, "UIMessageComponent");
}

} // namespace game

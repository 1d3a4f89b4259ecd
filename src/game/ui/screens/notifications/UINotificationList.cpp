/*
 * Fills a scroll layout with rows copied from a template and keeps those rows for later fills.
 * Showing the screen, returning to it and a change of text size all lead to the same Init, which
 * pairs notification i with row i, creates a row only where that slot has none, and hands the row
 * its notification. The row then draws itself with the picture and tap helpers it shares with the
 * push banner.
 */
#include "game/ui/screens/notifications/UINotificationList.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/core/GlobalDefine.h"
#include "game/core/PlayerController.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/StoryTextSize.h"
#include "game/text/EmojiConverter.h"
#include "game/ui/screens/notifications/UIPushNotification.h"

#include <cmath>
#include <string>

namespace game {

void UINotificationComponent::Configure(engine::TemplateProperties& properties) {
    properties.Read("UnreadColor", UnreadColor);
    properties.Read("ReadColor", ReadColor);
    properties.Read("content", content);
    properties.Read("background", background);
    properties.Read("AccountImage", AccountImage);
}

// A null entry leaves the row's text, tint and picture as they were, but nd is cleared, so a tap
// on the row does nothing.
void UINotificationComponent::Init(std::shared_ptr<NotificationData> data) {
    nd = std::move(data);
    if (!nd)
        return;
    if (engine::Text* label = content.Get()) {
        label->SetText(GlobalDefine::GenerateNotificationText(*nd));
        if (EmojiConverter* emoji = label->GetObject().GetComponent<EmojiConverter>())
            emoji->ReplaceEmoji(*label);
    }
    if (engine::Image* image = background.Get())
        image->SetColor(nd->IsRead ? ReadColor : UnreadColor);
    UIPushNotification::SetPicture(AccountImage.Get(), UIPushNotification::GetPushNotificationAvatar(*nd));
}

void UINotificationComponent::OnClick() {
    if (nd)
        UIPushNotification::OnClickPushnotification(*nd);
}

namespace {
const engine::FieldTable<UINotificationList> kUINotificationListFields = {
    {"RowTemplate", &UINotificationList::RowTemplate},
    {"NotifScrollLayout", &UINotificationList::NotifScrollLayout},
};
} // namespace

void UINotificationList::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUINotificationListFields.Bind(properties, *this);
}

void UINotificationList::Show() {
    UIControllerBasic::Show();
    Init();
}

void UINotificationList::UpdatePage() {
    Init();
}

void UINotificationList::Close() {
    UIControllerBasic::Close();
}

void UINotificationList::Init() {
    PlayerController* story = PlayerController::Active();
    engine::Object* root = NotifScrollLayout.Get();
    const UINotificationComponent* prototype = RowTemplate.Get();
    if (!story || !root || !prototype)
        return;
    // Recorded only once the fill can go ahead: after the early return above the old number stays,
    // so OnUpdate still sees a mismatch and tries again on the next frame.
    m_TextSizeGeneration = comfort::TextSizeGeneration();
    // Measured on the template, not on a filled row, so refills do not scale a height that is
    // scaled already: 100 at a scale of 1.5 gives 150 each time.
    const float rowHeight = std::round(prototype->GetObject().Transform().Height() * comfort::TextScale());
    const auto& notifications = story->gameData.Notifications;
    for (std::size_t i = 0; i < notifications.size(); ++i) {
        UINotificationComponent* row =
            i < NotificationObjectList.size() ? NotificationObjectList[i].Get() : nullptr;
        if (!row) {
            engine::Object& object = engine::Instantiate(prototype->GetObject(), *root);
            object.SetName("Notification" + std::to_string(i));
            object.SetActive(true);
            row = object.GetComponent<UINotificationComponent>();
            if (!row)
                return;
            // A new row takes over the empty slot at its own index, which keeps row i paired with
            // notification i.
            if (i < NotificationObjectList.size())
                NotificationObjectList[i] = row;
            else
                NotificationObjectList.push_back(row);
        }
        row->GetObject().Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, rowHeight);
        row->Init(notifications[i]);
        // Moving the rows to the front in list order reverses them: three notifications end up as
        // 2, 1, 0, with the last entry on top.
        row->GetObject().SetAsFirstSibling();
    }
    ApplyStoryTextSizes(*root);
    story->SetAllNotificationRead();
}

void UINotificationList::OnUpdate(float) {
    if (m_TextSizeGeneration != comfort::TextSizeGeneration())
        Init();
}

} // namespace game

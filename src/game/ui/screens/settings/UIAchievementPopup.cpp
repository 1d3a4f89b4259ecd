/*
 * Fills the achievement list from the achievement table and the earned flags of the active player
 * controller, then shows it. Show walks the table once, pairing the row at position n with entry n
 * of ComponentList and copying the template where no live row exists yet. The same walk counts the
 * entries and the earned ones, which PercentText turns into the heading. Rows get their content
 * before the base class shows the screen, so it opens with current data.
 */
#include "game/ui/screens/settings/UIAchievementPopup.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/core/PlayerController.h"
#include "game/tables/AchievementTableData.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"

#include <cmath>

namespace game {

void UIAchievementComponent::Configure(engine::TemplateProperties& properties) {
    properties.Read("Background", Background);
    properties.Read("DisableIcon", DisableIcon);
    properties.Read("Icon", Icon);
    properties.Read("Name", Name);
    properties.Read("Description", Description);
    properties.Read("CompleteColor", CompleteColor);
    properties.Read("UncompleteColor", UncompleteColor);
}

// Sets the icon and tint first, as they need no player controller; without an active one the
// method stops there and both labels keep their earlier text. The texts are looked up on each
// call, which is how a reused row picks up a changed language.
void UIAchievementComponent::SetData(const AchievementTableData& data, bool Complete) {
    if (engine::Image* icon = Icon.Get())
        icon->SetSprite(Complete ? ImageLoader::GetAchievementByID(data.Id) : DisableIcon);
    if (engine::Image* background = Background.Get())
        background->SetColor(Complete ? CompleteColor : UncompleteColor);
    const PlayerController* story = PlayerController::Active();
    if (!story)
        return;
    if (engine::Text* name = Name.Get())
        name->SetText(story->Tables().GetLocaliztionText(data.Name));
    if (engine::Text* description = Description.Get())
        description->SetText(story->Tables().GetLocaliztionText(data.Description));
}

namespace {
const engine::FieldTable<UIAchievementPopup> kUIAchievementPopupFields = {
    {"Percent", &UIAchievementPopup::Percent},
    {"Content", &UIAchievementPopup::Content},
    {"RowTemplate", &UIAchievementPopup::RowTemplate},
};
} // namespace

void UIAchievementPopup::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIAchievementPopupFields.Bind(properties, *this);
}

std::string UIAchievementPopup::PercentText(int earned, int total) {
    // Keeps the division below away from a zero total, which Show passes when there is no table,
    // content or template.
    if (total <= 0)
        return "0%";
    // The cast comes before the division, since whole numbers would give 0 for a partial share.
    // With 1 of 8 earned the share is 12.5 and the text is "13%".
    const float share = static_cast<float>(earned) / static_cast<float>(total) * 100.0f;
    return std::to_string(std::lround(share)) + "%";
}

void UIAchievementPopup::Show() {
    const PlayerController* story = PlayerController::Active();
    engine::Object* content = Content.Get();
    const UIAchievementComponent* prototype = RowTemplate.Get();
    const auto& table = story ? story->Tables()._AchevementTable : nullptr;
    int total = 0;
    int earned = 0;
    if (table && content && prototype) {
        for (const AchievementTableData& row : *table) {
            // The count so far doubles as the row's position: the first entry uses slot 0, the
            // second slot 1. This relies on total growing once per table entry, at the end of the
            // loop.
            const std::size_t n = static_cast<std::size_t>(total);
            UIAchievementComponent* component = n < ComponentList.size() ? ComponentList[n].Get() : nullptr;
            if (!component) {
                engine::Object& object = engine::Instantiate(prototype->GetObject(), *content);
                object.SetName("Achievement" + std::to_string(row.Id));
                object.SetActive(true);
                component = object.GetComponent<UIAchievementComponent>();
                // A slot whose row has gone is filled again in place, so later rows keep their
                // positions; otherwise the list grows by one.
                if (n < ComponentList.size())
                    ComponentList[n] = component;
                else
                    ComponentList.emplace_back(component);
            }
            const bool complete = story->GetAchievement(row.Id);
            if (component)
                component->SetData(row, complete);
            earned += complete ? 1 : 0;
            ++total;
        }
    }
    if (engine::Text* percent = Percent.Get())
        percent->SetText(PercentText(earned, total));
    UIControllerBasic::Show();
}

} // namespace game

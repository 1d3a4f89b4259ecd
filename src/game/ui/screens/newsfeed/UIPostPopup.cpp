/*
 * Shows one given post in a popup by passing it to the embedded page component.
 */
#include "game/ui/screens/newsfeed/UIPostPopup.h"

#include "engine/scene/Layout.h"
#include "engine/templates/TemplateProperties.h"

namespace game {

namespace {
const engine::FieldTable<UIPostPopup> kUIPostPopupFields = {
    {"Component", &UIPostPopup::Component},
};
} // namespace

void UIPostPopup::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIPostPopupFields.Bind(properties, *this);
}

void UIPostPopup::Show(std::shared_ptr<PostData> data) {
    UIControllerBasic::Show();
    if (UIPlayerPostComponent* component = Component.Get(); component && data)
        component->SetPost(*data);
    // Comes after the fill, since new text or a hidden picture can change the sizes; a null post
    // leaves the old content.
    engine::RebuildLayout(GetObject());
}

} // namespace game

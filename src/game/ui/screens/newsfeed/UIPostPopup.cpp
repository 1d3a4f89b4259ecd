#include "game/ui/screens/newsfeed/UIPostPopup.h"

#include "engine/scene/Layout.h"
#include "engine/templates/TemplateProperties.h"

namespace game {

void UIPostPopup::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    properties.Field("Component", Component);
}

void UIPostPopup::Show(std::shared_ptr<PostData> data) {
    UIControllerBasic::Show();
    if (UIPlayerPostComponent* component = Component.Get(); component && data)
        component->SetPost(*data);
    engine::RebuildLayout(GetObject());
}

} // namespace game

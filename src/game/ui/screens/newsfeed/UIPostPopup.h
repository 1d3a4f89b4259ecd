// UIPostPopup: the popup that shows one of the player's posts, opened from a tile of a profile's
// grid, laid out by the composer's page (UIPlayerPostComponent); its close button closes it.
#pragma once

#include "engine/scene/Handle.h"
#include "game/ui/framework/UIControllerBasic.h"
#include "game/ui/screens/newsfeed/UIPlayerPost.h"

#include <memory>

namespace game {

class PostData;

class UIPostPopup : public UIControllerBasic {
public:
    engine::Handle<UIPlayerPostComponent> Component;

    using UIControllerBasic::Show;
    void Show(std::shared_ptr<PostData> data);
    void OnClickClose() { Close(); }

    void Configure(engine::TemplateProperties& properties) override;
};

} // namespace game

// UIPlayerPost: the composer in which the player publishes one of the posts the story engine
// has prepared, one page of a paged view per post, or skips publishing for the day. Either way
// the prepared posts are discarded and the newsfeed comes back. UIPlayerPostComponent is the
// page layout, shared with UIPostPopup (the popup that shows one post from a profile's grid).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ui/framework/UIControllerBasic.h"

namespace engine {
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class PostData;
class UIPageView;

class UIPlayerPostComponent : public engine::Component {
public:
    engine::Handle<engine::Image> Avatar;
    engine::Handle<engine::Text> PlayerName;
    engine::Handle<engine::Image> PostImage;
    engine::Handle<engine::Text> ContentText;
    // The date line the post carries (or will carry, once published) in the feed.
    engine::Handle<engine::Text> DateText;

    void SetPost(const PostData& data);
    void Configure(engine::TemplateProperties& properties) override;
};

class UIPlayerPost : public UIControllerBasic {
public:
    engine::Handle<UIPageView> PostPageView;
    engine::Handle<engine::Object> PlayerPostComponent;

    void Show() override;
    void OnClickPost();
    void OnClickSkip();

    void Configure(engine::TemplateProperties& properties) override;

private:
    // Discards the prepared posts, empties the pages, closes and shows the newsfeed.
    void Leave();
};

} // namespace game

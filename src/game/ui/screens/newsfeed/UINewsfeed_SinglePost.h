// UINewsfeed_SinglePost: one post on its own, as one post card in a vertical scroll view, opened
// from a notification about the post. It slides in from the right, slides out to the right and
// can be swiped away to the right; while it is dragged sideways the post does not scroll. The
// one card is made on first use and refilled for every later post.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/ui/framework/UIControllerBasic.h"
#include "game/ui/screens/newsfeed/SwipeSlide.h"

#include <memory>

namespace engine {
class Object;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class DragFallbackReciever;
class PostData;

class UINewsfeed_SinglePost : public UIControllerBasic {
public:
    static constexpr float kFlickLength = 100;

    engine::Handle<engine::Object> PostTemplate;
    engine::Handle<engine::Object> PostTransform;
    engine::Handle<DragFallbackReciever> dragListener;
    engine::Handle<engine::Text> Title;
    engine::Handle<engine::ScrollRect> MainScrollView;
    engine::Handle<engine::Object> postObject;
    engine::Vec3 OriginalAnchor;
    SwipeToClose Swipe{kFlickLength};

    using UIControllerBasic::Show;
    void Show(std::shared_ptr<PostData> targetPost);
    void Init(std::shared_ptr<PostData> targetPost);
    void ResizeLayout();
    void PlayUIAnimation(bool isShow) override;
    void Close() override;
    void OnClickBack() { Close(); }
    void EndOfAnimation();

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnUpdate(float deltaTime) override;
};

} // namespace game

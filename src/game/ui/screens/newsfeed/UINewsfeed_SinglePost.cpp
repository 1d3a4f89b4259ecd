/*
 * Fills one post card and fits the scrolling content around it. Show stores the view's position,
 * runs the base Show, then hands the post to Init, which creates the card if needed and fills it.
 * Each update refits the content to the card's height and then advances the swipe. The slide, the
 * drag and Close share the Swipe state, and Close stops a running slide before the base class
 * closes.
 */
#include "game/ui/screens/newsfeed/UINewsfeed_SinglePost.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "game/ui/framework/DragFallbackReciever.h"
#include "game/ui/screens/newsfeed/PostText.h"
#include "game/ui/screens/newsfeed/SwipeSlide.h"
#include "game/ui/screens/newsfeed/UINewsfeed_Post.h"

namespace game {

namespace {
// postObject is left out because Init creates that object at run time.
const engine::FieldTable<UINewsfeed_SinglePost> kUINewsfeed_SinglePostFields = {
    {"PostTemplate", &UINewsfeed_SinglePost::PostTemplate},
    {"PostTransform", &UINewsfeed_SinglePost::PostTransform},
    {"dragListener", &UINewsfeed_SinglePost::dragListener},
    {"Title", &UINewsfeed_SinglePost::Title},
    {"MainScrollView", &UINewsfeed_SinglePost::MainScrollView},
};
} // namespace

void UINewsfeed_SinglePost::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUINewsfeed_SinglePostFields.Bind(properties, *this);
}

void UINewsfeed_SinglePost::Show(std::shared_ptr<PostData> targetPost) {
    // Read before the base Show runs, so it holds the position from before this opening;
    // EndOfAnimation puts the view back there.
    OriginalAnchor = GetObject().Transform().LocalPosition();
    UIControllerBasic::Show();
    Init(std::move(targetPost));
    Swipe.Rest();
}

void UINewsfeed_SinglePost::Init(std::shared_ptr<PostData> targetPost) {
    if (engine::ScrollRect* scroll = MainScrollView.Get())
        scroll->SetVerticalNormalizedPosition(1);
    if (DragFallbackReciever* receiver = dragListener.Get()) {
        Swipe.Listen(*this, *receiver);
        // The post does not scroll while the view is pulled sideways.
        Swipe.OnSidewaysDrag = [this] {
            if (DragFallbackReciever* listener = dragListener.Get())
                if (auto* scroll = listener->GetObject().GetComponent<engine::ScrollRect>())
                    scroll->SetEnabled(false);
        };
    }
    engine::Object* parent = PostTransform.Get();
    const engine::Object* prototype = PostTemplate.Get();
    // A live card is reused; if there is none and the parent or the template is missing, the fill
    // below is skipped.
    if (!postObject.Get() && parent && prototype) {
        engine::Object& card = engine::Instantiate(*prototype, *parent);
        card.SetName("PostCard");
        card.SetActive(true);
        postObject = &card;
    }
    if (engine::Object* card = postObject.Get())
        if (auto* post = card->GetComponent<UINewsfeed_Post>())
            post->SetPostWithData(std::move(targetPost), true);
    // Runs after the fill because the card sets its height from its post; a card 900 high makes
    // the parent 900 high.
    ResizeLayout();
}

void UINewsfeed_SinglePost::ResizeLayout() {
    engine::Object* parent = PostTransform.Get();
    engine::Object* card = postObject.Get();
    if (parent && card)
        parent->Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, card->Transform().Height());
}

void UINewsfeed_SinglePost::PlayUIAnimation(bool isShow) {
    Swipe.Slide(*this, isShow);
}

void UINewsfeed_SinglePost::Close() {
    Swipe.StopSlide(*this);
    UIControllerBasic::Close();
}

void UINewsfeed_SinglePost::EndOfAnimation() {
    GetObject().Transform().SetLocalPosition(OriginalAnchor);
    EndUIAnimation(false);
}

void UINewsfeed_SinglePost::OnUpdate(float deltaTime) {
    // The view follows a card that the player has unfolded.
    ResizeLayout();
    Swipe.Update(*this, deltaTime);
}

} // namespace game

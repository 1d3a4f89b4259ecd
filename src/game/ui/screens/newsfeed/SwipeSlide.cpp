#include "game/ui/screens/newsfeed/SwipeSlide.h"

#include "engine/scene/Object.h"
#include "game/ui/framework/UIControllerBasic.h"

namespace game {

engine::Task SlideTask(UIControllerBasic& screen, bool isShow, bool& isPlayingAnimation) {
    engine::RectTransform& rect = screen.GetObject().Transform();
    const float offscreen = 2 * rect.Width();
    const engine::Vec2 step{offscreen / kSlideFrames, 0};
    if (isShow) {
        rect.AnchoredPosition = {offscreen, 0};
        for (int i = 0; i < kSlideFrames; ++i) {
            rect.AnchoredPosition = rect.AnchoredPosition - step;
            co_await engine::EndOfFrame();
        }
        rect.AnchoredPosition = {0, 0};
    } else {
        for (int i = 0; i < kSlideFrames; ++i) {
            rect.AnchoredPosition = rect.AnchoredPosition + step;
            co_await engine::EndOfFrame();
        }
        rect.AnchoredPosition = {offscreen, 0};
    }
    isPlayingAnimation = false;
    screen.EndUIAnimation(isShow);
}

void PlaceOffScreen(UIControllerBasic& screen) {
    engine::RectTransform& rect = screen.GetObject().Transform();
    rect.AnchoredPosition = {2 * rect.Width(), 0};
}

} // namespace game

#include "game/ui/screens/newsfeed/SwipeSlide.h"

#include "engine/scene/Object.h"
#include "game/settings/ComfortSettings.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <limits>

namespace game {

engine::Task SlideTask(UIControllerBasic& screen, bool isShow, bool& isPlayingAnimation) {
    engine::RectTransform& rect = screen.GetObject().Transform();
    const float offscreen = 2 * rect.Width();
    // With reduced motion the screen is in place (or gone) after one frame.
    const int frames = comfort::GetReducedMotion() ? 1 : kSlideFrames;
    const engine::Vec2 step{offscreen / static_cast<float>(frames), 0};
    if (isShow) {
        rect.AnchoredPosition = {offscreen, 0};
        for (int i = 0; i < frames; ++i) {
            rect.AnchoredPosition = rect.AnchoredPosition - step;
            co_await engine::EndOfFrame();
        }
        rect.AnchoredPosition = {0, 0};
    } else {
        for (int i = 0; i < frames; ++i) {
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

float GlideBackStep(float speed, float deltaTime) {
    return comfort::GetReducedMotion() ? std::numeric_limits<float>::infinity() : speed * deltaTime;
}

} // namespace game

/*
 * Moves a whole screen sideways in two ways: the slide is a task that writes AnchoredPosition,
 * while the drag and the glide write LocalPosition from callbacks and Update. DragMove follows the
 * drag, DragEnd either closes the screen or raises the glide flag, and Update works that flag off
 * frame by frame. SlideTask holds a reference to the caller's flag, so the flag's owner has to
 * outlive the task.
 */
#include "game/ui/screens/newsfeed/SwipeSlide.h"

#include "engine/scene/Object.h"
#include "game/settings/ComfortSettings.h"
#include "game/ui/framework/DragFallbackReciever.h"
#include "game/ui/framework/UIControllerBasic.h"
#include "game/ui/screens/newsfeed/PostText.h"

#include <limits>

namespace game {

engine::Task SlideTask(UIControllerBasic& screen, bool isShow, bool& isPlayingAnimation) {
    engine::RectTransform& rect = screen.GetObject().Transform();
    const float offscreen = 2 * rect.Width();
    // With reduced motion the screen is in place (or gone) after one frame.
    const int frames = comfort::GetReducedMotion() ? 1 : kSlideFrames;
    // A screen 1080 wide starts at 2160 and moves 108 in each of 20 frames.
    const engine::Vec2 step{offscreen / static_cast<float>(frames), 0};
    if (isShow) {
        rect.AnchoredPosition = {offscreen, 0};
        for (int i = 0; i < frames; ++i) {
            rect.AnchoredPosition = rect.AnchoredPosition - step;
            co_await engine::EndOfFrame();
        }
        // Set outright, so that rounding in the repeated steps cannot leave the screen slightly
        // off its rest position.
        rect.AnchoredPosition = {0, 0};
    } else {
        for (int i = 0; i < frames; ++i) {
            rect.AnchoredPosition = rect.AnchoredPosition + step;
            co_await engine::EndOfFrame();
        }
        rect.AnchoredPosition = {offscreen, 0};
    }
    // Cleared before the screen is told, so that a new slide begun from EndUIAnimation is not
    // refused.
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

void SwipeToClose::Listen(UIControllerBasic& screen, DragFallbackReciever& receiver) {
    // Both callbacks keep the addresses of this object and the screen, which must stay valid for
    // as long as the receiver can call them.
    receiver.OnDragEndCallback = [this, &screen](float length) { DragEnd(screen, length); };
    receiver.OnDragMoveCallback = [this, &screen](engine::Vec3 delta, bool isHorizontal) {
        DragMove(screen, delta, isHorizontal);
    };
}

void SwipeToClose::Slide(UIControllerBasic& screen, bool isShow) {
    if (m_Sliding)
        return;
    // Raised before the task starts, because the task itself only lowers it.
    m_Sliding = true;
    screen.StartTask(SlideTask(screen, isShow, m_Sliding));
}

void SwipeToClose::StopSlide(UIControllerBasic& screen) {
    screen.StopAllTasks();
    // A stopped SlideTask does not reach its last lines, so its flag is cleared here. Without a
    // running slide the position is left alone.
    if (m_Sliding) {
        PlaceOffScreen(screen);
        m_Sliding = false;
    }
}

void SwipeToClose::DragMove(UIControllerBasic& screen, engine::Vec3 delta, bool isHorizontal) {
    if (!isHorizontal)
        return;
    if (OnSidewaysDrag)
        OnSidewaysDrag();
    engine::RectTransform& rect = screen.GetObject().Transform();
    rect.SetLocalPosition(SwipeMove(rect.LocalPosition(), delta.X));
}

void SwipeToClose::DragEnd(UIControllerBasic& screen, float length) {
    // The screen's position is in layout units, so the display's width is measured in them too.
    const int width = static_cast<int>(DisplayWidthInLayoutUnits(screen.GetObject()));
    if (SwipeCloses(length, screen.GetObject().Transform().LocalPosition().X, width, m_FlickLength))
        screen.Close();
    else
        m_GlidingBack = true;
}

void SwipeToClose::Update(UIControllerBasic& screen, float deltaTime) {
    if (!m_GlidingBack)
        return;
    engine::RectTransform& rect = screen.GetObject().Transform();
    rect.SetLocalPosition(GlideBack(rect.LocalPosition(), GlideBackStep(kGlideSpeed, deltaTime)));
    // GlideBack lands on zero once the rest is within one step, about 16.7 units at 60 frames per
    // second; the tolerance allows for rounding in the transform. A screen let go at X 400 needs
    // about 0.4 s.
    if (rect.LocalPosition().Length() < 0.001f)
        m_GlidingBack = false;
}

} // namespace game

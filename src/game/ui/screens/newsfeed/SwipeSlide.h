// The screens that come in from the right and are swiped away to the right (the profile popup
// and the single post view). SlideTask is their slide: twenty end-of-frame steps between the
// rest position and twice the screen's width (one with reduced motion), then the screen base
// finishes the change of state. SwipeToClose is the rest of the behaviour they share: the slide
// started once, a cut-short slide left off to the right, the sideways drag that pulls the screen,
// and at the drag's end either the close or the glide back to rest (at once with reduced motion).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Task.h"

#include <functional>

namespace game {

class DragFallbackReciever;
class UIControllerBasic;

inline constexpr int kSlideFrames = 20;

// Runs as a task of `screen`; `isPlayingAnimation` is the screen's own flag, cleared at the end.
engine::Task SlideTask(UIControllerBasic& screen, bool isShow, bool& isPlayingAnimation);

// Where a cut-short slide leaves the screen: off to the right, the flag cleared.
void PlaceOffScreen(UIControllerBasic& screen);

// How far a screen dragged aside and let go glides back in a frame: speed x deltaTime, or the
// whole way at once with reduced motion.
float GlideBackStep(float speed, float deltaTime);

// Held by the screen it moves, which it is given at every call: a screen's copy (a template
// instance) then never reaches back to the screen it was copied from.
class SwipeToClose {
public:
    static constexpr float kGlideSpeed = 1000;

    // A drag whose last movement is at least flickLength (layout units) closes the screen.
    explicit SwipeToClose(float flickLength) : m_FlickLength(flickLength) {}

    // Runs at each sideways movement of a drag, before the screen moves (a screen stops its
    // scroll view there, so that it does not scroll while it is pulled).
    std::function<void()> OnSidewaysDrag;

    // Routes the receiver's drags to this swipe of the screen.
    void Listen(UIControllerBasic& screen, DragFallbackReciever& receiver);

    // The slide in or out, unless one is running.
    void Slide(UIControllerBasic& screen, bool isShow);
    // For the screen's Close: stops the screen's tasks, and a slide cut short leaves the screen
    // off to the right.
    void StopSlide(UIControllerBasic& screen);
    bool IsSliding() const { return m_Sliding; }

    void DragMove(UIControllerBasic& screen, engine::Vec3 delta, bool isHorizontal);
    // Closes the screen after a flick or a pull far enough to the right; else it glides back.
    void DragEnd(UIControllerBasic& screen, float length);
    // One frame of the glide back.
    void Update(UIControllerBasic& screen, float deltaTime);
    // At rest again (a screen shown anew).
    void Rest() { m_GlidingBack = false; }
    bool IsGlidingBack() const { return m_GlidingBack; }

private:
    float m_FlickLength;
    bool m_Sliding = false;
    bool m_GlidingBack = false;
};

} // namespace game

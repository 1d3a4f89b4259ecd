// The slide of the screens that come in from the right and are swiped away to the right (the
// profile popup and the single post view): twenty end-of-frame steps between the rest position
// and twice the screen's width, then the screen base finishes the change of state; and the glide
// back of such a screen dragged aside and let go.
#pragma once

#include "engine/scene/Task.h"

namespace game {

class UIControllerBasic;

inline constexpr int kSlideFrames = 20;

// Runs as a task of `screen`; `isPlayingAnimation` is the screen's own flag, cleared at the end.
engine::Task SlideTask(UIControllerBasic& screen, bool isShow, bool& isPlayingAnimation);

// Where a cut-short slide leaves the screen: off to the right, the flag cleared.
void PlaceOffScreen(UIControllerBasic& screen);

// How far a screen dragged aside and let go glides back in a frame: speed x deltaTime, or the
// whole way at once with reduced motion.
float GlideBackStep(float speed, float deltaTime);

} // namespace game

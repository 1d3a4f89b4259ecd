/*
 * Holds the arithmetic and small state machines behind taps, notch insets and paging, with no
 * access to widgets. TapTracker keeps state from press to release and reports through its callback
 * lists; the other functions work from their arguments alone. A page release runs through
 * ChoosePageOnRelease, then ClampPage, then repeated GlideStep calls.
 */
#include "game/ui/framework/InputLogic.h"

#include <cfenv>
#include <cmath>

namespace game {
namespace {

void Invoke(const std::vector<std::function<void()>>& callbacks) {
    for (const auto& callback : callbacks)
        if (callback)
            callback();
}

// nearbyint follows the thread's current rounding mode, so the mode is set for the call and put
// back afterwards: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(float value) {
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(value);
    std::fesetround(previous);
    return static_cast<int>(rounded);
}

} // namespace

void TapTracker::PointerDown(const std::vector<TouchPoint>& touches, bool firstOverWidget) {
    if (touches.empty() || firstOverWidget)
        return;
    beginTouch = touches.front().Position;
    Invoke(BeginCallBackFunction);
    touchCanceled = false;
    isMouseDown = true;
}

void TapTracker::PointerDrag(const std::vector<TouchPoint>& touches) {
    if (touches.empty() || touchCanceled)
        return;
    const float dx = touches.front().Position.X - beginTouch.X;
    const float dy = touches.front().Position.Y - beginTouch.Y;
    // Once set, the cancel holds until the next press or release, even if the finger returns to
    // its starting point.
    if (std::sqrt(dx * dx + dy * dy) > moveCancelBound)
        touchCanceled = true;
}

void TapTracker::PointerUp(const std::vector<TouchPoint>& touches, bool firstOverWidget) {
    // Released over a widget: the widget has the touch, and this element keeps its state.
    if (!touches.empty() && firstOverWidget)
        return;
    // A release without a recorded press also runs the cancel callbacks.
    if (!touchCanceled && isMouseDown)
        Invoke(EndCallBackFunction);
    else
        Invoke(CancelCallBackFunction);
    touchCanceled = false;
    isMouseDown = false;
}

// With a display height of 2000, a safe centre of 950 and a safe height of 1900, the safe top is
// at 1900 and the inset is 100.
int NotchTopInset(float displayHeight, float safeCenterY, float safeHeight) {
    return RoundHalfToEven(displayHeight - (safeCenterY + safeHeight / 2));
}

int NotchBottomInset(float safeCenterY, float safeHeight) {
    return RoundHalfToEven(safeCenterY - safeHeight / 2);
}

// With pages 1200 wide, page 1 rests at -1200. Content released at -1320 was dragged 120: a quick
// touch passes the threshold of 100 and gives page 2, a slow one stays below 300 and keeps page 1.
// The result can lie outside the page range, hence ClampPage.
PageRelease ChoosePageOnRelease(int currentPage, float pageWidth, float contentX, float touchSeconds) {
    PageRelease release;
    // How far the content was dragged left of the current page's place (negative: to the right).
    const float dragged = -pageWidth * static_cast<float>(currentPage) - contentX;
    release.Slow = touchSeconds >= 1.0f;
    const float threshold = release.Slow ? pageWidth / 4 : pageWidth / 12;
    release.Page = currentPage;
    if (dragged > threshold)
        release.Page = currentPage + 1;
    else if (dragged < -threshold)
        release.Page = currentPage - 1;
    return release;
}

// maxPage is a page count, so the last valid page is maxPage - 1; a count of 0 gives -1.
int ClampPage(int page, int maxPage) {
    if (page < 0)
        page = 0;
    if (page >= maxPage)
        page = maxPage - 1;
    return page;
}

Point3 GlideStep(const Point3& position, const Point3& target, bool& arrived) {
    Point3 next{(5 * position.X + target.X) / 6, (5 * position.Y + target.Y) / 6,
                (5 * position.Z + target.Z) / 6};
    const float dx = next.X - target.X, dy = next.Y - target.Y, dz = next.Z - target.Z;
    // Measured after the step: 60 units away moves to 50, while 5.4 away would move to 4.5 and so
    // lands on the target.
    arrived = std::sqrt(dx * dx + dy * dy + dz * dz) < 5;
    return arrived ? target : next;
}

} // namespace game

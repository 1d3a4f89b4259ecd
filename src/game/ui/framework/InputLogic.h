// The decisions of the input components and the paged view, apart from the widget tree: when a
// touch is a tap, how a drag is classified, how far a notch pushes an edge in, which page a
// release chooses and how the content glides there. The components call these with what the
// input system and the layout report.
#pragma once

#include <functional>
#include <vector>

namespace game {

struct Point2 {
    float X = 0;
    float Y = 0;
};
struct Point3 {
    float X = 0;
    float Y = 0;
    float Z = 0;
    bool operator==(const Point3&) const = default;
};

// A current touch as the input system lists them.
struct TouchPoint {
    Point2 Position;
    int FingerId = 0;
};

// The tap detector of ClickEvent.
class TapTracker {
public:
    std::vector<std::function<void()>> BeginCallBackFunction;
    std::vector<std::function<void()>> CancelCallBackFunction;
    std::vector<std::function<void()>> EndCallBackFunction;
    Point2 beginTouch;
    float moveCancelBound = 50;
    bool touchCanceled = false;

    // firstOverWidget: whether the first touch is over an interface widget.
    void PointerDown(const std::vector<TouchPoint>& touches, bool firstOverWidget);
    void PointerDrag(const std::vector<TouchPoint>& touches);
    void PointerUp(const std::vector<TouchPoint>& touches, bool firstOverWidget);
    bool IsMouseDown() const { return isMouseDown; }

private:
    bool isMouseDown = false;
};

// A drag is horizontal when its first movement is more sideways than up or down (a tie is vertical).
inline bool IsHorizontalDrag(float dx, float dy) {
    return (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);
}
// Only the first touch and the primary mouse button drive a screen's swipe.
inline bool IsPrimaryPointer(int pointerId) {
    return pointerId == 0 || pointerId == -1;
}

// The unsafe margins as whole layout offsets, rounded half to even. safeY and safeHeight: the
// safe rectangle's centre y and height, origin at the bottom left.
int NotchTopInset(float displayHeight, float safeCenterY, float safeHeight);
int NotchBottomInset(float safeCenterY, float safeHeight);

// The paged view's rules, for a horizontal view of page width w.
struct PageRelease {
    int Page = 0;
    bool Slow = false; // the touch lasted a second or more
};
PageRelease ChoosePageOnRelease(int currentPage, float pageWidth, float contentX, float touchSeconds);
int ClampPage(int page, int maxPage);
// One frame of the glide: a sixth of the remaining way, or the target once within 5 units.
Point3 GlideStep(const Point3& position, const Point3& target, bool& arrived);

} // namespace game

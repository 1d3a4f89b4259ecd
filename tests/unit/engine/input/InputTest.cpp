/*
 * Drives a Scene with made-up pointer and key events and checks which widgets react. Events are
 * queued on the scene's Input, and a call to Frame then delivers them, so what a test sees depends
 * on where the Frame calls fall between the events. Taps are counted by button callbacks, while
 * drags and moves are written down as text by small listener components, which lets one comparison
 * check receiver, order and movement together.
 */
#include "engine/input/Input.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Anchors and pivot are all at the lower-left corner, so rect is the position and size measured
// from the parent's lower-left corner. The Image is what makes the box something a pointer can
// hit; a test takes that away with RaycastTarget.
Object& AddBox(Object& parent, const char* name, Rect rect) {
    Object& object = parent.AddChild(name);
    RectTransform& t = object.Transform();
    t.AnchorMin = t.AnchorMax = {0, 0};
    t.Pivot = {0, 0};
    t.AnchoredPosition = {rect.X, rect.Y};
    t.SizeDelta = {rect.Width, rect.Height};
    object.AddComponent<Image>();
    return object;
}

// Records the drag events it gets, with their movement.
class DragLog : public Component, public BeginDragReceiver, public DragReceiver, public EndDragReceiver {
public:
    // Borrowed, and must be set before the first drag event because Note uses it unchecked.
    // Several listeners may share one list, which then shows the order they were called in.
    std::vector<std::string>* Lines = nullptr;
    std::string Name;
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }

private:
    // Movement is cut to whole units, so a delta of (20, -5) at the start of a drag reads
    // "scroll:begin:20,-5".
    void Note(const char* what, const PointerEvent& e) {
        Lines->push_back(Name + ":" + what + ":" + std::to_string(int(e.Delta.X)) + "," +
                         std::to_string(int(e.Delta.Y)));
    }
};

// Press and release each get a frame of their own, so a tap here spans two frames.
struct Tap {
    Scene& S;
    void At(int id, Vec2 p) {
        S.GetInput().PointerDown(id, p);
        S.Frame(1 / 60.f);
        S.GetInput().PointerUp(id, p);
        S.Frame(1 / 60.f);
    }
};
} // namespace

TEST(Input, TapsReachTheTopmostButtonOnly) {
    Scene scene({400, 400});
    Object& under = AddBox(scene.Root(), "Under", {0, 0, 200, 200});
    int underTaps = 0, overTaps = 0;
    under.AddComponent<Button>().OnClick = [&] { ++underTaps; };
    Object& over = AddBox(scene.Root(), "Over", {100, 100, 200, 200});
    over.AddComponent<Button>().OnClick = [&] { ++overTaps; };
    Tap tap{scene};
    tap.At(0, {50, 50});
    tap.At(0, {150, 150}); // covered by Over
    tap.At(kMousePointerId, {250, 250});
    tap.At(0, {350, 350}); // nothing there
    // Under gets only the tap at (50, 50). Over gets the one at (150, 150), where both boxes lie,
    // and the mouse tap at (250, 250).
    EXPECT_EQ(underTaps, 1);
    EXPECT_EQ(overTaps, 2);

    over.GetComponent<Button>()->SetInteractable(false);
    tap.At(0, {150, 150});
    EXPECT_EQ(overTaps, 2) << "a non-interactable button swallows the tap without acting";
    EXPECT_EQ(underTaps, 1);

    // The button is reached through the Image on its own object, so this takes Over out of the hit
    // test altogether, whereas the disabled button still blocked Under.
    over.GetComponent<Image>()->RaycastTarget = false;
    tap.At(0, {150, 150});
    EXPECT_EQ(underTaps, 2) << "not a raycast target: the tap goes through";
}

TEST(Input, ReleaseAwayFromThePressIsNoTapAndMasksHideWidgets) {
    Scene scene({400, 400});
    int taps = 0;
    AddBox(scene.Root(), "A", {0, 0, 100, 100}).AddComponent<Button>().OnClick = [&] { ++taps; };
    scene.GetInput().PointerDown(0, {50, 50});
    scene.Frame(1 / 60.f);
    // The release lies outside A, which ends at 100.
    scene.GetInput().PointerUp(0, {300, 300});
    scene.Frame(1 / 60.f);
    EXPECT_EQ(taps, 0);

    Object& mask = AddBox(scene.Root(), "Mask", {200, 200, 100, 100});
    // With the mask's own picture out of the hit test, a hit inside the mask can only come from
    // its child.
    mask.GetComponent<Image>()->RaycastTarget = false;
    mask.AddComponent<RectMask>();
    // Offset by the mask's corner at (200, 200), this box covers 0 to 400 both ways. The point
    // (150, 150) is therefore inside Inner and outside the mask, which spans 200 to 300, and A
    // does not reach it either.
    Object& inner = AddBox(mask, "Inner", {-200, -200, 400, 400});
    inner.AddComponent<Button>().OnClick = [&] { ++taps; };
    EXPECT_EQ(scene.Raycast({250, 250}), &inner);
    EXPECT_EQ(scene.Raycast({150, 150}), nullptr) << "outside the mask the child cannot be hit";
}

TEST(Input, DragsGoToTheNearestReceiverAndCancelTheTap) {
    Scene scene({400, 400});
    std::vector<std::string> lines;
    Object& list = AddBox(scene.Root(), "List", {0, 0, 400, 400});
    auto& first = list.AddComponent<DragLog>();
    first.Lines = &lines;
    first.Name = "scroll";
    // Two receivers on one object both hear each drag event, in the order they were added.
    auto& second = list.AddComponent<DragLog>();
    second.Lines = &lines;
    second.Name = "fallback";
    // The row takes the press but has no drag receiver, so the drag has to climb to its parent
    // List.
    Object& row = AddBox(list, "Row", {0, 100, 400, 100});
    int taps = 0;
    row.AddComponent<Button>().OnClick = [&] { ++taps; };

    Input& input = scene.GetInput();
    input.PointerDown(0, {100, 150});
    scene.Frame(1 / 60.f);
    input.PointerMove(0, {104, 150}); // under the threshold: no drag yet
    scene.Frame(1 / 60.f);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].FingerId, 0);
    EXPECT_EQ(input.Touches()[0].Position, (Vec2{104, 150}));
    EXPECT_TRUE(input.IsPointerOverWidget(0));
    // The delta counts from the previous position, not from the press: (104, 150) to (124, 145) is
    // (20, -5), although the finger is now 24 from where it went down.
    input.PointerMove(0, {124, 145});
    scene.Frame(1 / 60.f);
    input.PointerUp(0, {124, 145});
    scene.Frame(1 / 60.f);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"scroll:begin:20,-5", "fallback:begin:20,-5", "scroll:drag:20,-5",
                                        "fallback:drag:20,-5", "scroll:end:20,-5", "fallback:end:20,-5"}));
    EXPECT_EQ(taps, 0) << "a drag is not a tap";
    EXPECT_EQ(input.Touches().size(), 1u) << "the released touch is listed until the next frame";
    scene.Frame(1 / 60.f);
    EXPECT_TRUE(input.Touches().empty());
}

// Hears the moves of its press and whether the press ended in a drag elsewhere.
class MoveLog : public Component,
                public PointerDownReceiver,
                public PointerMoveReceiver,
                public PointerUpReceiver {
public:
    std::vector<std::string> Lines;
    void OnPointerDown(const PointerEvent&) override { Lines.push_back("down"); }
    void OnPointerMove(const PointerEvent& e) override {
        Lines.push_back("move:" + std::to_string(int(e.Delta.Y)));
    }
    // Dragging is set here even though this component receives no drag events itself; the drag
    // went to another object.
    void OnPointerUp(const PointerEvent& e) override { Lines.push_back(e.Dragging ? "up:dragged" : "up"); }
};

TEST(Input, AMoveListenerInsideAListLeavesTheDragToTheList) {
    Scene scene({400, 400});
    std::vector<std::string> lines;
    Object& list = AddBox(scene.Root(), "List", {0, 0, 400, 400});
    auto& scroll = list.AddComponent<DragLog>();
    scroll.Lines = &lines;
    scroll.Name = "list";
    auto& text = AddBox(list, "Text", {0, 100, 400, 100}).AddComponent<MoveLog>();

    Input& input = scene.GetInput();
    input.PointerDown(0, {100, 150});
    scene.Frame(1 / 60.f);
    input.PointerMove(0, {100, 155}); // under the drag threshold: only the text hears it
    scene.Frame(1 / 60.f);
    // This move of 30 passes the threshold and starts the drag. The text still hears it, but not
    // the next move, which goes to the list alone.
    input.PointerMove(0, {100, 185});
    input.PointerMove(0, {100, 215}); // two moves in one frame: the frame moved 60
    scene.Frame(1 / 60.f);
    // The end reports 60, from 155 to 215, because it sums the frame's two moves, while the drag
    // events carry 30 each.
    input.PointerUp(0, {100, 215});
    scene.Frame(1 / 60.f);
    EXPECT_EQ(text.Lines, (std::vector<std::string>{"down", "move:5", "move:30", "up:dragged"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"list:begin:0,30", "list:drag:0,30", "list:drag:0,30",
                                               "list:end:0,60"}))
        << "the end of the drag carries the last frame's movement";

    // A finger that stands still for a frame before it lets go ends with no movement.
    lines.clear();
    input.PointerDown(0, {100, 150});
    scene.Frame(1 / 60.f);
    input.PointerMove(0, {100, 250});
    scene.Frame(1 / 60.f);
    // A frame without a move brings the frame's movement back to zero, so the end reports 0,0 and
    // not the 100 moved one frame earlier.
    scene.Frame(1 / 60.f);
    input.PointerUp(0, {100, 250});
    scene.Frame(1 / 60.f);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "list:end:0,0");
}

TEST(Input, BackKeyIsReportedForOneFrame) {
    Scene scene;
    scene.GetInput().KeyPressed(Key::Back);
    scene.Frame(1 / 60.f);
    EXPECT_TRUE(scene.GetInput().BackPressed());
    // No key is pressed before this second frame, so it clears the report made by the first.
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(scene.GetInput().BackPressed());
}

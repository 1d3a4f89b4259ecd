/*
 * Exercises the scene tree: component life cycle, deferred destruction, sibling order, cloning and
 * rectangle layout. A recording component writes each hook it receives to a journal owned by the
 * test, so whole call sequences can be compared at once. Tests change the tree and then call
 * Frame, because Start, Update and the final removal of destroyed objects happen there, while
 * activation hooks run at once. The layout test needs no frame, since rectangles are read straight
 * from the transform's values.
 */
#include "engine/scene/Object.h"

#include "engine/context/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Records every life-cycle call as "name:Hook" in a shared journal.
struct Journal {
    std::vector<std::string> Lines;
};

// Turns hook calls into journal lines. The pointer is not owned, so the journal must outlive the
// component; a default-made recorder has none and stays silent.
class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(Journal* journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
    // Lets the clone test see whether a reference is repointed to the copy or left alone.
    Handle<Object> Target;
    int Ticks = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++Ticks;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The null check serves tests that need a component but no journal.
    void Note(const char* hook) {
        if (m_Journal)
            m_Journal->Lines.push_back(m_Name + ":" + hook);
    }
    Journal* m_Journal = nullptr;
    std::string m_Name;
};

// The global instance registers the type during static initialisation, before a test body runs.
struct Registered {
    Registered() { EngineContext::Current().Components().Register<Recorder>("TestRecorder"); }
} g_Registered;
} // namespace

TEST(Object, LifeCycleRunsInOrderAndFollowsTheActiveFlag) {
    Journal journal; // outlives the scene, whose tear-down still writes to it
    Scene scene;
    Object& a = scene.Root().AddChild("A");
    a.AddComponent<Recorder>(&journal, "a");
    // Adding to an active object runs both hooks inside AddComponent; Start waits for the first
    // frame.
    EXPECT_EQ(journal.Lines, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));

    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(journal.Lines,
              (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));

    journal.Lines.clear();
    // The root is already active, so setting the flag again must add no line to the journal.
    scene.Root().SetActive(true);
    a.SetActive(false);
    // The object is inactive during this frame, so no Update is recorded.
    scene.Frame(1 / 60.f);
    a.SetActive(true);
    a.Destroy();
    // Destroy was already called, yet no hook has run for it: it only marks the object.
    EXPECT_EQ(journal.Lines, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
    scene.Frame(1 / 60.f);
    // The marked object still gets one Update in this frame, and only then OnDisable followed by
    // OnDestroy. Start does not run a second time after the object was switched back on.
    EXPECT_EQ(journal.Lines, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update", "a:OnDisable",
                                                       "a:OnDestroy"}));
}

TEST(Object, InactiveParentKeepsChildrenAsleepUntilActivated) {
    Journal journal; // outlives the scene, whose tear-down still writes to it
    Scene scene;
    Object& parent = scene.Root().AddChild("P");
    parent.SetActive(false);
    Object& child = parent.AddChild("C");
    child.AddComponent<Recorder>(&journal, "c");
    // The child's own flag stays true; only the combined state, which includes the parents, is
    // false. Awake is held back as well as OnEnable until that state becomes true.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(journal.Lines.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal.Lines, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST(Object, HandlesSeeDestroyedObjectsAsAbsentOnlyAfterTheFrame) {
    Scene scene;
    Object& a = scene.Root().AddChild("A");
    Object& b = a.AddChild("B");
    auto& recorder = b.AddComponent<Recorder>();
    // Covers the destroyed object, a descendant and a component on that descendant: only A is
    // destroyed explicitly, but all three handles must go empty.
    Handle<Object> ha(a), hb(b);
    Handle<Recorder> hr(recorder);
    a.Destroy();
    EXPECT_EQ(ha.Get(), &a) << "still usable in the frame it was released";
    EXPECT_TRUE(a.IsDestroying());
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hr);
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(Object, DestroyedComponentLeavesItsObject) {
    Scene scene;
    Object& a = scene.Root().AddChild("A");
    auto& recorder = a.AddComponent<Recorder>();
    Handle<Recorder> handle(recorder);
    // Removes the component alone; its object stays in the tree and can still be asked for its
    // count.
    recorder.Destroy();
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(a.ComponentCount(), 0u);
}

TEST(Object, ChildOrderFindAndPaths) {
    Scene scene;
    Object& list = scene.Root().AddChild("List");
    Object& one = list.AddChild("One");
    Object& two = list.AddChild("Two");
    Object& three = list.AddChild("Three");
    // Indices start at 0: One is 0, Two is 1, Three is 2.
    EXPECT_EQ(two.SiblingIndex(), 1);
    // The order becomes Three, One, Two.
    three.SetAsFirstSibling();
    EXPECT_EQ(list.FirstChild(), &three);
    // The order becomes Three, Two, One.
    one.SetAsLastSibling();
    EXPECT_EQ(list.LastChild(), &one);
    // An index past the end is clamped to the last place, giving Three, One, Two.
    two.SetSiblingIndex(99);
    EXPECT_EQ(list.LastChild(), &two);
    EXPECT_EQ(scene.Root().Find("List/One"), &one);
    EXPECT_EQ(scene.Root().Find("List/Missing"), nullptr);
    // The path leaves out the root's name, so it can be passed back to the root's Find.
    EXPECT_EQ(one.Path(), "List/One");

    Object& other = scene.Root().AddChild("Other");
    // Shifts the new parent, so a move that merely kept the anchored position would visibly
    // displace the child.
    other.Transform().AnchoredPosition = {100, 50};
    Vec2 before = one.Transform().ScreenRect().Center();
    one.SetParent(&other, KeepWorldPosition::Yes);
    EXPECT_EQ(one.Transform().ScreenRect().Center(), before) << "kept where it was on screen";
    EXPECT_EQ(one.Path(), "Other/One");
    EXPECT_EQ(list.ChildCount(), 2u);
}

TEST(Object, CloneCopiesTheTreeAndRepointsInnerHandles) {
    Scene scene;
    Object& card = scene.Root().AddChild("Card");
    Object& label = card.AddChild("Label");
    Object& outside = scene.Root().AddChild("Outside");
    auto& recorder = card.AddComponent<Recorder>();
    // Points inside the cloned tree, whereas the label's recorder below points outside it; the two
    // cases must end differently.
    recorder.Target = &label;
    auto& second = label.AddComponent<Recorder>();
    second.Target = &outside;
    // Switched off before cloning, to show that the copy takes over the node's own active flag.
    label.SetActive(false);
    card.Transform().SizeDelta = {300, 120};

    Object& copy = Instantiate(card, scene.Root());
    ASSERT_NE(&copy, &card);
    EXPECT_EQ(copy.Name(), "Card");
    EXPECT_EQ(copy.Transform().SizeDelta, (Vec2{300, 120}));
    Object* copiedLabel = copy.Find("Label");
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_FALSE(copiedLabel->ActiveSelf());
    EXPECT_EQ(copy.GetComponent<Recorder>()->Target.Get(), copiedLabel)
        << "handles inside the tree follow the copy";
    EXPECT_EQ(copiedLabel->GetComponent<Recorder>()->Target.Get(), &outside) << "handles outside stay";
}

TEST(RectTransform, AnchorsPivotAndConversions) {
    Scene scene({1000, 2000});
    Object& panel = scene.Root().AddChild("Panel");
    RectTransform& t = panel.Transform();
    // The anchors span the full width at height 0, so SizeDelta is added to 1000 across and to 0
    // upwards: 1000 - 100 = 900 wide and 0 + 200 = 200 high.
    t.AnchorMin = {0, 0};
    t.AnchorMax = {1, 0};
    t.Pivot = {0.5f, 0};
    t.SizeDelta = {-100, 200};
    t.AnchoredPosition = {0, 50};
    // Relative to the pivot: x starts at -0.5 * 900 = -450, and y at 0 because the pivot is on the
    // lower edge.
    EXPECT_EQ(t.GetRect(), (Rect{-450, 0, 900, 200}));
    // AnchoredPosition minus SizeDelta * Pivot: 0 + 100 * 0.5 = 50 and 50 - 0 = 50. OffsetMax adds
    // SizeDelta * (1 - Pivot) instead: -50 and 50 + 200 = 250.
    EXPECT_EQ(t.OffsetMin(), (Vec2{50, 50}));
    EXPECT_EQ(t.OffsetMax(), (Vec2{-50, 250}));
    // The pivot's reference point between the anchors is 0.5 * 1000 = 500, to which the anchored
    // (0, 50) is added. The screen rectangle then starts at 500 - 450 = 50.
    EXPECT_EQ(t.LocalPosition(), (Vec3{500, 50, 0}));
    EXPECT_EQ(t.ScreenRect(), (Rect{50, 50, 900, 200}));

    // Moves only the upper corner: the lower one stays at (50, 50), so the height grows to 300 -
    // 50 = 250.
    t.SetOffsetMax({-50, 300});
    EXPECT_EQ(t.ScreenRect(), (Rect{50, 50, 900, 250}));
    // Converts back by subtracting the reference point (500, 0), which leaves (100, 60).
    t.SetLocalPosition({600, 60, 0});
    EXPECT_EQ(t.AnchoredPosition, (Vec2{100, 60}));

    Object& child = panel.AddChild("Child");
    // A scale other than 1 makes the round trip meaningful: the inverse must divide by what the
    // forward conversion multiplied.
    child.Transform().LocalScale = {2, 2, 1};
    child.Transform().SizeDelta = {10, 10};
    Vec2 world = child.Transform().LocalToWorld({5, 5});
    EXPECT_EQ(child.Transform().WorldToLocal(world), (Vec2{5, 5}));
    EXPECT_TRUE(child.Transform().ContainsScreenPoint(child.Transform().LocalToWorld({0, 0})));
}

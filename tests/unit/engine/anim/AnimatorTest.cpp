// Animators built from template JSON: a trigger plays a clip once and the state returns by
// its exit time (checked after the frame advanced the clip); booleans and integers gate transitions; keys
// interpolate; bones loop.
#include "engine/anim/Animator.h"

#include "engine/anim/Bones.h"
#include "engine/context/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/widgets/Image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Pop can be entered from any state through Show and leaves at exit time 1. Opened has a single
// key and an empty path, so it acts as a fixed pose on the card itself. Idle has no clip, so
// values that Pop wrote stay in place after the return.
constexpr const char* kHeart = R"({
  "name": "Card",
  "components": [ { "type": "Animator",
    "parameters": { "Show": "Trigger", "Open": "Bool", "Count": "Int" },
    "clips": [
      { "name": "Pop", "length": 1, "tracks": [
        { "path": "Heart", "property": "scale", "keys": [[0, [0, 0]], [0.5, [2, 2]], [1, [1, 1]]] },
        { "path": "Heart", "property": "active", "keys": [[0, true], [1, false]] },
        { "path": "Heart", "property": "alpha", "keys": [[0, 1], [1, 0]] } ] },
      { "name": "Opened", "tracks": [ { "path": "", "property": "anchoredPosition", "keys": [[0, [0, 300]]] } ] } ],
    "states": [ { "name": "Idle" }, { "name": "Pop", "clip": "Pop" }, { "name": "Open", "clip": "Opened" } ],
    "defaultState": "Idle",
    "transitions": [
      { "from": "Any", "to": "Pop", "conditions": ["Show"] },
      { "from": "Pop", "to": "Idle", "exitTime": 1 },
      { "from": "Idle", "to": "Open", "conditions": ["Open", { "parameter": "Count", "mode": "Greater", "value": 2 }] } ] } ],
  "children": [ { "name": "Heart", "active": false, "components": [ { "type": "Image" } ] } ] })";

struct AnimatorFixture : ::testing::Test {
    Scene scene{{400, 400}};
    Object* card = nullptr;
    Animator* animator = nullptr;
    Object* heart = nullptr;
    void SetUp() override {
        Result<Object*> result =
            EngineContext::Current().Templates().InstantiateText(kHeart, "Heart.json", scene.Root());
        ASSERT_TRUE(result) << result.Error();
        card = result.Value();
        animator = card->GetComponent<Animator>();
        heart = card->Find("Heart");
        ASSERT_NE(animator, nullptr);
        // One frame runs before the test body, so the animator already stands in its default state
        // when a test sets its first parameter.
        scene.Frame(0.1f);
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            scene.Frame(dt);
    }
};

TEST_F(AnimatorFixture, TriggerPlaysTheClipOnceThenExits) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(heart->ActiveSelf());
    animator->SetTrigger("Show");
    // The frame that takes the transition enters Pop at time 0, so the 0.1 s steps count from the
    // frame after it.
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Pop");
    EXPECT_TRUE(heart->ActiveSelf());
    Frames(3); // 0.3 s in: scale halfway between 0 and 2 at 0.5 s
    // Scale climbs from 0 to 2 in the first 0.5 s, so at 0.3 s it is 0.3 / 0.5 * 2 = 1.2. Alpha
    // falls from 1 to 0 over the whole second, which leaves 0.7.
    EXPECT_NEAR(heart->Transform().LocalScale.X, 1.2f, 1e-3);
    EXPECT_NEAR(heart->GetComponent<Image>()->GetColor().A, 0.7f, 1e-3);
    // The trigger was used up: the clip does not restart on its own.
    Frames(7);
    // Ten frames after entry the clip reaches 1 s. Its last keys are applied before the state
    // exits, which is why Heart is off and its scale rests at 1 in Idle.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(heart->ActiveSelf());
    EXPECT_NEAR(heart->Transform().LocalScale.X, 1, 1e-3);
    // A second trigger while playing restarts it (from any state).
    animator->SetTrigger("Show");
    Frames(3);
    animator->SetTrigger("Show");
    // Pop stood at 0.2 s before this frame. Any includes the state already playing, so its time
    // drops back to 0.
    Frames(1);
    EXPECT_NEAR(animator->StateTime(), 0, 1e-6);
}

TEST_F(AnimatorFixture, AllConditionsMustHold) {
    animator->SetBool("Open", true);
    animator->SetInteger("Count", 2);
    // Greater is strict: a Count of 2 does not pass the threshold of 2, so Open alone brings no
    // transition.
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetInteger("Count", 3);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_EQ(card->Transform().AnchoredPosition, (Vec2{0, 300}));
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    // Disabling and enabling the object starts over with the defaults.
    card->SetActive(false);
    card->SetActive(true);
    // No frame runs after the object is enabled again, so the reset must come from the switching
    // itself and not from a later update.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Open"));
}

TEST(AnimatorTemplateTest, FaultsNameTheirPlace) {
    Scene scene({100, 100});
    // The condition names Hide while the parameters declare just Show, so loading has to fail.
    const char* bad = R"({ "name": "A", "components": [ { "type": "Animator",
        "parameters": { "Show": "Trigger" }, "states": [ { "name": "Idle" } ],
        "transitions": [ { "from": "Any", "to": "Idle", "conditions": ["Hide"] } ] } ] })";
    Result<Object*> result =
        EngineContext::Current().Templates().InstantiateText(bad, "Bad.json", scene.Root());
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error().find("Bad.json"), std::string::npos) << result.Error();
    EXPECT_NE(result.Error().find("Hide"), std::string::npos) << result.Error();
}

TEST(BonesTest, LoopsSmoothlyOverItsCycle) {
    Scene scene({400, 400});
    const char* json = R"({ "name": "Credits", "components": [ { "type": "Bones", "length": 2,
        "bones": [ { "path": "Body", "position": [[0, [0, 0]], [1, [0, 10]], [2, [0, 0]]] },
                   { "path": "Body/Arm", "rotation": [[0, -20], [1, 20], [2, -20]] } ] } ],
      "children": [ { "name": "Body", "children": [ { "name": "Arm" } ] } ] })";
    Result<Object*> result =
        EngineContext::Current().Templates().InstantiateText(json, "Credits.json", scene.Root());
    ASSERT_TRUE(result) << result.Error();
    Object* arm = result.Value()->Find("Body/Arm");
    scene.Frame(0.5f);
    // Smooth keys: halfway between -20 and 20 at 0.5 s of a 1 s span.
    EXPECT_NEAR(arm->Transform().Rotation, 0, 1e-3);
    // At 0.75 s the easing t * t * (3 - 2t) gives 0.84375, which puts the arm at 13.75 degrees.
    // Linear keys would give 10; the check at 0.5 s cannot tell the two apart, as both pass
    // through 0 there.
    scene.Frame(0.25f);
    EXPECT_NEAR(arm->Transform().Rotation, -20 + 40 * (0.75f * 0.75f * (3 - 1.5f)), 1e-3);
    for (int i = 0; i < 5; ++i)
        scene.Frame(0.25f); // 2 s: one whole cycle
    EXPECT_NEAR(result.Value()->Find("Body")->Transform().LocalPosition().Y, 0, 1e-3);
    EXPECT_NEAR(arm->Transform().Rotation, -20, 1e-3);
}

} // namespace
} // namespace engine

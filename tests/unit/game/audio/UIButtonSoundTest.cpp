/*
 * Builds a scene with an audio manager and two buttons, taps them through the scene's pointer
 * input, and counts how often the click channel is played. The buttons get no reference to the
 * manager, so a click has to travel from the input through the button and its sound component to
 * the manager in the scene. The count runs on through the test, so each check depends on the taps
 * before it.
 */
#include "game/audio/UIButtonSound.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

class CountingChannel : public SoundChannel {
public:
    void SetClip(const std::string&) override {}
    // Counting plays is enough here; stop, pause and clip calls leave no trace.
    void Play() override { ++Plays; }
    void Stop() override {}
    void Pause() override {}
    bool IsPlaying() const override { return false; }
    void SetVolume(float volume) override { m_Volume = std::clamp(volume, 0.0f, 1.0f); }
    float Volume() const override { return m_Volume; }
    int Plays = 0;

private:
    float m_Volume = 1;
};

// Buttons are 200 wide and placed at -300 and 300, so their rectangles do not overlap and a tap on
// one cannot hit the other.
engine::Object& AddButton(engine::Scene& scene, const char* name, float x, bool withSound) {
    engine::Object& object = scene.Root().AddChild(name);
    object.Transform().AnchoredPosition = {x, 0};
    object.Transform().SizeDelta = {200, 200};
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    if (withSound)
        object.AddComponent<UIButtonSound>();
    return object;
}

// The frame after each pointer event gives the scene a press and a release in separate frames,
// both at the centre of the object's current rectangle.
void Tap(engine::Scene& scene, const engine::Object& object) {
    const engine::Vec2 centre = object.Transform().ScreenRect().Center();
    scene.GetInput().PointerDown(engine::kMousePointerId, centre);
    scene.Frame(1.0f / 60.0f);
    scene.GetInput().PointerUp(engine::kMousePointerId, centre);
    scene.Frame(1.0f / 60.0f);
}

TEST(UIButtonSoundTest, OnlyButtonsCarryingItClickAndADisabledButtonIsSilent) {
    AudioManager::ResetStatus();
    engine::Scene scene;
    AudioManager& audio = scene.Root().AddChild("AudioManager").AddComponent<AudioManager>();
    CountingChannel click;
    audio.ButtonSound = &click;
    engine::Object& loud = AddButton(scene, "Loud", -300, true);
    engine::Object& quiet = AddButton(scene, "Quiet", 300, false);
    scene.Frame(1.0f / 60.0f);

    Tap(scene, loud);
    EXPECT_EQ(click.Plays, 1);
    Tap(scene, quiet);
    EXPECT_EQ(click.Plays, 1);
    // The same button sounded a moment ago, so an unchanged count comes from the disabling and not
    // from a missing sound component.
    loud.GetComponent<engine::Button>()->SetInteractable(false);
    Tap(scene, loud);
    EXPECT_EQ(click.Plays, 1);
}

} // namespace
} // namespace game

/*
 * Plays the controller and the manager against a fake sound channel that keeps a list of the calls
 * it receives. Each test resets the class-wide status first, attaches channels by pointer, and
 * then compares volumes and the exact call list. Time passes only through Tick with a fixed step,
 * so fade lengths can be counted in frames.
 */
#include "game/audio/AudioController.h"

#include "game/audio/AudioManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// A source that clamps its volume as the audio layer does and records what it was asked.
class RecordingChannel : public SoundChannel {
public:
    void SetClip(const std::string& path) override { Calls.push_back("clip " + path); }
    void Play() override {
        Playing = true;
        Calls.push_back("play");
    }
    void Stop() override {
        Playing = false;
        Calls.push_back("stop");
    }
    // A pause is recorded but leaves Playing as it was, so IsPlaying still answers true after it.
    void Pause() override { Calls.push_back("pause"); }
    bool IsPlaying() const override { return Playing; }
    // Volume changes are left out of Calls, so the exact comparisons below see just clip, play,
    // stop and pause.
    void SetVolume(float volume) override { m_Volume = std::clamp(volume, 0.0f, 1.0f); }
    float Volume() const override { return m_Volume; }

    std::vector<std::string> Calls;
    bool Playing = false;

private:
    float m_Volume = 1;
};

TEST(AudioControllerTest, AFadeLowersByTheStartVolumeOverTwoSecondsThenRisesToFull) {
    AudioController::ResetStatus();
    AudioController controller;
    RecordingChannel music;
    music.SetVolume(0.5f);
    controller.BackgroundMusic = &music;
    controller.MainTheme = "Audio/MainTheme";
    const float frame = 0.1f;
    controller.Tick(frame);
    controller.ChangeAudio(AudioController::Audio::MainTheme);
    // The first step runs inside the call: 0.5 * 0.1 / 2 lower.
    EXPECT_NEAR(music.Volume(), 0.475f, 1e-5);
    // Counting starts at 1 because ChangeAudio has already taken a step. Each step lowers the
    // volume by 0.025, so 0.5 reaches 0 after 20.
    int frames = 1;
    // The limit of 100 ends the loop even if the volume stays above 0.
    while (music.Volume() > 0 && frames < 100) {
        controller.Tick(frame);
        ++frames;
    }
    EXPECT_EQ(frames, 20);  // two seconds
    controller.Tick(frame); // at 0: the clip changes and the fade in starts
    EXPECT_EQ(music.Calls, std::vector<std::string>{"clip Audio/MainTheme"}); // IsBGMOn is off: no play
    // The rise is measured against full volume, not the starting 0.5: 1 * 0.1 / 2 = 0.05 per step.
    EXPECT_NEAR(music.Volume(), 0.05f, 1e-5);
    // From 0.05, 19 more steps reach 1; the spare ones show that the volume stays there and the
    // fade ends.
    for (int i = 0; i < 30; ++i)
        controller.Tick(frame);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_FALSE(controller.IsFading());
}

TEST(AudioControllerTest, TheScreenSoundPlaysOnlyWhenSwitchedOn) {
    AudioController::ResetStatus();
    AudioController controller;
    RecordingChannel effect;
    controller.BGS = &effect;
    controller.PlaySE(AudioController::SoundEffect::OpenUIButtonSE);
    EXPECT_TRUE(effect.Calls.empty());
    controller.IsSEOn = true;
    controller.PlaySE(AudioController::SoundEffect::CloseUISE);
    EXPECT_EQ(effect.Calls, std::vector<std::string>{"play"});
}

TEST(AudioManagerTest, VolumesOfHundredAndZeroSwitchTheSourcesWithoutRestartingThem) {
    AudioManager::ResetStatus();
    AudioManager manager;
    RecordingChannel music, click;
    manager.BackgroundMusic = &music;
    manager.ButtonSound = &click;
    music.Play();
    manager.UpdateBGMVolume(0.0f);
    EXPECT_EQ(music.Volume(), 0.0f);
    manager.UpdateBGMVolume(100.0f);
    EXPECT_EQ(music.Volume(), 1.0f);
    // The single play is the test's own call above, so neither volume change stopped or restarted
    // the music.
    EXPECT_EQ(music.Calls, std::vector<std::string>{"play"});
    manager.PlayButtonSound();
    // Stopping first lets a quick second press start the click from its beginning.
    EXPECT_EQ(click.Calls, (std::vector<std::string>{"stop", "play"}));
}

} // namespace
} // namespace game

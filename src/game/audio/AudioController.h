// AudioController: a music fader (fade out, change to the main theme, fade in) and the sound
// effect source that the screen framework asks to play when a screen opens or finishes closing.
// Both switches start off and the game turns neither on, so the source stays silent and the
// fader only runs when something calls ChangeAudio.
#pragma once

#include "engine/scene/Component.h"
#include "game/audio/SoundChannel.h"
#include "game/base/Singleton.h"

#include <string>

namespace game {

class AudioController : public engine::Component, public Singleton<AudioController> {
public:
    enum class Audio : int { None = 0, MainTheme = 1 };
    enum class SoundEffect : int { None = 0, OpenUIButtonSE = 1, CloseUISE = 2 };

    static constexpr const char* AudioPath = "Audio/";
    SoundChannel* BackgroundMusic = nullptr;
    std::string MainTheme; // the clip's resource path
    SoundChannel* BGS = nullptr;
    float TargetVolume = 1.0f;
    float FadeTime = 2.0f;
    bool IsBGMOn = false;
    bool IsSEOn = false;

    void Init() { ChangeAudio(Audio::MainTheme); }
    // Starts the fade to the main theme whatever the track asked for; its first step runs now.
    void ChangeAudio(Audio tagetAudio);
    void ChangeToNextClip(const std::string& clip);
    void PlaySE(SoundEffect se);
    void SetToTeaser(bool isPlayTeaser);
    void SwitchMusic();
    void SwitchSE();

    // The frame step of the fade tasks; deltaTime is the frame's duration.
    void Tick(float deltaTime);
    bool IsFading() const { return m_Fade != Fade::None; }

protected:
    void Update() override { Tick(DeltaTime()); }

private:
    enum class Fade { None, Out, In };
    void StepFade();
    Fade m_Fade = Fade::None;
    float m_StartVolume = 0;
    float m_FrameDuration = 1.0f / 60.0f;
};

} // namespace game

#include "game/audio/AudioController.h"

namespace game {

void AudioController::ChangeAudio(Audio tagetAudio) {
    (void)tagetAudio; // there is one track
    if (!BackgroundMusic)
        return;
    m_StartVolume = BackgroundMusic->Volume();
    m_Fade = Fade::Out;
    StepFade();
}

void AudioController::ChangeToNextClip(const std::string& clip) {
    if (!BackgroundMusic)
        return;
    BackgroundMusic->SetClip(clip);
    if (IsBGMOn)
        BackgroundMusic->Play();
    m_Fade = Fade::In;
    StepFade();
}

void AudioController::PlaySE(SoundEffect se) {
    (void)se; // one sound for every effect
    if (IsSEOn && BGS)
        BGS->Play();
}

void AudioController::SetToTeaser(bool isPlayTeaser) {
    if (!BackgroundMusic)
        return;
    if (isPlayTeaser)
        BackgroundMusic->Pause();
    else if (IsBGMOn)
        BackgroundMusic->Play();
}

void AudioController::SwitchMusic() {
    if (!BackgroundMusic)
        return;
    if (IsBGMOn)
        BackgroundMusic->Play();
    else
        BackgroundMusic->Stop();
}

void AudioController::SwitchSE() {
    if (!BGS)
        return;
    if (IsSEOn)
        BGS->Play();
    else
        BGS->Stop();
}

void AudioController::Tick(float deltaTime) {
    m_FrameDuration = deltaTime;
    if (m_Fade != Fade::None)
        StepFade();
}

// One frame of the running fade: the fade out lowers by a share of its start volume (so a full
// fade takes FadeTime whatever the start), the fade in raises by a share of full volume.
void AudioController::StepFade() {
    if (m_Fade == Fade::Out) {
        const float volume = BackgroundMusic->Volume();
        if (volume > 0) {
            BackgroundMusic->SetVolume(volume - m_StartVolume * m_FrameDuration / FadeTime);
            return;
        }
        m_Fade = Fade::None;
        ChangeToNextClip(MainTheme);
        return;
    }
    if (m_Fade == Fade::In) {
        const float volume = BackgroundMusic->Volume();
        if (volume < TargetVolume) {
            BackgroundMusic->SetVolume(volume + m_FrameDuration / FadeTime);
            return;
        }
        m_Fade = Fade::None;
    }
}

} // namespace game

/*
 * Passes volume and playback requests on to two channels, dropping a request when its channel is
 * null.
 */
#include "game/audio/AudioManager.h"

namespace game {

void AudioManager::UpdateBGMVolume(float Volume) {
    if (BackgroundMusic)
        BackgroundMusic->SetVolume(Volume);
}

void AudioManager::UpdateEffectVolume(float Volume) {
    if (ButtonSound)
        ButtonSound->SetVolume(Volume);
}

void AudioManager::PlayBGM() {
    if (BackgroundMusic)
        BackgroundMusic->Play();
}

void AudioManager::StopBGM() {
    if (BackgroundMusic)
        BackgroundMusic->Stop();
}

void AudioManager::PlayButtonSound() {
    if (!ButtonSound)
        return;
    // Stopping first lets a quick second tap restart a click that is still sounding.
    ButtonSound->Stop();
    ButtonSound->Play();
}

} // namespace game

// AudioManager: the music source and the button click source, switched on and off by volume
// (100 is full volume: the audio layer clamps to 0..1). The scene sets their clips and looping.
#pragma once

#include "engine/scene/Component.h"
#include "game/audio/SoundChannel.h"
#include "game/base/Singleton.h"

namespace game {

class AudioManager : public engine::Component, public Singleton<AudioManager> {
public:
    SoundChannel* BackgroundMusic = nullptr;
    SoundChannel* ButtonSound = nullptr;

    void UpdateBGMVolume(float Volume);
    void UpdateEffectVolume(float Volume);
    void PlayBGM();
    void StopBGM();
    // Plays the click from its start.
    void PlayButtonSound();
};

} // namespace game

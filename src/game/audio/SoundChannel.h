// SoundChannel: what the game asks of an audio source (a clip, play, stop, pause, a volume that
// the audio layer clamps to 0..1). The engine's sources implement it; tests use a recording one.
#pragma once

#include <string>

namespace game {

class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void SetClip(const std::string& path) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() const = 0;
    // Stores the volume clamped to 0..1.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
};

} // namespace game

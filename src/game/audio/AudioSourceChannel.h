// The engine's audio source as the game's sound channel (the source lives on a scene object;
// a destroyed source makes the channel silent).
#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Handle.h"
#include "game/audio/SoundChannel.h"

namespace game {

class AudioSourceChannel : public SoundChannel {
public:
    explicit AudioSourceChannel(engine::AudioSource& source) : m_Source(&source) {}

    void SetClip(const std::string& path) override {
        // A music source stays a stream when its track changes.
        if (auto* source = m_Source.Get())
            source->Clip =
                source->Clip.IsStream() ? engine::Audio::LoadStream(path) : engine::Audio::Load(path);
    }
    void Play() override {
        if (auto* source = m_Source.Get())
            source->Play();
    }
    void Stop() override {
        if (auto* source = m_Source.Get())
            source->Stop();
    }
    void Pause() override {
        if (auto* source = m_Source.Get())
            source->Pause();
    }
    bool IsPlaying() const override {
        const auto* source = m_Source.Get();
        return source && source->IsPlaying();
    }
    void SetVolume(float volume) override {
        if (auto* source = m_Source.Get())
            source->SetVolume(volume);
    }
    float Volume() const override {
        const auto* source = m_Source.Get();
        return source ? source->Volume() : 0.0f;
    }

private:
    engine::Handle<engine::AudioSource> m_Source;
};

} // namespace game

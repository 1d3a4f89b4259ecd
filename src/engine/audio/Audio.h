// Audio on SDL2_mixer: the device (opened once; with no sound card it falls back to SDL's
// dummy driver, and failing that runs silent, so CI and headless runs never stop for sound),
// clips loaded from the resource store and cached, and the AudioSource component that plays
// one clip with a volume clamped to 0..1. Short sounds are decoded whole and play on mixer
// channels; music is a streamed clip, decoded as it plays (one stream sounds at a time), so a
// long track costs its compressed bytes rather than minutes of PCM.
#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    bool IsValid() const { return bool(m_Data); }
    // A streamed clip (music): decoded while it plays.
    bool IsStream() const;
    const std::string& Name() const;
    // Length in seconds (0 when silent or invalid).
    float Length() const;
    bool operator==(const AudioClip& other) const { return m_Data == other.m_Data; }

    // The decoded sound or the stream, private to the audio layer.
    struct Data;

private:
    friend class Audio;
    friend class AudioSource;
    std::shared_ptr<Data> m_Data;
};

class Audio {
public:
    // Opens the device (idempotent). Returns false only when even the silent fallback is in use.
    static bool Open();
    static void Close();
    static bool IsOpen();
    // True when no device could be opened and sources only keep their state.
    static bool IsSilent();
    // The name of the SDL audio driver in use ("dummy" in CI), or "none".
    static std::string DriverName();
    // A clip by resource path (.ogg, .wav, .mp3), cached; invalid if absent or undecodable.
    static AudioClip Load(std::string_view path);
    // The same as a streamed clip, for music.
    static AudioClip LoadStream(std::string_view path);

private:
    static AudioClip LoadClip(std::string_view path, bool stream);
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClip Clip;
    bool Loop = false;
    // Starts playing before the source's first frame, once whoever built it has set its clip.
    bool PlayOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return m_Paused; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Volume() const { return m_Volume; }

    void Configure(TemplateProperties& properties) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    bool OwnsChannel() const;
    bool OwnsStream() const;
    void ApplyVolume();
    int m_Channel = -1;
    bool m_Streaming = false;
    uint64_t m_Ticket = 0;
    float m_Volume = 1;
    bool m_Paused = false;
    // Silent mode: playing until this much time has passed (looping clips until stopped).
    bool m_SilentPlaying = false;
    float m_SilentRemaining = 0;
};

} // namespace engine

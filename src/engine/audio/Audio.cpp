/*
 * Plays sounds through one process-wide mixer device, which also holds the clip caches and a
 * record of who started what. Audio opens the device and turns resource paths into shared clips;
 * an AudioSource starts its clip on a free mixer channel, or on the single music stream, and takes
 * a fresh ticket for it. Later calls on the source reach the mixer only while its ticket still
 * matches the one the device recorded. Open comes before loading: a clip loaded earlier holds no
 * sound and stays cached that way until Close.
 */
#include "engine/audio/Audio.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TemplateProperties.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <map>
#include <vector>

namespace engine {

struct AudioClip::Data {
    std::string Name;
    Mix_Chunk* Chunk = nullptr;
    // A stream decodes from its compressed bytes, which must outlive it.
    Mix_Music* Music = nullptr;
    std::string Bytes;
    bool Stream = false;
    float Length = 0;
    // The body runs before the members are destroyed, so the music is freed while Bytes, which it
    // reads from, still exists.
    ~Data() {
        if (Chunk)
            Mix_FreeChunk(Chunk);
        if (Music)
            Mix_FreeMusic(Music);
    }
};

namespace {
constexpr int kChannels = 32;
struct Device {
    bool Open = false;
    bool Silent = false;
    int Frequency = 44100;
    int Channels = 2;
    Uint16 Format = AUDIO_S16SYS;
    std::map<std::string, AudioClip, std::less<>> Clips;
    std::map<std::string, AudioClip, std::less<>> Streams;
    // Which source (by ticket) last started each channel, so a source never stops or reads a
    // channel that another source has taken since.
    std::vector<uint64_t> ChannelOwner = std::vector<uint64_t>(kChannels, 0);
    // The same for the one music stream.
    uint64_t StreamOwner = 0;
    // Tickets start at 1, because 0 in ChannelOwner or StreamOwner means nobody. Close does not
    // reset the count, so a source that lives through a Close cannot match a later owner.
    uint64_t NextTicket = 1;
};
Device& TheDevice() {
    static Device device;
    return device;
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // The last argument is the buffer in sample frames: 1024 at 44100 Hz is about 23 ms of delay.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // SDL counts subsystem inits. Without this one undone, the next TryOpen would keep the
        // driver already chosen instead of picking up the changed environment variable.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
} // namespace

bool AudioClip::IsStream() const {
    return m_Data && m_Data->Stream;
}

const std::string& AudioClip::Name() const {
    static const std::string empty;
    return m_Data ? m_Data->Name : empty;
}

float AudioClip::Length() const {
    return m_Data ? m_Data->Length : 0;
}

bool Audio::Open() {
    Device& device = TheDevice();
    if (device.Open)
        return !device.Silent;
    // Set before the outcome is known: after a failure Open stays true beside Silent, so later
    // calls return at once and do not try the hardware again.
    device.Open = true;
    bool ok = TryOpen();
    if (!ok) {
        // No sound card (CI, containers): SDL picks ALSA and fails; the dummy driver always opens.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok = TryOpen();
    }
    if (!ok) {
        LogWarning(std::string("Audio is off: ") + Mix_GetError());
        device.Silent = true;
        return false;
    }
    // The device may run at other figures than those asked for; Decode needs the real ones to turn
    // bytes into seconds.
    Mix_QuerySpec(&device.Frequency, &device.Format, &device.Channels);
    // The same count as ChannelOwner has entries, so a channel number can index it.
    Mix_AllocateChannels(kChannels);
    return true;
}

void Audio::Close() {
    Device& device = TheDevice();
    if (!device.Open)
        return;
    if (!device.Silent) {
        // Playback stops first, since the clips freed below may be sounding.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Frees the chunks and streams while the mixer is still open.
        device.Clips.clear();
        device.Streams.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device.Clips.clear();
    device.Streams.clear();
    device.StreamOwner = 0;
    device.Open = false;
    device.Silent = false;
    std::fill(device.ChannelOwner.begin(), device.ChannelOwner.end(), 0);
}

bool Audio::IsOpen() {
    return TheDevice().Open;
}
bool Audio::IsSilent() {
    return TheDevice().Silent || !TheDevice().Open;
}

std::string Audio::DriverName() {
    const char* name = IsSilent() ? nullptr : SDL_GetCurrentAudioDriver();
    return name ? name : "none";
}

namespace {
// Decodes a whole sound, or opens a stream over the compressed bytes; false when it does not
// decode.
bool Decode(AudioClip::Data& data, std::string bytes, const Device& device) {
    if (data.Stream) {
        data.Bytes = std::move(bytes);
        // The stream reads straight from data.Bytes, so the bytes are moved to their final place
        // before their address is taken. The 1 passed to the loader hands it the SDL_RWops to
        // free.
        SDL_RWops* rw = SDL_RWFromConstMem(data.Bytes.data(), int(data.Bytes.size()));
        data.Music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!data.Music)
            return false;
        data.Length = float(std::max(0.0, Mix_MusicDuration(data.Music)));
        return true;
    }
    // Here the compressed bytes may go when the function returns: the chunk holds its own decoded
    // samples.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    data.Chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!data.Chunk)
        return false;
    // The chunk is already in the device's format. With 16-bit stereo a frame is 16 / 8 * 2 = 4
    // bytes, so 176400 bytes at 44100 Hz last 1 second.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(device.Format) / 8 * device.Channels;
    data.Length = float(data.Chunk->alen) / float(bytesPerFrame * device.Frequency);
    return true;
}

} // namespace

AudioClip Audio::LoadClip(std::string_view path, bool stream) {
    Device& device = TheDevice();
    auto& cache = stream ? device.Streams : device.Clips;
    // The device outlives the engine contexts: its cache tells their stores apart.
    const ResourceStore& store = EngineContext::Current().Resources();
    const std::string key = store.UniqueName(path);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    AudioClip clip;
    auto extension = store.FindExtension(path, {"ogg", "wav", "mp3"});
    if (extension) {
        auto data = std::make_shared<AudioClip::Data>();
        data->Name = std::string(path);
        data->Stream = stream;
        // While silent the clip is valid and has its name, but no sound and a length of 0.
        if (!IsSilent()) {
            auto bytes = store.ReadBytes(path, *extension);
            if (!bytes || !Decode(*data, std::move(*bytes), device)) {
                LogWarning("The sound " + std::string(path) + "." + *extension + " does not decode");
                data.reset();
            }
        }
        clip.m_Data = std::move(data);
    }
    // Failures are cached too: a missing or undecodable sound is looked up once, and its warning
    // is logged once, until Close empties the cache.
    cache.emplace(key, clip);
    return clip;
}

AudioClip Audio::Load(std::string_view path) {
    return LoadClip(path, false);
}

AudioClip Audio::LoadStream(std::string_view path) {
    return LoadClip(path, true);
}

// Copies the settings but not the channel, ticket or pause, so the copy starts out stopped and
// cannot halt what the original is playing.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), Clip(other.Clip), Loop(other.Loop), PlayOnAwake(other.PlayOnAwake),
      m_Volume(other.m_Volume) {}

AudioSource::~AudioSource() {
    Stop();
}

bool AudioSource::OwnsChannel() const {
    if (m_Channel < 0 || Audio::IsSilent())
        return false;
    return TheDevice().ChannelOwner[size_t(m_Channel)] == m_Ticket;
}

bool AudioSource::OwnsStream() const {
    return m_Streaming && !Audio::IsSilent() && TheDevice().StreamOwner == m_Ticket;
}

void AudioSource::ApplyVolume() {
    // Rounds to the mixer's 0..128 scale: 0.3 gives 38.4 + 0.5, cut to 38.
    int volume = int(m_Volume * MIX_MAX_VOLUME + 0.5f);
    if (OwnsChannel())
        Mix_Volume(m_Channel, volume);
    if (OwnsStream())
        Mix_VolumeMusic(volume);
}

void AudioSource::Start() {
    // Not at awake: a source is usually created first and given its clip after.
    if (PlayOnAwake && !IsPlaying() && !m_Paused)
        Play();
}

void AudioSource::Play() {
    // Gives up the channel or stream held so far; otherwise it would play on with no source able
    // to stop it.
    Stop();
    if (!Clip.IsValid())
        return;
    m_Paused = false;
    const AudioClip::Data& data = *Clip.m_Data;
    if (Audio::IsSilent() || (!data.Chunk && !data.Music)) {
        m_SilentPlaying = true;
        m_SilentRemaining = Clip.Length();
        return;
    }
    Device& device = TheDevice();
    if (data.Music) {
        // The stream is one for the whole mixer: the source that starts it last owns it.
        if (Mix_PlayMusic(data.Music, Loop ? -1 : 1) != 0) {
            LogWarning("The music " + Clip.Name() + " does not play: " + Mix_GetError());
            return;
        }
        m_Streaming = true;
        // The ticket is recorded before ApplyVolume, which does nothing for a source that does not
        // own the stream.
        m_Ticket = device.NextTicket++;
        device.StreamOwner = m_Ticket;
        ApplyVolume();
        return;
    }
    // The last argument counts repeats, so 0 plays once; Mix_PlayMusic above counts plays, so
    // there it is 1. For both, -1 loops until halted.
    int channel = Mix_PlayChannel(-1, data.Chunk, Loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        LogWarning("No free sound channel for " + Clip.Name());
        return;
    }
    m_Channel = channel;
    m_Ticket = device.NextTicket++;
    device.ChannelOwner[size_t(channel)] = m_Ticket;
    // A mixer channel keeps the volume of its previous sound, so it is set on each start.
    ApplyVolume();
}

void AudioSource::Stop() {
    m_SilentPlaying = false;
    m_Paused = false;
    if (OwnsChannel()) {
        Mix_HaltChannel(m_Channel);
        // Cleared only when this source is the owner, so a newer owner's mark stays.
        TheDevice().ChannelOwner[size_t(m_Channel)] = 0;
    }
    if (OwnsStream()) {
        Mix_HaltMusic();
        TheDevice().StreamOwner = 0;
    }
    m_Channel = -1;
    m_Streaming = false;
}

void AudioSource::Pause() {
    if (!IsPlaying())
        return;
    // Set after the IsPlaying test, which is false for a paused source. A sound that has already
    // ended is therefore not marked as paused.
    m_Paused = true;
    if (OwnsChannel())
        Mix_Pause(m_Channel);
    if (OwnsStream())
        Mix_PauseMusic();
}

void AudioSource::UnPause() {
    if (!m_Paused)
        return;
    m_Paused = false;
    if (OwnsChannel())
        Mix_Resume(m_Channel);
    if (OwnsStream())
        Mix_ResumeMusic();
}

bool AudioSource::IsPlaying() const {
    if (m_Paused)
        return false;
    if (m_SilentPlaying)
        return true;
    if (OwnsStream())
        return Mix_PlayingMusic() != 0;
    // Ownership outlasts a sound that ends by itself, so the mixer is asked as well.
    return OwnsChannel() && Mix_Playing(m_Channel);
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::Update() {
    // Without a device a clip "plays" for its length (a looping one until stopped), so game
    // logic that waits for a sound to end behaves the same.
    if (m_SilentPlaying && !Loop && !m_Paused) {
        m_SilentRemaining -= DeltaTime();
        if (m_SilentRemaining <= 0)
            m_SilentPlaying = false;
    }
}

void AudioSource::Configure(TemplateProperties& properties) {
    std::string clip;
    bool stream = false;
    // Read ahead of the clip, as it decides which loader and cache the clip comes from.
    properties.Read("stream", stream);
    if (properties.Read("clip", clip) && !clip.empty()) {
        Clip = stream ? Audio::LoadStream(clip) : Audio::Load(clip);
        if (!Clip.IsValid())
            properties.Fail("clip", "no sound \"" + clip + "\"");
    }
    properties.Read("loop", Loop);
    properties.Read("playOnAwake", PlayOnAwake);
    float volume;
    // Goes through SetVolume for its clamp; volume has no value unless Read found one.
    if (properties.Read("volume", volume))
        SetVolume(volume);
}

} // namespace engine

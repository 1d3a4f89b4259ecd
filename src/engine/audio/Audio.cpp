#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TemplateProperties.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <map>
#include <vector>

namespace engine {

struct AudioClip::Data {
    std::string Name;
    Mix_Chunk* Chunk = nullptr;
    float Length = 0;
    ~Data() {
        if (Chunk)
            Mix_FreeChunk(Chunk);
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
    // Which source (by ticket) last started each channel, so a source never stops or reads a
    // channel that another source has taken since.
    std::vector<uint64_t> ChannelOwner = std::vector<uint64_t>(kChannels, 0);
    uint64_t NextTicket = 1;
};
Device& TheDevice() {
    static Device device;
    return device;
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
} // namespace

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
    Mix_QuerySpec(&device.Frequency, &device.Format, &device.Channels);
    Mix_AllocateChannels(kChannels);
    return true;
}

void Audio::Close() {
    Device& device = TheDevice();
    if (!device.Open)
        return;
    if (!device.Silent) {
        Mix_HaltChannel(-1);
        device.Clips.clear(); // frees the chunks while the mixer is still open
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device.Clips.clear();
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

AudioClip Audio::Load(std::string_view path) {
    Device& device = TheDevice();
    if (auto it = device.Clips.find(path); it != device.Clips.end())
        return it->second;
    AudioClip clip;
    auto extension = ResourceStore::Main().FindExtension(path, {"ogg", "wav", "mp3"});
    if (extension) {
        clip.m_Data = std::make_shared<AudioClip::Data>();
        clip.m_Data->Name = std::string(path);
        if (!IsSilent()) {
            auto bytes = ResourceStore::Main().ReadBytes(path, *extension);
            SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), int(bytes->size())) : nullptr;
            Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!chunk) {
                LogWarning("The sound " + std::string(path) + "." + *extension + " does not decode");
                clip.m_Data.reset();
            } else {
                clip.m_Data->Chunk = chunk;
                int bytesPerFrame = SDL_AUDIO_BITSIZE(device.Format) / 8 * device.Channels;
                clip.m_Data->Length = float(chunk->alen) / float(bytesPerFrame * device.Frequency);
            }
        }
    }
    device.Clips.emplace(std::string(path), clip);
    return clip;
}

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

void AudioSource::Awake() {
    if (PlayOnAwake)
        Play();
}

void AudioSource::Play() {
    Stop();
    if (!Clip.IsValid())
        return;
    m_Paused = false;
    if (Audio::IsSilent() || !Clip.m_Data->Chunk) {
        m_SilentPlaying = true;
        m_SilentRemaining = Clip.Length();
        return;
    }
    int channel = Mix_PlayChannel(-1, Clip.m_Data->Chunk, Loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        LogWarning("No free sound channel for " + Clip.Name());
        return;
    }
    Device& device = TheDevice();
    m_Channel = channel;
    m_Ticket = device.NextTicket++;
    device.ChannelOwner[size_t(channel)] = m_Ticket;
    Mix_Volume(channel, int(m_Volume * MIX_MAX_VOLUME + 0.5f));
}

void AudioSource::Stop() {
    m_SilentPlaying = false;
    m_Paused = false;
    if (OwnsChannel()) {
        Mix_HaltChannel(m_Channel);
        TheDevice().ChannelOwner[size_t(m_Channel)] = 0;
    }
    m_Channel = -1;
}

void AudioSource::Pause() {
    if (!IsPlaying())
        return;
    m_Paused = true;
    if (OwnsChannel())
        Mix_Pause(m_Channel);
}

void AudioSource::UnPause() {
    if (!m_Paused)
        return;
    m_Paused = false;
    if (OwnsChannel())
        Mix_Resume(m_Channel);
}

bool AudioSource::IsPlaying() const {
    if (m_Paused)
        return false;
    if (m_SilentPlaying)
        return true;
    return OwnsChannel() && Mix_Playing(m_Channel);
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.f, 1.f);
    if (OwnsChannel())
        Mix_Volume(m_Channel, int(m_Volume * MIX_MAX_VOLUME + 0.5f));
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
    if (properties.Read("clip", clip) && !clip.empty()) {
        Clip = Audio::Load(clip);
        if (!Clip.IsValid())
            properties.Fail("clip", "no sound \"" + clip + "\"");
    }
    properties.Read("loop", Loop);
    properties.Read("playOnAwake", PlayOnAwake);
    float volume;
    if (properties.Read("volume", volume))
        SetVolume(volume);
}

} // namespace engine

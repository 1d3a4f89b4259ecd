/*
 * Reads and writes the player's comfort preferences straight through the preference store, with no
 * cached copy. Getters check what they read, because the stored number may be anything. Setting a
 * level only stores it: the audio changes when one of the Apply functions is called afterwards,
 * which combines the caller's switch with the stored level. Text size also has an in-memory change
 * counter that layouts can compare with the value they last saw.
 */
#include "game/settings/ComfortSettings.h"

#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <iterator>

namespace game::comfort {
namespace {

unsigned g_TextSizeGeneration = 0;

bool IsTextSize(int percent) {
    return std::find(std::begin(kTextSizes), std::end(kTextSizes), percent) != std::end(kTextSizes);
}

int ReadLevel(const char* key) {
    const std::optional<int32_t> value = engine::EngineContext::Current().Preferences().GetInt(key);
    // An out-of-range value is not pulled to the nearest end: -1 reads as 100, not 0.
    if (!value || *value < 0 || *value > kMaxLevel)
        return kMaxLevel;
    return *value;
}

} // namespace

Pacing GetPacing(const engine::PreferenceStore& store) {
    const std::optional<int32_t> value = store.GetInt(kPacingKey);
    // The range test and the + 1 in NextPacing both rely on the pacing values being consecutive,
    // from Relaxed to Instant.
    if (!value || *value < static_cast<int32_t>(Pacing::Relaxed) ||
        *value > static_cast<int32_t>(Pacing::Instant))
        return Pacing::Normal;
    return static_cast<Pacing>(*value);
}

Pacing GetPacing() {
    return GetPacing(engine::EngineContext::Current().Preferences());
}

void SetPacing(Pacing pacing) {
    engine::EngineContext::Current().Preferences().SetInt(kPacingKey, static_cast<int32_t>(pacing));
}

Pacing NextPacing(Pacing pacing) {
    return pacing == Pacing::Instant ? Pacing::Relaxed
                                     : static_cast<Pacing>(static_cast<int32_t>(pacing) + 1);
}

float PacingScale(Pacing pacing) {
    switch (pacing) {
    case Pacing::Relaxed:
        return 1.5f;
    case Pacing::Normal:
        return 1.0f;
    case Pacing::Quick:
        return 0.4f;
    case Pacing::Instant:
        return 0.0f;
    }
    // Reached only by a value outside the enumerators, which then runs at normal speed.
    return 1.0f;
}

int GetMusicLevel() {
    return ReadLevel(kMusicLevelKey);
}

int GetSoundLevel() {
    return ReadLevel(kSoundLevelKey);
}

void SetMusicLevel(int level) {
    engine::EngineContext::Current().Preferences().SetInt(kMusicLevelKey, std::clamp(level, 0, kMaxLevel));
}

void SetSoundLevel(int level) {
    engine::EngineContext::Current().Preferences().SetInt(kSoundLevelKey, std::clamp(level, 0, kMaxLevel));
}

int StepLevel(int level, int steps) {
    // A level between steps (an old or hand-edited value) moves to the neighbouring step first.
    const int base = steps < 0 ? (level + kLevelStep - 1) / kLevelStep : level / kLevelStep;
    // Division rounds against the direction of travel: 45 up one step is 4 + 1, giving 50, and 45
    // down one step is 5 - 1, giving 40. Zero steps turns 45 into 40.
    return std::clamp((base + steps) * kLevelStep, 0, kMaxLevel);
}

bool GetReducedMotion() {
    return engine::EngineContext::Current().Preferences().GetInt(kReducedMotionKey).value_or(0) != 0;
}

void SetReducedMotion(bool on) {
    engine::EngineContext::Current().Preferences().SetInt(kReducedMotionKey, on ? 1 : 0);
}

int GetTextSize(const engine::PreferenceStore& store) {
    const std::optional<int32_t> value = store.GetInt(kTextSizeKey);
    // A size not in the list is not rounded to a neighbour: 120 reads as 100.
    return value && IsTextSize(*value) ? *value : kTextSizes[0];
}

int GetTextSize() {
    return GetTextSize(engine::EngineContext::Current().Preferences());
}

void SetTextSize(int percent) {
    // Setting the size already in effect must not raise the counter, or layouts would be redone
    // for nothing. An unlisted size is ignored.
    if (!IsTextSize(percent) || percent == GetTextSize())
        return;
    engine::EngineContext::Current().Preferences().SetInt(kTextSizeKey, percent);
    ++g_TextSizeGeneration;
}

int NextTextSize(int percent) {
    const auto* found = std::find(std::begin(kTextSizes), std::end(kTextSizes), percent);
    // The end test comes first, since found + 1 is valid only for a found element. Both 130 and an
    // unlisted 120 lead to 100.
    if (found == std::end(kTextSizes) || found + 1 == std::end(kTextSizes))
        return kTextSizes[0];
    return *(found + 1);
}

float TextScale() {
    return static_cast<float>(GetTextSize()) / 100.0f;
}

unsigned TextSizeGeneration() {
    return g_TextSizeGeneration;
}

float Volume(bool switchedOn, int level) {
    // The cast comes before the division, so 70 gives 0.7 and not an integer 0. Switching off
    // yields 0 without touching the stored level, which returns when the switch is on again.
    return switchedOn ? static_cast<float>(std::clamp(level, 0, kMaxLevel)) / kMaxLevel : 0.0f;
}

void ApplyMusicVolume(bool music) {
    // Without an audio manager nothing is applied, but the level stays stored for the next call.
    if (AudioManager* audio = AudioManager::Instance())
        audio->UpdateBGMVolume(Volume(music, GetMusicLevel()));
}

void ApplySoundVolume(bool soundEffect) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->UpdateEffectVolume(Volume(soundEffect, GetSoundLevel()));
}

void ApplyVolumes(bool music, bool soundEffect) {
    ApplyMusicVolume(music);
    ApplySoundVolume(soundEffect);
}

} // namespace game::comfort

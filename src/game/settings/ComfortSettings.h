// Comfort settings: how fast the chat types, how loud the music and the button sounds are,
// whether screens move and how large the story's texts are. The one place that keeps them: each is read from
// and written to the preference store under its own "comfort." key at once (the save record's keys are never
// touched), so a change applies at the next read and lasts into the next start. Screens read
// them here; a missing or out-of-range value reads as the default.
#pragma once

#include <cstdint>

namespace engine {
class PreferenceStore;
}

namespace game::comfort {

enum class Pacing : int32_t { Relaxed = 0, Normal = 1, Quick = 2, Instant = 3 };

inline constexpr const char* kPacingKey = "comfort.pacing";
inline constexpr const char* kMusicLevelKey = "comfort.musicLevel";
inline constexpr const char* kSoundLevelKey = "comfort.soundLevel";
inline constexpr const char* kReducedMotionKey = "comfort.reducedMotion";
inline constexpr const char* kTextSizeKey = "comfort.textSize";

inline constexpr int kLevelStep = 10;
inline constexpr int kMaxLevel = 100;

// The main preference store unless told otherwise (tests pass their own).
Pacing GetPacing(const engine::PreferenceStore& store);
Pacing GetPacing();
void SetPacing(Pacing pacing);
// The next pacing on the settings row: Relaxed, Normal, Quick, Instant, then Relaxed again.
Pacing NextPacing(Pacing pacing);
// The factor the chat's pauses and typing times are multiplied by: 0 for Instant.
float PacingScale(Pacing pacing);

// Levels 0 to 100 (default 100), stored as whole steps of kLevelStep.
int GetMusicLevel();
int GetSoundLevel();
void SetMusicLevel(int level);
void SetSoundLevel(int level);
// level moved by steps of kLevelStep and kept within 0..100.
int StepLevel(int level, int steps);

bool GetReducedMotion();
void SetReducedMotion(bool on);

// The size of the story's texts (posts, comments, chat lines and answers, notifications,
// banners, pop-ups) in percent of the templates' sizes: 100, 115 or 130, stored as the percent.
inline constexpr int kTextSizes[] = {100, 115, 130};
int GetTextSize(const engine::PreferenceStore& store);
int GetTextSize();
void SetTextSize(int percent);
// The next size on the settings row: 100, 115, 130, then 100 again.
int NextTextSize(int percent);
// The factor the story's font sizes are multiplied by (1.3 for 130).
float TextScale();
// Counts the changes of the text size in this run, so that what laid itself out at one size
// notices that it is no longer current.
unsigned TextSizeGeneration();

// The channel volume (0 to 1) for a switch that is on or off at this level.
float Volume(bool switchedOn, int level);
// Applies a switch of the game state with its current level to its channel of the audio (the
// other channel is left as it is), or both.
void ApplyMusicVolume(bool music);
void ApplySoundVolume(bool soundEffect);
void ApplyVolumes(bool music, bool soundEffect);

} // namespace game::comfort

// StorageNotice: tells the player, once, when their progress cannot be saved (a full disk, a
// read-only data folder, a save held by another program), in a one-button text pop-up in the
// current language. Reads the preference store's problem each frame; depends on the screen
// stack and the story engine's tables only.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace game {

class StorageNotice : public engine::Component {
public:
    // Progress cannot be saved for now (full disk, I/O error): free some space.
    static constexpr int32_t kNoSpaceTID = 10500;
    // Progress cannot be saved in this session (read-only folder, save in use elsewhere).
    static constexpr int32_t kCannotSaveTID = 10501;

    static int32_t TextFor(engine::PreferenceStore::ProblemKind kind);

protected:
    void Update() override;

private:
    std::optional<engine::PreferenceStore::WriteProblem> m_Waiting;
};

} // namespace game

// The save system: the current save ("Save") and the numbered save slots ("Record001", ...)
// in the preference store, each the Base64 text of the encoded game state. The live state is
// the active story engine's; the store is the process-wide preference store.
#pragma once

#include "game/core/GameData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

class SaveSystem {
public:
    static constexpr std::string_view SaveName = "Save";
    static constexpr std::string_view DownloadFlagName = "DownloadAsset";
    // Beside each save, the version of the content it was made with (ContentVersion): under
    // "SaveContent" for the current save and "Record001Content" and so on for the slots. The
    // save record itself is left as the format has it.
    static constexpr std::string_view ContentKeySuffix = "Content";

    // The version of the content in use, stamped beside the saves from now on (empty: none).
    static void SetContentVersion(std::string version);
    static const std::string& CurrentContentVersion();
    // The version stored beside the current save, if any.
    static std::optional<std::string> SavedContentVersion();

    // Stamps the live state's SaveTime with the current local time (the live state's, even
    // when data is another record), then stores the Base64 text of data under "Save".
    static void SaveGame(const GameData& data);
    // The current save, or nothing when it is absent, empty or undecodable. A save made with
    // other content (its stored version differs from the one in use) loads all the same, with
    // one log line saying so.
    static std::optional<GameData> LoadSave();
    // Base64-decodes and decodes a save text; nothing on any failure.
    static std::optional<GameData> DeserializeSaveData(std::string_view dataString);
    // The Base64 text of the encoded record.
    static std::string SerializeSaveData(const GameData& data);
    static void RemoveRecord();
    static bool IsRecord();
    static bool GetDownloadState();
    static void SetDowloadState(bool isDownload);

    static engine::PreferenceStore& Store();
};

// The save slots, kept under "Record" + number (at least three digits) with the highest number
// ever used under "RecordMax". Numbers are never reused.
class SaveSlots {
public:
    struct Slot {
        int32_t Number = 0;
        std::optional<std::string> PlayerName;
        int32_t PlayerAvatarIndex = 0;
        DateTime SaveTime;
        int32_t StroyDay = 0;
    };

    static std::string RecordKey(int32_t number);
    // Stores the live state as it is (its save time is not stamped anew) in a new slot; returns
    // the slot's number.
    static int32_t Add(const GameData& live);
    // The slots that decode, newest number first.
    static std::vector<Slot> List();
    static void Remove(int32_t number);
    // Makes the slot the current save (SaveGame of its record). False, changing nothing, when
    // the slot is empty, gone or undecodable. The caller then restarts the game from Init.
    static bool Restore(int32_t number);
};

} // namespace game

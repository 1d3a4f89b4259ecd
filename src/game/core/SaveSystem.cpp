#include "game/core/SaveSystem.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/Base64.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveCodec.h"

#include <cstdio>

namespace game {

engine::PreferenceStore& SaveSystem::Store() {
    return engine::PreferenceStore::Main();
}

std::string SaveSystem::SerializeSaveData(const GameData& data) {
    const std::string_view bytes = EncodeGameDataView(data);
    std::string text;
    Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text);
    return text;
}

namespace {
// The record last stored under "Save" by SaveGame (empty once the key is removed).
std::string& LastSavedBytes() {
    static std::string bytes;
    return bytes;
}
} // namespace

void SaveSystem::SaveGame(const GameData& data) {
    if (PlayerController* player = PlayerController::Active())
        player->gameData.SaveTime = DateTime::Now();
    // Every frame writes a text of the same size: reuse the buffer of a replaced one.
    engine::PreferenceStore& store = Store();
    const std::string_view bytes = EncodeGameDataView(data);
    std::string text = store.TakeSpareText();
    Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text);
    // A still screen saves the same state every frame with a new time stamp: such a save may
    // wait for the store's relaxed interval; any change of the state itself is committed soon.
    std::string& last = LastSavedBytes();
    const bool onlyTime = !last.empty() && store.HasKey(SaveName) && SameExceptSaveTime(last, bytes);
    last.assign(bytes);
    store.SetString(SaveName, std::move(text),
                    onlyTime ? engine::PreferenceStore::Urgency::Relaxed
                             : engine::PreferenceStore::Urgency::Soon);
}

std::optional<GameData> SaveSystem::LoadSave() {
    const std::optional<std::string> text = Store().GetString(SaveName);
    if (!text || text->empty())
        return std::nullopt;
    return DeserializeSaveData(*text);
}

std::optional<GameData> SaveSystem::DeserializeSaveData(std::string_view dataString) {
    const std::optional<std::string> bytes = Base64Decode(dataString);
    if (!bytes)
        return std::nullopt;
    return DecodeGameData(*bytes);
}

void SaveSystem::RemoveRecord() {
    LastSavedBytes().clear();
    Store().DeleteKey(SaveName);
}

bool SaveSystem::IsRecord() {
    return Store().HasKey(SaveName);
}

bool SaveSystem::GetDownloadState() {
    const std::optional<std::string> text = Store().GetString(DownloadFlagName);
    if (!text)
        return false;
    // "True" or "False" in any letter case; any other text reads as false.
    std::string word;
    for (char c : *text)
        word.push_back(char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return word == "true";
}

void SaveSystem::SetDowloadState(bool isDownload) {
    Store().SetString(DownloadFlagName, isDownload ? "True" : "False");
}

std::string SaveSlots::RecordKey(int32_t number) {
    char key[32];
    std::snprintf(key, sizeof key, "Record%03d", int(number));
    return key;
}

int32_t SaveSlots::Add(const GameData& live) {
    engine::PreferenceStore& store = SaveSystem::Store();
    const int32_t number = store.GetInt("RecordMax").value_or(0) + 1;
    store.SetInt("RecordMax", number);
    store.SetString(RecordKey(number), SaveSystem::SerializeSaveData(live));
    return number;
}

std::vector<SaveSlots::Slot> SaveSlots::List() {
    engine::PreferenceStore& store = SaveSystem::Store();
    std::vector<Slot> slots;
    for (int32_t n = store.GetInt("RecordMax").value_or(0); n >= 0; --n) {
        const std::string text = store.GetString(RecordKey(n)).value_or(std::string());
        if (text.empty())
            continue;
        const std::optional<GameData> data = SaveSystem::DeserializeSaveData(text);
        if (!data)
            continue;
        slots.push_back(Slot{n, data->PlayerName, data->PlayerAvatarIndex, data->SaveTime, data->StroyDay});
    }
    return slots;
}

void SaveSlots::Remove(int32_t number) {
    SaveSystem::Store().DeleteKey(RecordKey(number));
}

bool SaveSlots::Restore(int32_t number) {
    const std::string text = SaveSystem::Store().GetString(RecordKey(number)).value_or(std::string());
    if (text.empty())
        return false;
    const std::optional<GameData> data = SaveSystem::DeserializeSaveData(text);
    if (!data)
        return false;
    SaveSystem::SaveGame(*data);
    return true;
}

} // namespace game

#include "game/core/SaveSystem.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Base64.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveCodec.h"

#include <cstdio>

namespace game {

engine::PreferenceStore& SaveSystem::Store() {
    return engine::EngineContext::Current().Preferences();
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

struct ContentNote {
    std::string Version;  // the content in use
    bool Stamped = false; // the current save's note says Version
};

ContentNote& Note() {
    static ContentNote note;
    return note;
}

std::string ContentKey(std::string_view saveKey) {
    return std::string(saveKey) + std::string(SaveSystem::ContentKeySuffix);
}

// Writes the version of the content in use beside the current save, once per change.
void StampContent(engine::PreferenceStore& store) {
    ContentNote& note = Note();
    if (note.Stamped || note.Version.empty())
        return;
    const std::string key = ContentKey(SaveSystem::SaveName);
    if (store.GetString(key) != note.Version)
        store.SetString(key, note.Version);
    note.Stamped = true;
}
} // namespace

void SaveSystem::SetContentVersion(std::string version) {
    Note().Version = std::move(version);
    Note().Stamped = false;
}

const std::string& SaveSystem::CurrentContentVersion() {
    return Note().Version;
}

std::optional<std::string> SaveSystem::SavedContentVersion() {
    return Store().GetString(ContentKey(SaveName));
}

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
    StampContent(store);
}

std::optional<GameData> SaveSystem::LoadSave() {
    const std::optional<std::string> text = Store().GetString(SaveName);
    if (!text || text->empty())
        return std::nullopt;
    std::optional<GameData> data = DeserializeSaveData(*text);
    if (data) {
        const std::optional<std::string> made = SavedContentVersion();
        const std::string& now = Note().Version;
        if (made && !now.empty() && *made != now)
            engine::LogInfo("Save: made with other content (" + *made + "; this content is " + now +
                            "); what it names that the content no longer has is left out");
        // From here on the save holds a state of this content.
        Note().Stamped = false;
    }
    return data;
}

std::optional<GameData> SaveSystem::DeserializeSaveData(std::string_view dataString) {
    const std::optional<std::string> bytes = Base64Decode(dataString);
    if (!bytes)
        return std::nullopt;
    engine::Result<GameData> decoded = DecodeGameData(*bytes);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded).Value();
}

void SaveSystem::RemoveRecord() {
    LastSavedBytes().clear();
    Store().DeleteKey(SaveName);
    Store().DeleteKey(ContentKey(SaveName));
    Note().Stamped = false;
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
    int32_t number = store.GetInt("RecordMax").value_or(0) + 1;
    // A slot already under the next number (a store whose "RecordMax" fell behind its slots) is
    // never written over: the new slot takes the first free number after it.
    while (store.HasKey(RecordKey(number)))
        ++number;
    store.SetInt("RecordMax", number);
    store.SetString(RecordKey(number), SaveSystem::SerializeSaveData(live));
    if (!Note().Version.empty())
        store.SetString(ContentKey(RecordKey(number)), Note().Version);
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
    SaveSystem::Store().DeleteKey(ContentKey(RecordKey(number)));
}

bool SaveSlots::Restore(int32_t number) {
    const std::string text = SaveSystem::Store().GetString(RecordKey(number)).value_or(std::string());
    if (text.empty())
        return false;
    const std::optional<GameData> data = SaveSystem::DeserializeSaveData(text);
    if (!data)
        return false;
    SaveSystem::SaveGame(*data);
    // The restored save keeps the note of the content it was made with (none for a slot from
    // before the notes), so the load that follows can tell.
    engine::PreferenceStore& store = SaveSystem::Store();
    if (const std::optional<std::string> made = store.GetString(ContentKey(RecordKey(number))))
        store.SetString(ContentKey(SaveSystem::SaveName), *made);
    else
        store.DeleteKey(ContentKey(SaveSystem::SaveName));
    Note().Stamped = false;
    return true;
}

} // namespace game

#include "game/authoring/DayStart.h"

#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/authoring/StoryConsole.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/tables/TableController.h"

#include <fstream>
#include <memory>
#include <string>

namespace game::authoring {
namespace {

// Restores the process-wide store when the day start is done with its own.
class MainStoreScope {
public:
    explicit MainStoreScope(engine::PreferenceStore& store)
        : m_Previous(&engine::EngineContext::Current().Preferences()) {
        engine::EngineContext::Current().UsePreferences(&store);
    }
    ~MainStoreScope() { engine::EngineContext::Current().UsePreferences(m_Previous); }
    MainStoreScope(const MainStoreScope&) = delete;
    MainStoreScope& operator=(const MainStoreScope&) = delete;

private:
    engine::PreferenceStore* m_Previous;
};

// One step along the first path: the first answer of the first conversation that waits, else
// the first prepared post, else the next day when the day is over. False when none applies.
bool StepAlongFirstPath(PlayerController& player) {
    GameData& data = player.gameData;
    for (const auto& conversation : data.MessageList) {
        const std::vector<MessageContentData> options = conversation->GetOptions();
        if (!options.empty()) {
            conversation->SelectOption(options.front());
            return true;
        }
    }
    if (!data.PlayerPost.empty()) {
        player.InsertPlayerPost(data.PlayerPost.front());
        player.ClearPlayerPostData();
        return true;
    }
    if (data.NextDay) {
        player.NextStoryDay();
        return true;
    }
    return false;
}

} // namespace

std::string PrepareDayStart(const engine::ResourceStore& content, const std::filesystem::path& dataDir,
                            int day, const std::filesystem::path& choicesFile) {
    if (day < 2)
        return "--day takes a story day from 2 (day 1 is a new game)";
    engine::PreferenceStore store(engine::PreferenceStore::DefaultFile(dataDir));
    if (store.HasKey(SaveSystem::SaveName) && !store.HasKey(kDayStartKey))
        return "the data folder " + dataDir.string() +
               " holds a player's save; start a later day in another folder (--data-dir)";
    MainStoreScope scope(store);
    TableController tables(content);
    if (!tables.InitCSV().Ok())
        return "the content does not load (see the log)";
    PlayerController player(tables, store, &content);
    player.Init();
    // The onboarding is skipped: a name and an avatar for the texts and pictures that show them.
    player.gameData.PlayerName = kDayStartName;
    player.gameData.PlayerAvatarIndex = 1;
    // The console's answers (events, dumps) are not wanted here; its problems are.
    StoryConsole console(tables, player);
    if (!choicesFile.empty()) {
        std::ifstream in(choicesFile);
        if (!in)
            return "cannot read the choices file " + choicesFile.string();
        std::string line, answer;
        for (int number = 1; std::getline(in, line) && player.gameData.StroyDay < day; ++number) {
            if (line.find_first_not_of(" \t\r") == std::string::npos ||
                line[line.find_first_not_of(" \t")] == '#')
                continue;
            if (line.rfind("> ", 0) == 0 || line == "init")
                continue; // a scene test's answers, and the fresh start already made
            if (std::string problem = console.Execute(line, answer); !problem.empty())
                return choicesFile.string() + ":" + std::to_string(number) + ": " + problem;
        }
    }
    // A path of many thousand steps would be a story that loops without moving on.
    for (int steps = 0; player.gameData.StroyDay < day; ++steps) {
        if (steps > 100000 || !StepAlongFirstPath(player))
            return "the story stops on day " + std::to_string(player.gameData.StroyDay) + " before day " +
                   std::to_string(day) + " (nothing to answer, publish or move on to)";
    }
    // The days behind were lived: their lines and notifications are read.
    for (const auto& conversation : player.gameData.MessageList)
        conversation->SetRead();
    player.SetAllNotificationRead();
    SaveSystem::SaveGame(player.gameData);
    store.SetInt(kDayStartKey, day);
    if (!store.Flush())
        return "the save could not be written to " + store.File().string();
    return {};
}

} // namespace game::authoring

/*
 * Takes a running game over to changed content in two phases. CheckContent first tries the tables,
 * scripts and templates without touching the live ones, and a fault there is logged, shown over
 * the canvas and returned. After that the state is saved, the live tables are loaded again, the
 * screens are cleared and the game is switched to its loading state. The conversations then get
 * their scripts from the files again, which has to come last because loading the save would bring
 * the old ones back.
 */
#include "game/ContentReload.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/conversation/MessageData.h"
#include "game/core/ContentVersion.h"
#include "game/core/GameController.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/tables/SourceMap.h"
#include "game/tables/TableController.h"
#include "game/ui/framework/UIController.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace game {
namespace {

constexpr const char* kErrorName = "ReloadError";

// The size test comes first because the unsigned subtraction would wrap round for a text shorter
// than the ending.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first fault of the changed content, or empty: every table (they refer to each other),
// each changed script and each changed template.
std::string CheckContent(const engine::ResourceStore& store, const std::vector<std::string>& changed) {
    // A separate controller takes the trial load, so a fault leaves the tables of the running game
    // as they were.
    TableController probe(store);
    if (const TableResult<> loaded = probe.InitCSV(); !loaded.Ok())
        return MessageWithSource(store, loaded.Error());
    for (const std::string& file : changed) {
        if (!EndsWith(file, ".json"))
            continue;
        // Drops the five characters of ".json", as the extension is passed separately:
        // "MessageJson/a.json" is read as "MessageJson/a".
        const std::string path = file.substr(0, file.size() - 5);
        const std::optional<std::string> text = store.ReadText(path, "json");
        if (!text)
            continue; // removed: whatever names it is a table's fault, checked above
        // A match at position 0 makes this a prefix test. Files under that folder must parse as a
        // message script, while other JSON files are only checked for syntax.
        if (file.rfind("MessageJson/", 0) == 0) {
            if (const engine::Result<MessageJson> script = ParseMessageJson(*text); !script)
                return file + ": " + script.Error();
        } else {
            try {
                const nlohmann::json document = nlohmann::json::parse(*text);
                (void)document;
            } catch (const nlohmann::json::parse_error& error) {
                return file + ": " + error.what();
            }
        }
    }
    return {};
}

void ShowError(engine::Object& canvas, const std::string& message) {
    // A panel left by an earlier failed reload is reused, so repeated faults replace the text
    // instead of stacking panels.
    engine::Object* panel = canvas.Find(kErrorName);
    if (!panel) {
        panel = &canvas.AddChild(kErrorName);
        engine::RectTransform& rect = panel->Transform();
        rect.SetStretch();
        panel->AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(120, 20, 30, 230));
        engine::Object& label = panel->AddChild("Message");
        label.Transform().SetStretch({40, 40}, {-40, -40});
        engine::Text& text = label.AddComponent<engine::Text>();
        text.SetFontSize(40);
        text.SetColor(engine::Color::FromBytes(255, 255, 255));
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    // Screens may have been added since the panel was made, so it is moved to the end of its
    // siblings on each call.
    panel->SetAsLastSibling();
    if (engine::Object* label = panel->Find("Message"))
        if (engine::Text* text = label->GetComponent<engine::Text>())
            text->SetText("The changed content does not load; the game plays on with the content before "
                          "it.\n\n" +
                          message);
}

} // namespace

std::string ReloadContent(engine::EngineContext& context, engine::Object& canvas,
                          const std::vector<std::string>& changed) {
    const auto started = std::chrono::steady_clock::now();
    std::string names;
    for (const std::string& file : changed)
        names += (names.empty() ? "" : ", ") + file;
    if (const std::string fault = CheckContent(context.Resources(), changed); !fault.empty()) {
        engine::LogError("Reload: " + fault);
        ShowError(canvas, fault);
        return fault;
    }
    PlayerController* story = PlayerController::Active();
    TableController* tables = GameController::Tables();
    GameController* game = GameController::Instance();
    if (!story || !tables || !game)
        return {};
    // The state goes out through the save and comes back in through the new content.
    const bool playing = SaveSystem::IsRecord() || story->gameData.PlayerName.has_value();
    // Saving comes before the tables are replaced and the screens cleared, since the reload takes
    // the state back from this save. With no save record and no player name there is no progress
    // to carry over, and nothing is written.
    if (playing)
        SaveSystem::SaveGame(story->gameData);
    // Screens rebuilt from cached templates would keep the old layout, so the cache is emptied
    // before the switch to Loading.
    context.Templates().ClearCache();
    if (const TableResult<> loaded = tables->InitCSV(); !loaded.Ok()) {
        // Checked a moment ago; a file changed again in between.
        const std::string message = MessageWithSource(context.Resources(), loaded.Error());
        ShowError(canvas, message);
        return message;
    }
    SaveSystem::SetContentVersion(ContentVersion(context.Resources()));
    // The new tables are in, so a fault shown by an earlier reload no longer applies.
    if (engine::Object* panel = canvas.Find(kErrorName))
        panel->Destroy();
    if (UIController* controller = UIController::Instance())
        controller->ClearAllUI();
    // The active story is looked up again after this switch. A conversation without a file name is
    // skipped, and one whose file can't be loaded keeps the script from the save.
    game->SwitchGameState(GameState::Loading);
    // A save carries each conversation's script as it was when the conversation began; the
    // author's edit is the point of the reload, so the conversations take their files again, at
    // the node they have reached.
    if (PlayerController* loaded = PlayerController::Active())
        for (const auto& conversation : loaded->gameData.MessageList)
            if (const std::string file = conversation->CurrentMessageFile.value_or(std::string());
                !file.empty())
                if (std::optional<MessageJson> fresh = MessageData::LoadMessageFromJson(file))
                    conversation->messageJson = std::move(fresh);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::LogInfo("Reload: " + names + " (" + std::to_string(took.count()) + " ms)");
    return {};
}

} // namespace game

/*
 * Wires the game into the engine app. The callbacks for script commands, content reloads and link
 * opening are set first, then the scene is built, and its result decides whether the caller goes
 * on.
 */
#include "app/phonetale/GameStart.h"

#include "engine/app/App.h"
#include "game/ContentReload.h"
#include "game/GameScene.h"
#include "game/ui/screens/day/UIDemoEndPopup.h"

namespace phonetale {

bool StartGame(engine::App& app) {
    app.ExtraCommand = [](const std::vector<std::string>& words, std::ostream& out) {
        engine::App::CommandResult result;
        result.Handled = game::RunGameCommand(words, out);
        return result;
    };
    // app is captured by reference here and in the link opener below, so it has to outlive both
    // callbacks.
    app.ContentChanged = [&app](const std::vector<std::string>& changed) {
        game::ReloadContent(app.Context(), app.Canvas(), changed);
    };
    game::UIDemoEndPopup::UrlOpener() = [&app](const std::string& url) { return app.OpenUrl(url); };
    const engine::Result<void> started = game::BuildGameScene(app.GetScene(), app.Canvas(), app.DataDir());
    // Headless runs stop on a failed start; the window stays open on the error screen.
    return started.Ok() || !app.IsHeadless();
}

} // namespace phonetale

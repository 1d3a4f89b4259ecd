// phonetale: the game. Parses the command line, starts the app (window or headless), builds
// the game (or a gallery template) under the interface root and runs the frame loop.
#include "app/phonetale/GameStart.h"
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/app/InstanceLock.h"
#include "engine/app/QuitSignals.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/platform/FrameLoop.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TemplateLoader.h"
#include "game/authoring/DayStart.h"

#include <SDL.h>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kAuthorHelp =
    "\nFor authors:\n"
    "  --day N                start on story day N, reached by playing the first answer everywhere\n"
    "                         (in DATA/author-day unless --data-dir names a folder)\n"
    "  --choices FILE         with --day: play this story console script first (phonetale-tool play\n"
    "                         commands, a scene test or a playthrough), then the first answers\n";

// The options of the game itself (the engine's parser knows nothing of the story): taken out of
// the arguments before the engine reads them.
struct AuthorOptions {
    int Day = 0;
    std::string Choices;
    std::string Error;
};

AuthorOptions TakeAuthorOptions(std::vector<std::string>& args) {
    AuthorOptions options;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--day" || args[i] == "--choices") && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (args[i - 1] == "--choices") {
                options.Choices = value;
                continue;
            }
            if (const std::optional<int> day = engine::ParseInteger<int>(value))
                options.Day = *day;
            else
                options.Error = "--day needs a story day number, not '" + value + "'";
        } else if (args[i] == "--day" || args[i] == "--choices") {
            options.Error = args[i] + " needs a value";
        } else {
            rest.push_back(args[i]);
        }
    }
    if (options.Error.empty() && !options.Choices.empty() && options.Day == 0)
        options.Error = "--choices goes with --day N";
    args = std::move(rest);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // A file that may not grow (a size limit) fails its write instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGTERM and SIGINT quit through the frame loop; a run that does not end within two
    // seconds (a script waiting on its input) is ended after the store is flushed.
    engine::InstallQuitSignals(std::chrono::seconds(2));
    std::vector<std::string> args(argv + 1, argv + argc);
    const AuthorOptions author = TakeAuthorOptions(args);
    if (!author.Error.empty()) {
        std::fprintf(stderr, "phonetale: %s\n", author.Error.c_str());
        return 2;
    }
    auto parsed = engine::ParseCommandLine(args);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "phonetale: %s\n", parsed.Error.c_str());
        return 2;
    }
    engine::AppOptions& options = parsed.Options;
    if (options.Help) {
        std::fputs(engine::CommandLineHelp().c_str(), stdout);
        std::fputs(kAuthorHelp, stdout);
        return 0;
    }
    // A later day never plays into the player's own save: without a folder of its own it goes
    // to a folder beside it.
    if (author.Day && options.DataDir.empty())
        options.DataDir = (engine::PreferenceStore::DataFolder() / "author-day").string();
    if (options.Version) {
        std::printf("phonetale %s\n", PHONETALE_VERSION);
        return 0;
    }
    // Two games on one data folder would overwrite each other's save on every frame.
    engine::InstanceLock lock;
    if (options.Gallery.empty()) {
        const std::filesystem::path folder = engine::PreferenceStore::DataFolder(options.DataDir);
        std::string reason;
        const engine::InstanceLock::Result locked = lock.Acquire(folder, reason);
        if (locked == engine::InstanceLock::Result::AlreadyRunning) {
            const std::string message =
                "Phonetale is already running with the data folder " + folder.string() + ".";
            std::fprintf(stderr, "phonetale: %s\n", message.c_str());
            if (!options.Headless)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Phonetale", message.c_str(), nullptr);
            return 1;
        }
        if (locked == engine::InstanceLock::Result::Unavailable)
            std::fprintf(stderr, "phonetale: no instance lock (%s)\n", reason.c_str());
    }
    // On the heap: in the browser the frames go on after main has returned.
    auto app = std::make_unique<engine::App>(options);
    if (const engine::Result<void> started = app->Start(); !started) {
        std::fprintf(stderr, "phonetale: %s\n", started.Error().c_str());
        return 1;
    }
    if (author.Day && options.Gallery.empty()) {
        const std::string problem = game::authoring::PrepareDayStart(
            app->Context().Resources(), app->DataDir(), author.Day, author.Choices);
        if (!problem.empty()) {
            std::fprintf(stderr, "phonetale: %s\n", problem.c_str());
            return 1;
        }
    }
    if (!options.Gallery.empty()) {
        auto result = app->Context().Templates().Instantiate(options.Gallery, app->Canvas());
        if (!result) {
            std::fprintf(stderr, "phonetale: %s\n", result.Error().c_str());
            return 1;
        }
    } else if (!phonetale::StartGame(*app)) {
        return 1;
    }
    const int status = app->Run();
    if (!engine::platform::FramesReturn())
        (void)app.release(); // the frames go on with it after main has returned
    return status;
}

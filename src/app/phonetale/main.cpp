// phonetale: the game. Parses the command line, starts the app (window or headless), builds
// the game (or a gallery template) under the interface root and runs the frame loop.
#include "app/phonetale/GameStart.h"
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/app/InstanceLock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TemplateLoader.h"

#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A file that may not grow (a size limit) fails its write instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    auto parsed = engine::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Ok()) {
        std::fprintf(stderr, "phonetale: %s\n", parsed.Error.c_str());
        return 2;
    }
    const engine::AppOptions& options = parsed.Options;
    if (options.Help) {
        std::fputs(engine::CommandLineHelp().c_str(), stdout);
        return 0;
    }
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
    engine::App app(options);
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "phonetale: %s\n", error.c_str());
        return 1;
    }
    if (!options.Gallery.empty()) {
        auto result = engine::TemplateLoader::Main().Instantiate(options.Gallery, app.Canvas());
        if (!result) {
            std::fprintf(stderr, "phonetale: %s\n", result.Error.c_str());
            return 1;
        }
    } else if (!phonetale::StartGame(app)) {
        return 1;
    }
    return app.Run();
}

// `phonetale-tool play --content DIR [--prefs FILE] [--record FILE | --check FILE]`: the story
// console (game/authoring/StoryConsole). Loads a content folder's tables as the game's Init does
// and drives the story engine with one command per line of stdin, answering on stdout; log lines
// go to stderr. Content authors record and replay scene tests with it.
#include "app/tool/Commands.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "game/authoring/StoryConsole.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace tool {

namespace {
// Built on each call, not kept as a constant, because the command list in the middle comes from
// the story console itself and so stays in step with it.
std::string Usage() {
    return std::string(
               "usage: phonetale-tool play --content DIR [--prefs FILE] [--record FILE | --check FILE]\n"
               "\n"
               "Reads commands from stdin, one per line (empty lines and lines starting with # are "
               "skipped):\n") +
           game::authoring::StoryConsoleCommands() +
           "Achievements are kept in memory unless --prefs names a preference database file.\n"
           "\n"
           "Scene tests: --record FILE plays the commands from stdin as usual and also writes them to FILE,\n"
           "each followed by its answer lines marked '> '. --check FILE plays such a file instead of stdin\n"
           "and compares every answer with the one written under its command; each difference is reported\n"
           "as FILE:LINE, and the exit status is 1 when there was one (or a command failed).\n";
}

} // namespace

// Works in three steps: read the arguments, open every file named there, then build the engine
// objects and hand over to the console. Failures before the console starts return 2, which leaves
// 1 for a scene test whose answers differ.
int RunPlay(Args args) {
    if (WantsHelp(args)) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    std::string content, prefsFile, recordFile, checkFile;
    for (size_t i = 0; i < args.size(); ++i) {
        // The four options share one branch since each takes exactly one value. When an option is
        // repeated, the last value wins.
        if ((args[i] == "--content" || args[i] == "--prefs" || args[i] == "--record" ||
             args[i] == "--check") &&
            i + 1 < args.size()) {
            // The reference must be chosen while args[i] is still the option's name; the ++i in
            // the assignment then moves on to the value. The final alternative needs no test,
            // because the condition above leaves only --check.
            std::string& target = args[i] == "--content"  ? content
                                  : args[i] == "--prefs"  ? prefsFile
                                  : args[i] == "--record" ? recordFile
                                                          : checkFile;
            target = args[++i];
        } else {
            std::fprintf(stderr, "play: unexpected argument '%s'\n%s", args[i].c_str(), Usage().c_str());
            return 2;
        }
    }
    if (content.empty()) {
        std::fprintf(stderr, "play: --content DIR is required\n%s", Usage().c_str());
        return 2;
    }
    // An empty string stands for an option that was not given, here and in the tests below.
    if (!recordFile.empty() && !checkFile.empty()) {
        std::fprintf(stderr, "play: --record and --check exclude each other\n%s", Usage().c_str());
        return 2;
    }
    std::vector<game::authoring::SceneStep> scene;
    // The whole scene is read into memory before the content is loaded, so a mistyped file name is
    // reported without waiting for the tables.
    if (!checkFile.empty()) {
        std::ifstream in(checkFile);
        if (!in) {
            std::fprintf(stderr, "play: cannot read the scene test '%s'\n", checkFile.c_str());
            return 2;
        }
        scene = game::authoring::ReadScene(in);
    }
    std::ofstream record;
    if (!recordFile.empty()) {
        // Truncates, so a new recording replaces an older one in the same file instead of being
        // appended to it.
        record.open(recordFile, std::ios::out | std::ios::trunc);
        if (!record) {
            std::fprintf(stderr, "play: cannot write the scene test '%s'\n", recordFile.c_str());
            return 2;
        }
    }
    engine::ResourceStore store;
    if (!store.Mount(content)) {
        std::fprintf(stderr, "play: '%s' is not a folder\n", content.c_str());
        return 2;
    }
    // The constructor without a path gives the store that lives in memory only, so a session
    // without --prefs leaves no achievements behind.
    std::unique_ptr<engine::PreferenceStore> prefs =
        prefsFile.empty() ? std::make_unique<engine::PreferenceStore>()
                          : std::make_unique<engine::PreferenceStore>(prefsFile);
    // From here each object is built from the earlier ones: the tables from the store, the player
    // from tables and preferences, the console from tables and player. Locals are destroyed in
    // reverse order, so keep this sequence; a later object must not outlive one it was given.
    game::TableController tables(store);
    if (!tables.InitCSV().Ok())
        return 2; // the fault is already in the log
    game::PlayerController player(tables, *prefs, &store);
    game::authoring::StoryConsole console(tables, player);
    if (!checkFile.empty()) {
        // In this mode stdin is never read; the commands come from the scene.
        const int failures = console.Check(checkFile, scene);
        if (failures)
            std::fprintf(stderr, "%s: %d of %zu commands differ\n", checkFile.c_str(), failures,
                         scene.size());
        else
            std::printf("%s: %zu commands, all answers as written\n", checkFile.c_str(), scene.size());
        // The count is reduced to 1 because an exit status commonly keeps only its low 8 bits: 256
        // differences returned as they are would look like success.
        return failures ? 1 : 0;
    }
    // A null pointer tells the console not to record. The status is 0 after the input ends,
    // whatever the commands answered.
    console.Run(std::cin, record.is_open() ? &record : nullptr);
    return 0;
}

} // namespace tool

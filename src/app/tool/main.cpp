// phonetale-tool: authoring and support commands over the game's content and saves.
#include "app/tool/Commands.h"
#include "engine/app/QuitSignals.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace tool {

namespace {
// The one list behind both the dispatch in main and the usage text, which shows the commands in
// this order. A new command needs only an entry here. The elements are written out as Command so
// that std::array can deduce its type.
const std::array kCommands = {
    Command{"version", "print the version",
            [](Args) {
                std::printf("phonetale-tool %s\n", PHONETALE_VERSION);
                return 0;
            }},
    Command{"csv", "show a content table's cell grid or loaded rows as JSON", RunCsv},
    Command{"save", "decode or encode a saved game (Base64 text <-> JSON)", RunSave},
    Command{"play", "story console over a content folder", RunPlay},
    Command{"lint", "check a content folder: references, placeholders, cycles, reach", RunLint},
    Command{"explore", "play every choice of the story and report what can be reached", RunExplore},
    Command{"graph", "the trigger and script structure as Graphviz DOT, day by day", RunGraph},
};
} // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const Command> AllCommands() {
    return kCommands;
}

// Looks at every argument, wherever it stands, so "--content --help" shows the help instead of
// taking "--help" as a folder.
bool WantsHelp(Args args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h")
            return true;
    return false;
}

} // namespace tool

namespace {
// Name and summary are passed with explicit lengths through ".*", so they need no terminating
// zero. The width of 10 pads short names: "csv" gets 7 spaces.
void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: phonetale-tool COMMAND [ARGS...]\n\ncommands:\n");
    for (const tool::Command& command : tool::AllCommands())
        std::fprintf(out, "  %-10.*s %.*s\n", int(command.Name.size()), command.Name.data(),
                     int(command.Summary.size()), command.Summary.data());
    std::fprintf(out, "\nRun 'phonetale-tool COMMAND --help' for a command's own options.\n");
}
} // namespace

// Handles the global options itself and passes the rest to the table. A command's return value
// becomes the exit status; a missing or unknown command gives 2.
int main(int argc, char** argv) {
    // SIGTERM and SIGINT end a command at once, after the preference store (the play console's
    // --prefs file) is flushed.
    engine::InstallQuitSignals(std::chrono::milliseconds(0));
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("phonetale-tool %s\n", PHONETALE_VERSION);
        return 0;
    }
    // The command receives the arguments after its own name, as a view into args, which lives
    // until main returns.
    for (const tool::Command& command : tool::AllCommands())
        if (command.Name == args[0])
            return command.Run(tool::Args(args).subspan(1));
    std::fprintf(stderr, "phonetale-tool: unknown command '%s' (see --help)\n", args[0].c_str());
    return 2;
}

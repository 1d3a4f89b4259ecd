// The subcommands of phonetale-tool. Each lives in its own file and receives the arguments
// after its name; it returns the process exit code (0 success, 1 a failed check or bad input
// data, 2 a usage error or a missing file).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tool {

using Args = std::span<const std::string>;

struct Command {
    std::string_view Name;
    std::string_view Summary;
    int (*Run)(Args args);
};

std::span<const Command> AllCommands();

// csv grid FILE | csv table NAME FILE: a content table as the game reads it.
int RunCsv(Args args);
// save decode|encode: a saved game between its Base64 text and JSON.
int RunSave(Args args);
// play --content DIR [--prefs FILE]: the story console.
int RunPlay(Args args);
// `lint --content DIR`: content checks (LintCommand.cpp).
int RunLint(Args args);
// `explore --content DIR`: exhaustive play of the story (ExploreCommand.cpp).
int RunExplore(Args args);
// `graph --content DIR`: the story's structure as DOT (GraphCommand.cpp).
int RunGraph(Args args);

// True when args holds --help or -h.
bool WantsHelp(Args args);

} // namespace tool

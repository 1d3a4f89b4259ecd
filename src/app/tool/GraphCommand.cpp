// `phonetale-tool graph --content DIR`: the story's trigger and script structure as Graphviz
// DOT on stdout, one cluster per story day (render with `dot -Tsvg`).
#include "app/tool/Commands.h"
#include "engine/core/ParseInteger.h"
#include "game/authoring/StoryGraph.h"

#include <cstdio>
#include <string>

namespace tool {

namespace {
// Shared by --help, which sends it to stdout, and the argument errors, which send it to stderr
// after their own message.
constexpr const char* kUsage =
    "usage: phonetale-tool graph --content DIR [--day N] [--nodes]\n"
    "\n"
    "Writes the story's structure as Graphviz DOT: what each trigger row connects (day starts,\n"
    "posts, conversations, flags, achievements, endings), dashed with its flag conditions, grouped\n"
    "by the first story day each thing can appear on.\n"
    "  --day N   only day N\n"
    "  --nodes   every script node and link instead of one box per conversation\n";
} // namespace

// Status 2 means the arguments were wrong and 1 that the content could not be loaded completely.
// Only the help text and the finished graph go to stdout, so a pipe into dot never receives an
// error message.
int RunGraph(Args args) {
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string content;
    game::authoring::GraphOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // The test for a following argument keeps ++i inside the span. An option left without its
        // value at the end of the line falls through to the unexpected argument error.
        if (args[i] == "--content" && i + 1 < args.size()) {
            content = args[++i];
        } else if (args[i] == "--day" && i + 1 < args.size()) {
            // Text that is not a number becomes 0, which the range test below rejects, so "--day
            // x" and "--day 0" share one message.
            options.OnlyDay = engine::ParseInteger<int>(args[++i]).value_or(0);
            if (options.OnlyDay < 1 || options.OnlyDay > 20) {
                std::fprintf(stderr, "graph: --day takes a story day from 1 to 20\n");
                return 2;
            }
        } else if (args[i] == "--nodes") {
            options.ScriptNodes = true;
        } else {
            std::fprintf(stderr, "graph: unexpected argument '%s'\n%s", args[i].c_str(), kUsage);
            return 2;
        }
    }
    if (content.empty()) {
        std::fprintf(stderr, "graph: --content DIR is required\n%s", kUsage);
        return 2;
    }
    std::vector<game::authoring::Diagnostic> problems;
    const auto set = game::authoring::ContentSet::Load(content, problems);
    // The loader's findings are printed only when the set is incomplete. A complete set is drawn
    // without mentioning them.
    if (!set->Complete()) {
        for (const auto& d : problems)
            std::fprintf(stderr, "%s\n", game::authoring::FormatDiagnostic(d, set->Sources()).c_str());
        return 1;
    }
    std::fputs(game::authoring::StoryGraphDot(*set, options).c_str(), stdout);
    return 0;
}

} // namespace tool

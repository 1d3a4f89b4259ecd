// `phonetale-tool explore --content DIR`: plays every choice of the story on the game's own
// story engine and prints what can be reached: endings and the choices that lead to them,
// achievements, and the flags, posts and script nodes that no path reaches; dead ends and
// paths past day 20. Exit 1 unless every ending and achievement is reached without either.
#include "app/tool/Commands.h"
#include "engine/core/ParseInteger.h"
#include "game/authoring/Explorer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tool {

namespace {
constexpr const char* kUsage =
    "usage: phonetale-tool explore --content DIR [--max-states N] [--max-seconds S] [--paths]\n"
    "                              [--console ENDING]\n"
    "\n"
    "Plays the story from day 1, trying every answer, publishing each prepared post or skipping,\n"
    "liking the posts whose likes do something, and going on to the next day, exploring equal\n"
    "states once. Prints a summary table, with each ending's number of distinct paths and the\n"
    "share of the story's text that the first path found to it shows; --paths also prints the\n"
    "choices that lead to each ending and achievement; --console ENDING prints only the story\n"
    "console commands (for `phonetale-tool play`) of the first path found to that ending.\n"
    "Defaults: --max-states 3000000 --max-seconds 300.\n"
    "Exit status: 0 every ending and achievement reached with no dead end and nothing past\n"
    "day 20; 1 otherwise; 2 usage or content that does not load.\n";

// Lists numbers separated by spaces, or "none" for an empty list. At most `most` of them are
// written: with 45 items and the default 40, the test is true at the 41st item, so 40 numbers are
// followed by the total of 45. A list of exactly 40 ends without that note.
template <class List> std::string Join(const List& list, size_t most = 40) {
    std::string out;
    size_t n = 0;
    for (const auto& item : list) {
        if (n++ == most) {
            out += " … (" + std::to_string(list.size()) + " in all)";
            break;
        }
        out += (out.empty() ? "" : " ") + std::to_string(item);
    }
    return out.empty() ? "none" : out;
}
} // namespace

// Reads the options, loads the content, explores it once and prints everything from that one
// report. With --console only the commands go to stdout, and the exit code then tells whether a
// path was found, not whether the story is complete.
int RunExplore(Args args) {
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string content;
    bool paths = false;
    int console = 0;
    game::authoring::ExploreOptions options;
    // An option that takes a value is matched only when another argument follows it. As the last
    // argument it falls through to the final branch and is reported as unexpected.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size())
            content = args[++i];
        else if (args[i] == "--max-states" && i + 1 < args.size())
            options.MaxStates = std::strtoull(args[++i].c_str(), nullptr, 10);
        else if (args[i] == "--max-seconds" && i + 1 < args.size())
            options.MaxSeconds = std::strtod(args[++i].c_str(), nullptr);
        else if (args[i] == "--console" && i + 1 < args.size()) {
            // i now stands on the value, so the message below names what was typed after
            // --console.
            const std::optional<int> ending = engine::ParseInteger<int>(args[++i]);
            if (!ending) {
                std::fprintf(stderr, "explore: --console takes an ending id, not '%s'\n", args[i].c_str());
                return 2;
            }
            console = *ending;
        } else if (args[i] == "--paths")
            paths = true;
        else {
            std::fprintf(stderr, "explore: unexpected argument '%s'\n%s", args[i].c_str(), kUsage);
            return 2;
        }
    }
    if (content.empty()) {
        std::fprintf(stderr, "explore: --content DIR is required\n%s", kUsage);
        return 2;
    }
    using namespace game::authoring;
    std::vector<Diagnostic> problems;
    const auto set = ContentSet::Load(content, problems);
    // The problems are printed only when the set is not complete, and exploring does not start in
    // that case.
    if (!set->Complete()) {
        for (const Diagnostic& d : problems)
            std::fprintf(stderr, "%s\n", FormatDiagnostic(d, set->Sources()).c_str());
        return 2;
    }
    const ExploreReport report = Explore(*set, options);
    // 0 stands for no ending asked for; any other id replaces the whole summary.
    if (console != 0) {
        const auto found = report.Endings.find(console);
        if (found == report.Endings.end()) {
            std::fprintf(stderr, "explore: no path to ending %d was found\n", console);
            return 1;
        }
        // The commands begin with init, and the path's actions follow in the order they were
        // taken, one to a line, so that the output can serve as a console script.
        std::printf("init\n");
        for (const ExploreAction& action : found->second)
            std::printf("%s\n", ConsoleCommand(action).c_str());
        return 0;
    }

    // When a bound stopped the search, a NO or a "never" further down may only mean that the
    // search had not come that far.
    std::printf("explored %zu states in %.1f s%s\n\n", report.States, report.Seconds,
                report.Exhaustive ? " (every choice tried)"
                                  : " (stopped by a bound: the lists below are not final)");
    std::printf("%-6s %-8s %s\n", "day", "states", "");
    for (const auto& [day, count] : report.StatesByDay)
        std::printf("%-6d %-8zu\n", day, count);
    std::printf("\n%-12s %-4s %-8s %-8s %-16s %s\n", "ending", "id", "reached", "choices", "distinct paths",
                "text a run shows (the first path found)");
    // The rows come from the content's table rather than from the report, so endings that were not
    // reached are listed too. The table pointer may be null, and then only the heading appears.
    if (set->Tables()._EndingTable)
        for (const auto& row : *set->Tables()._EndingTable) {
            const auto found = report.Endings.find(row.Id);
            if (found == report.Endings.end()) {
                std::printf("%-12s %-4d %-8s\n", "ending", row.Id, "NO");
                continue;
            }
            // at() throws when the id is missing, so this relies on PerEnding holding an entry for
            // every ending in Endings.
            const ExploreReport::EndingFigures& figures = report.PerEnding.at(row.Id);
            // The choices column is the length of the path found. The share is guarded against a
            // total of 0: 150 of 600 texts gives 25%, and 0 of 0 gives 0% instead of a division by
            // zero.
            std::printf("%-12s %-4d %-8s %-8zu %-16.3g %zu of %zu (%.0f%%)\n", "ending", row.Id, "yes",
                        found->second.size(), figures.Paths, figures.TextShown, figures.TextTotal,
                        figures.TextTotal ? 100.0 * double(figures.TextShown) / double(figures.TextTotal)
                                          : 0.0);
        }
    std::printf("(distinct paths: a player who answers each chat as it waits, then posts or skips, then\n"
                " likes or moves on; orderings of the same choices count once)\n");
    std::printf("\n%-12s %-4s %-8s\n", "achievement", "id", "reached");
    if (set->Tables()._AchevementTable)
        for (const auto& row : *set->Tables()._AchevementTable)
            std::printf("%-12s %-4d %-8s\n", "achievement", row.Id,
                        report.Achievements.contains(row.Id) ? "yes" : "NO");
    // Join shortens these lists, so a long one shows its first 40 ids and the total.
    std::printf("\nflags raised: %zu; never raised: %s\n", report.FlagsRaised.size(),
                Join(report.FlagsNeverRaised).c_str());
    std::printf("posts shown: %zu; never shown: %s\n", report.PostsShown.size(),
                Join(report.PostsNeverShown).c_str());
    std::printf("script nodes reached: %zu; never reached: %s\n", report.NodesReached.size(),
                Join(report.NodesNeverReached).c_str());
    // The number comes from the report's own counter, not from the length of the list below. Each
    // listed path is cut down to its last action, the one after which the day could not be
    // finished; an empty path means the start itself.
    std::printf("dead ends (a day that cannot be finished): %zu\n", report.DeadEndCount);
    for (const auto& path : report.DeadEnds)
        std::printf("  ... %s\n", path.empty() ? "at the start" : DescribeAction(*set, path.back()).c_str());
    std::printf("paths past day 20: %zu\n", report.PastDay20Count);
    for (const auto& path : report.PastDay20)
        std::printf("  ... %s\n", path.empty() ? "at the start" : DescribeAction(*set, path.back()).c_str());
    // These errors also make the exit code 1 at the end, even when the report is otherwise
    // complete.
    for (const std::string& error : report.EngineErrors)
        std::printf("engine error while playing: %s\n", error.c_str());
    // The full paths leave out the steps to the next day, so the number of lines can be smaller
    // than the choices figure above, which counts them.
    if (paths) {
        for (const auto& [id, path] : report.Endings) {
            std::printf("\nending %d:\n", id);
            for (const ExploreAction& action : path)
                if (action.What != ExploreAction::Kind::NextDay)
                    std::printf("  %s\n", DescribeAction(*set, action).c_str());
        }
        for (const auto& path : report.DeadEnds) {
            std::printf("\ndead end:\n");
            for (const ExploreAction& action : path)
                if (action.What != ExploreAction::Kind::NextDay)
                    std::printf("  %s\n", DescribeAction(*set, action).c_str());
        }
        // An achievement gets only its step count and last action, and here the count does include
        // the steps to the next day.
        for (const auto& [id, path] : report.Achievements)
            std::printf("\nachievement %d: %zu steps, last: %s\n", id, path.size(),
                        path.empty() ? "at the start" : DescribeAction(*set, path.back()).c_str());
    }
    // Both conditions are needed for 0: a complete report says nothing for certain if the story
    // engine failed along the way.
    return report.Complete() && report.EngineErrors.empty() ? 0 : 1;
}

} // namespace tool

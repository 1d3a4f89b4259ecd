// `phonetale-tool lint --content DIR`: checks a content folder the way a story author needs
// before shipping it, and prints one line per finding (file, line, cell). Exit 1 on any error.
#include "app/tool/Commands.h"
#include "game/authoring/Linter.h"
#include "game/authoring/SaveReferences.h"

#include <cstdio>
#include <string>

namespace tool {

namespace {
constexpr const char* kUsage =
    "usage: phonetale-tool lint --content DIR [--no-pictures] [--strict] [--against SAVE]\n"
    "\n"
    "Checks the content folder DIR (CSV/, MessageJson/ and the picture folders): every text id,\n"
    "account, post, body row, script, node link, head node, frame, picture and emoji resolves;\n"
    "placeholders match tags; trigger targets exist; no event cycle and no chain that loops\n"
    "without the player; flags that are read are raised; no empty table line; nothing left that\n"
    "no event reaches; no path past day 20. One line per finding:\n"
    "  FILE:LINE [CELL] error|warning: MESSAGE (written at SOURCE:LINE)\n"
    "The part in parentheses, the story source line, is there when the folder's SourceMap.json\n"
    "(written by the story build) knows the place.\n"
    "Exit status: 0 clean (warnings allowed), 1 errors (or warnings with --strict), 2 usage.\n"
    "  --no-pictures  skip the picture checks (content without its art)\n"
    "  --strict       count warnings as errors\n"
    "  --against SAVE also report the ids that saves name and the content no longer has: SAVE is a\n"
    "                 preference database (prefs.sqlite3: the current save and every slot) or a\n"
    "                 file holding one Base64 save text; it is only read\n";
} // namespace

// Collects the findings of three stages in one list: loading, the checks, and the optional
// comparison with saves. Findings go to stdout while progress, totals and usage errors go to
// stderr, so redirected output holds findings only.
int RunLint(Args args) {
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string content, against;
    bool strict = false;
    game::authoring::LintOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // Both options that take a value need an argument after them. A trailing "--against"
        // therefore ends in the unexpected argument error instead of reading past the span.
        if (args[i] == "--content" && i + 1 < args.size())
            content = args[++i];
        else if (args[i] == "--no-pictures")
            options.CheckPictures = false;
        else if (args[i] == "--strict")
            strict = true;
        else if (args[i] == "--against" && i + 1 < args.size())
            against = args[++i];
        else {
            std::fprintf(stderr, "lint: unexpected argument '%s'\n%s", args[i].c_str(), kUsage);
            return 2;
        }
    }
    if (content.empty()) {
        std::fprintf(stderr, "lint: --content DIR is required\n%s", kUsage);
        return 2;
    }
    using game::authoring::Diagnostic;
    // Findings print as they come: what loading found at once, then the checks' findings, so a
    // large folder shows its first faults while the checks still run.
    std::fprintf(stderr, "lint: loading %s\n", content.c_str());
    std::vector<Diagnostic> found;
    // The set is not tested for completeness here, unlike in the graph command: the checks below
    // run on whatever was loaded. It has to outlive the findings' printing, since its Sources()
    // are used to format each one.
    const auto set = game::authoring::ContentSet::Load(content, found);
    for (const Diagnostic& d : found)
        std::printf("%s\n", game::authoring::FormatDiagnostic(d, set->Sources()).c_str());
    // Stdout is usually block buffered when it is piped, so without the flush the loading findings
    // could sit in the buffer until the checks are over.
    std::fflush(stdout);
    // Marks how much of the list is already on stdout. With 3 loading findings and 2 more from the
    // checks, the last loop starts at index 3 and prints two lines, while the totals still count
    // all 5.
    const size_t printed = found.size();
    std::fprintf(stderr, "lint: %zu scripts loaded, checking\n", set->Scripts().size());
    const std::vector<Diagnostic> more = game::authoring::Lint(*set, options);
    found.insert(found.end(), more.begin(), more.end());
    if (!against.empty()) {
        // A SAVE that cannot be read at all ends the command with status 2, like a wrong argument.
        // A single save inside it that fails to decode is an ordinary error finding instead, and
        // the loop goes on with the next.
        const auto saves = game::authoring::ReadSaves(against);
        if (!saves) {
            std::fprintf(stderr, "lint: %s\n", saves.Error().c_str());
            return 2;
        }
        for (const game::authoring::NamedSave& save : *saves) {
            // Joins the file and the save's own name, so findings from several slots of one
            // database can be told apart.
            const std::string where = against + " " + save.Name;
            if (!save.Data) {
                found.push_back({Diagnostic::Severity::Error, where, 0, "", "the save does not decode"});
                continue;
            }
            const std::vector<Diagnostic> stale = game::authoring::CheckSaveAgainst(*set, *save.Data, where);
            found.insert(found.end(), stale.begin(), stale.end());
        }
    }
    for (size_t i = printed; i < found.size(); ++i)
        std::printf("%s\n", game::authoring::FormatDiagnostic(found[i], set->Sources()).c_str());
    // Counted over the complete list, including the findings printed right after loading and those
    // about saves.
    const int errors = game::authoring::CountOf(found, Diagnostic::Severity::Error);
    const int warnings = game::authoring::CountOf(found, Diagnostic::Severity::Warning);
    std::fprintf(stderr, "lint: %d error%s, %d warning%s\n", errors, errors == 1 ? "" : "s", warnings,
                 warnings == 1 ? "" : "s");
    // The conditional applies to the whole "or" expression. Two warnings and no errors give 0, or
    // 1 with --strict; one error gives 1 either way.
    return errors > 0 || (strict && warnings > 0) ? 1 : 0;
}

} // namespace tool

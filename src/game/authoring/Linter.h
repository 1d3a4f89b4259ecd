// The content linter: every check an author needs before a story ships, over a loaded content
// folder. References must resolve (texts in both languages, accounts, posts and their one body
// row, scripts and their rows, node links, head nodes, frames, pictures, emoji), placeholders
// must match tags, events must not loop, flags that are read must be raised, and nothing may be
// left that no event reaches. Depends only on ContentSet.
#pragma once

#include "game/authoring/ContentSet.h"

#include <vector>

namespace game::authoring {

struct LintOptions {
    // Also check that every picture the content names is in the asset folders.
    bool CheckPictures = true;
};

// The findings, errors and warnings, in a stable order (by check, then by file position).
std::vector<Diagnostic> Lint(const ContentSet& content, const LintOptions& options = {});

// The number of findings of this severity.
int CountOf(const std::vector<Diagnostic>& diagnostics, Diagnostic::Severity level);

} // namespace game::authoring

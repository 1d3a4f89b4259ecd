// The story's structure as a Graphviz DOT graph: the trigger rows as edges between what fires
// them and what they bring in (posts, conversations, flags, special events, endings), grouped
// into one cluster per story day (the first day on which each thing can appear), optionally
// with each conversation's nodes and links. Flags are named from the story bible (STORY.md in the
// content folder) when it has a table of them. Depends only on ContentSet.
#pragma once

#include "game/authoring/ContentSet.h"

#include <string>

namespace game::authoring {

struct GraphOptions {
    bool ScriptNodes = false; // draw every script node and link instead of one box per script
    int OnlyDay = 0;          // 0: every day
};

std::string StoryGraphDot(const ContentSet& content, const GraphOptions& options = {});

} // namespace game::authoring

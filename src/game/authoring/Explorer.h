// The story explorer: plays a content folder headlessly on the game's own story engine, trying
// every choice the player has (answers, publishing or skipping, likes, going on to the next
// day), and reports what can be reached. Equal states are explored once: two states are equal
// when they agree on everything that can still change what happens (the day, each
// conversation's place, the prepared posts, the likes that still fire, and the flags that a
// trigger row can still read or raise). Bounded in states and time.
#pragma once

#include "game/authoring/ContentSet.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game::authoring {

struct ExploreOptions {
    size_t MaxStates = 3'000'000;
    double MaxSeconds = 300.0;
};

// One thing the player does.
struct ExploreAction {
    enum class Kind { Answer, Publish, Skip, Like, NextDay };
    Kind What = Kind::NextDay;
    int Day = 0;
    int32_t Account = 0; // Answer: the conversation's account
    int32_t Id = 0;      // Answer: the node; Publish and Like: the post
    int Index = 0;       // Publish: the post's place among the prepared posts
};

struct ExploreReport {
    size_t States = 0;
    double Seconds = 0;
    bool Exhaustive = true; // false when a bound stopped the search
    std::map<int, size_t> StatesByDay;
    // A way to each ending and to each achievement (the first one found).
    std::map<int32_t, std::vector<ExploreAction>> Endings;
    std::map<int32_t, std::vector<ExploreAction>> Achievements;
    std::set<int32_t> FlagsRaised, PostsShown, NodesReached;
    // What the content names but no explored path reached.
    std::vector<int32_t> FlagsNeverRaised, PostsNeverShown, NodesNeverReached, EndingsMissed,
        AchievementsMissed;
    // States where the player can do nothing and the story has not ended, and states past day 20.
    std::vector<std::vector<ExploreAction>> DeadEnds;
    size_t DeadEndCount = 0;
    std::vector<std::vector<ExploreAction>> PastDay20;
    size_t PastDay20Count = 0;
    // Distinct error lines the engine wrote while playing.
    std::set<std::string> EngineErrors;

    // Per ending reached: how many distinct paths lead there, counting a player who answers each
    // chat as it waits (the first waiting conversation first), then publishes or skips, then
    // likes or moves on (so orderings of independent actions count once); and how much of the
    // story's text (post bodies and comments, chat lines and answers, ending texts) the first
    // path found shows.
    struct EndingFigures {
        double Paths = 0;
        size_t TextShown = 0;
        size_t TextTotal = 0;
    };
    std::map<int32_t, EndingFigures> PerEnding;

    // Every ending row and achievement row reached, no dead end, nothing past day 20.
    bool Complete() const;
};

// Explores the content (which must have loaded completely).
ExploreReport Explore(ContentSet& content, const ExploreOptions& options = {});

// The story console command (`phonetale-tool play`) that does the action.
std::string ConsoleCommand(const ExploreAction& action);

// "day 3: answer node 500507 to Cate (20102): \"Call me...\"" in English.
std::string DescribeAction(const ContentSet& content, const ExploreAction& action);

} // namespace game::authoring

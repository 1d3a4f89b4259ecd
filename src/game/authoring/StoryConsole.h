// The story console: one command per line drives the story engine (answers, likes, publishing,
// the next day, dumps of the state), answering on an output stream. `phonetale-tool play` runs
// it on stdin; scene tests replay a recorded run and compare every answer; the game starts an
// author's run on a later day by replaying a path of these commands.
#pragma once

#include "game/base/Analytics.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::authoring {

// One command of a scene test with the answer lines written under it.
struct SceneStep {
    int Line = 0;
    std::string Command;
    std::vector<std::string> Expected;
};

// Reads a scene test: commands, each followed by its answer lines ("> " and the answer);
// comments and blank lines are left out.
std::vector<SceneStep> ReadScene(std::istream& in);

// The console's commands, one line each ("  init   fresh game state..."), for help texts.
const char* StoryConsoleCommands();

class StoryConsole {
public:
    StoryConsole(TableController& tables, PlayerController& player);

    // Plays the commands of `in`, answering on stdout; with `record`, also writes each command
    // and its answer lines (and the comments) there as a scene test.
    void Run(std::istream& in, std::ostream* record = nullptr);
    // Plays a scene test and compares the answers; the number of differences and failed commands,
    // each reported on stderr as FILE:LINE.
    int Check(const std::string& file, const std::vector<SceneStep>& steps);
    // Runs one command line, appending its answer lines to `out`; the problem with it, or empty.
    std::string Execute(const std::string& line, std::string& out);

private:
    class Outbox : public AnalyticsSink {
    public:
        void OnAnalyticsEvent(std::string_view name, const AnalyticsParams& params) override;
        void Ending(int id);
        nlohmann::ordered_json Take();

    private:
        nlohmann::ordered_json m_Events = nlohmann::ordered_json::array();
    };

    std::string Execute(const std::vector<std::string>& args, std::string& out);
    std::string FeedIds() const;
    std::string ConversationIds() const;

    TableController& m_Tables;
    PlayerController& m_Player;
    Outbox m_Outbox;
    ScopedAnalyticsSink m_Sink{m_Outbox};
    int m_Line = 0;
};

} // namespace game::authoring

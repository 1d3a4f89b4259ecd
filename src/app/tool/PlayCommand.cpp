// `phonetale-tool play --content DIR [--prefs FILE]`: the story console. Loads a content folder's
// tables as the game's Init does and drives the story engine with one command per line of
// stdin, answering on stdout; log lines go to stderr. Content authors script scene tests with it.
#include "app/tool/Commands.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "game/core/Analytics.h"
#include "game/core/GameDataJson.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace tool {

namespace {
constexpr const char* kUsage =
    "usage: phonetale-tool play --content DIR [--prefs FILE]\n"
    "\n"
    "Reads commands from stdin, one per line (empty lines and lines starting with # are skipped):\n"
    "  init                  fresh game state, then special event 60001\n"
    "  special ID            run a special event\n"
    "  trigger KIND ID       fire an event; KIND is a TriggerType name or number\n"
    "  like POSTID           the like button of that post of the feed\n"
    "  options ACCOUNT       JSON array of the node ids offered in that account's conversation\n"
    "  select ACCOUNT NODEID answer with an offered node\n"
    "  publish INDEX         publish prepared post INDEX (0 = first), then discard the others\n"
    "  skip                  skip posting today (special event 60020 + day)\n"
    "  nextday               go on to the next story day\n"
    "  readall               mark every notification read\n"
    "  setread ACCOUNT       mark that account's conversation read\n"
    "  state                 the game state as JSON on one line\n"
    "  achievements          {\"1\": bool, ...} for every achievement row\n"
    "  events                JSON array of analytics events and endings since the last 'events'\n"
    "Achievements are kept in memory unless --prefs names a preference database file.\n";

using Json = nlohmann::ordered_json;

// Records what the engine reports outward: analytics events and endings, in order.
class Outbox : public game::AnalyticsSink {
public:
    void OnAnalyticsEvent(std::string_view name, const game::AnalyticsParams& params) override {
        Json values = Json::object();
        for (const auto& [key, value] : params)
            values[key] = value;
        m_Events.push_back(Json{{"analytics", name}, {"params", values}});
    }
    void Ending(int id) { m_Events.push_back(Json{{"ending", id}}); }
    Json Take() {
        Json events = std::move(m_Events);
        m_Events = Json::array();
        return events;
    }

private:
    Json m_Events = Json::array();
};

std::optional<int32_t> ParseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

class Console {
public:
    Console(game::TableController& tables, game::PlayerController& player)
        : m_Tables(tables), m_Player(player) {
        m_Player.SetEndingHandler([this](int id) { m_Outbox.Ending(id); });
    }

    void Run(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            ++m_Line;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::istringstream words(line);
            std::vector<std::string> args;
            for (std::string word; words >> word;)
                args.push_back(word);
            if (args.empty() || args[0].front() == '#')
                continue;
            if (const std::string problem = Execute(args); !problem.empty())
                engine::LogError("line " + std::to_string(m_Line) + ": " + problem);
            std::fflush(stdout);
        }
    }

private:
    // Runs one command; the problem with it, or empty.
    std::string Execute(const std::vector<std::string>& args) {
        const std::string& command = args[0];
        auto wants = [&](size_t count, const char* form) -> std::string {
            if (args.size() != count + 1)
                return "'" + command + "' takes " + form;
            return {};
        };
        std::vector<int32_t> numbers;
        for (size_t i = 1; i < args.size(); ++i) {
            const std::optional<int32_t> n = ParseInt(args[i]);
            numbers.push_back(n.value_or(0));
            if (!n && !(command == "trigger" && i == 1))
                return "'" + args[i] + "' is not a 32-bit integer";
        }
        game::GameData& data = m_Player.gameData;

        if (command == "init" || command == "skip" || command == "nextday" || command == "readall" ||
            command == "state" || command == "achievements" || command == "events" || command == "help") {
            if (std::string problem = wants(0, "no arguments"); !problem.empty())
                return problem;
        }
        if (command == "help") {
            std::fputs(kUsage, stdout);
        } else if (command == "init") {
            m_Player.Init();
        } else if (command == "special") {
            if (std::string problem = wants(1, "a special id"); !problem.empty())
                return problem;
            m_Player.InvokeSpecial(numbers[0]);
        } else if (command == "trigger") {
            if (std::string problem = wants(2, "KIND ID (KIND a TriggerType name or number)");
                !problem.empty())
                return problem;
            std::optional<game::TriggerType> kind = game::EnumFromName<game::TriggerType>(args[1]);
            if (!kind)
                if (const std::optional<int32_t> number = ParseInt(args[1]))
                    kind = game::EnumFromValue<game::TriggerType>(*number);
            if (!kind)
                return "'" + args[1] +
                       "' is not a trigger kind (SPECIAL, POST, MESSAGEOPTION, MESSAGE, FLAG, LIKE or 0-5)";
            m_Player.InvokeTrigger(*kind, numbers[1]);
        } else if (command == "like") {
            if (std::string problem = wants(1, "a post id"); !problem.empty())
                return problem;
            std::shared_ptr<game::PostData> post;
            for (const auto& candidate : data.PostList)
                if (candidate->ID == numbers[0]) {
                    post = candidate;
                    break;
                }
            if (!post)
                return "post " + args[1] + " is not in the feed" + FeedIds();
            if (!post->IsLike && !post->FirstLike) {
                post->FirstLike = true;
                m_Player.InvokeTrigger(game::TriggerType::LIKE, post->ID);
            }
            post->IsLike = !post->IsLike;
        } else if (command == "options" || command == "select" || command == "setread") {
            const bool select = command == "select";
            if (std::string problem = wants(select ? 2 : 1, select ? "ACCOUNT NODEID" : "an account id");
                !problem.empty())
                return problem;
            std::shared_ptr<game::MessageData> conversation;
            for (const auto& candidate : data.MessageList)
                if (candidate->AccountID == numbers[0]) {
                    conversation = candidate;
                    break;
                }
            if (!conversation)
                return "no conversation with account " + args[1] + ConversationIds();
            if (command == "setread") {
                conversation->SetRead();
                return {};
            }
            const std::vector<game::MessageContentData> options = conversation->GetOptions();
            Json ids = Json::array();
            for (const auto& node : options)
                ids.push_back(node.NodeID);
            if (!select) {
                std::printf("%s\n", game::DumpJsonLine(ids).c_str());
                return {};
            }
            for (const auto& node : options)
                if (node.NodeID == numbers[1]) {
                    conversation->SelectOption(node);
                    return {};
                }
            return "node " + args[2] + " is not offered in the conversation with account " + args[1] +
                   "; the options are " + game::DumpJsonLine(ids);
        } else if (command == "publish") {
            if (std::string problem = wants(1, "an index into PlayerPost"); !problem.empty())
                return problem;
            if (numbers[0] < 0 || size_t(numbers[0]) >= data.PlayerPost.size())
                return "there is no prepared post " + args[1] + " (PlayerPost holds " +
                       std::to_string(data.PlayerPost.size()) + ")";
            const std::shared_ptr<game::PostData> post = data.PlayerPost[size_t(numbers[0])];
            m_Player.InsertPlayerPost(post);
            game::Analytics::LogEvent("Post", {{"postid", std::to_string(post->ID)}});
            m_Player.ClearPlayerPostData();
        } else if (command == "skip") {
            m_Player.InvokeSpecial(data.StroyDay + 60020);
            m_Player.ClearPlayerPostData();
        } else if (command == "nextday") {
            m_Player.NextStoryDay();
        } else if (command == "readall") {
            m_Player.SetAllNotificationRead();
        } else if (command == "state") {
            std::printf("%s\n", game::DumpJsonLine(game::GameDataToJson(data)).c_str());
        } else if (command == "achievements") {
            Json achievements = Json::object();
            if (m_Tables._AchevementTable)
                for (const auto& row : *m_Tables._AchevementTable)
                    achievements[std::to_string(row.Id)] = m_Player.GetAchievement(row.Id);
            std::printf("%s\n", game::DumpJsonLine(achievements).c_str());
        } else if (command == "events") {
            std::printf("%s\n", game::DumpJsonLine(m_Outbox.Take()).c_str());
        } else {
            return "unknown command '" + command +
                   "' (init, special, trigger, like, options, select, publish, skip, nextday, readall, "
                   "setread, "
                   "state, achievements, events, help)";
        }
        return {};
    }

    std::string FeedIds() const {
        Json ids = Json::array();
        for (const auto& post : m_Player.gameData.PostList)
            ids.push_back(post->ID);
        return "; the feed holds " + game::DumpJsonLine(ids);
    }
    std::string ConversationIds() const {
        Json ids = Json::array();
        for (const auto& conversation : m_Player.gameData.MessageList)
            ids.push_back(conversation->AccountID);
        return "; conversations are with " + game::DumpJsonLine(ids);
    }

    game::TableController& m_Tables;
    game::PlayerController& m_Player;
    Outbox m_Outbox;
    game::ScopedAnalyticsSink m_Sink{m_Outbox};
    int m_Line = 0;
};
} // namespace

int RunPlay(Args args) {
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string content, prefsFile;
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--content" || args[i] == "--prefs") && i + 1 < args.size()) {
            std::string& target = args[i] == "--content" ? content : prefsFile;
            target = args[++i];
        } else {
            std::fprintf(stderr, "play: unexpected argument '%s'\n%s", args[i].c_str(), kUsage);
            return 2;
        }
    }
    if (content.empty()) {
        std::fprintf(stderr, "play: --content DIR is required\n%s", kUsage);
        return 2;
    }
    engine::ResourceStore store;
    if (!store.Mount(content)) {
        std::fprintf(stderr, "play: '%s' is not a folder\n", content.c_str());
        return 2;
    }
    std::unique_ptr<engine::PreferenceStore> prefs =
        prefsFile.empty() ? std::make_unique<engine::PreferenceStore>()
                          : std::make_unique<engine::PreferenceStore>(prefsFile);
    game::TableController tables(store);
    if (tables.InitCSV())
        return 2; // the fault is already in the log
    game::PlayerController player(tables, *prefs, &store);
    Console console(tables, player);
    console.Run(std::cin);
    return 0;
}

} // namespace tool

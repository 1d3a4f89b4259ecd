/*
 * Turns text commands into calls on the player controller and collects what they answer. Run and
 * Check both split a line into words and hand them to Execute, which appends answer lines to a
 * string and returns a problem text, empty on success. Run prints and can record the answers in
 * the form ReadScene parses, so that Check can replay them and compare. Analytics events and
 * endings arrive on the side in the Outbox and wait there until the events command takes them.
 * Commands act on one shared game state, so their order matters.
 */
#include "game/authoring/StoryConsole.h"

#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "game/core/GameDataJson.h"

#include <charconv>
#include <cstdio>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace game::authoring {
namespace {

using Json = nlohmann::ordered_json;

// Both the help command and StoryConsoleCommands use this text. A new command needs a line here, a
// branch in Execute and a word in its unknown-command message, and also a place in the no-argument
// test if it takes none.
constexpr const char* kCommands =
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
    "  flags                 JSON array of the raised flags, in the order they were raised\n";

std::optional<int32_t> ParseInt(std::string_view text) {
    return engine::ParseInteger<int32_t>(text);
}

// A final newline adds no empty last line: "a\nb\n" gives two lines and an empty answer gives
// none. Run records and Check compares through this same split, so both see an answer alike.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string word; words >> word;)
        args.push_back(word);
    return args;
}

} // namespace

const char* StoryConsoleCommands() {
    return kCommands;
}

// Reads a scene test: commands, each followed by its answer lines ("> " and the answer);
// comments and blank lines are kept out.
std::vector<SceneStep> ReadScene(std::istream& in) {
    std::vector<SceneStep> steps;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Run writes an empty answer line as "> ". A bare ">" is read the same way, so a file
        // whose trailing blanks were stripped still matches. Answer lines before the first command
        // belong to no step and are dropped.
        if (line.rfind("> ", 0) == 0 || line == ">") {
            if (!steps.empty())
                steps.back().Expected.push_back(line.size() > 2 ? line.substr(2) : std::string());
            continue;
        }
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // The number counts every line of the file, comments and answers included, so a reported
        // failure points at the right place.
        steps.push_back({number, line, {}});
    }
    return steps;
}

void StoryConsole::Outbox::OnAnalyticsEvent(std::string_view name, const AnalyticsParams& params) {
    Json values = Json::object();
    for (const auto& [key, value] : params)
        values[key] = value;
    m_Events.push_back(Json{{"analytics", name}, {"params", values}});
}

// Endings go into the same list as analytics events, which keeps the order in which the two
// happened.
void StoryConsole::Outbox::Ending(int id) {
    m_Events.push_back(Json{{"ending", id}});
}

Json StoryConsole::Outbox::Take() {
    Json events = std::move(m_Events);
    // A moved-from JSON value is null, so the list is made an array again; otherwise a second
    // events command with nothing new would print null instead of [].
    m_Events = Json::array();
    return events;
}

StoryConsole::StoryConsole(TableController& tables, PlayerController& player)
    : m_Tables(tables), m_Player(player) {
    // The handler keeps a pointer to this console, so the console must stay alive and at the same
    // address as long as the player can report an ending.
    m_Player.SetEndingHandler([this](int id) { m_Outbox.Ending(id); });
}

void StoryConsole::Run(std::istream& in, std::ostream* record) {
    std::string line;
    while (std::getline(in, line)) {
        ++m_Line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> args = Words(line);
        if (args.empty() || args[0].front() == '#') {
            if (record)
                *record << line << '\n';
            continue;
        }
        std::string answer;
        // A problem goes to the log and not into the answer, so a recorded scene holds the failed
        // command without its error text. The run goes on with the next line.
        if (const std::string problem = Execute(args, answer); !problem.empty())
            engine::LogError("line " + std::to_string(m_Line) + ": " + problem);
        std::fputs(answer.c_str(), stdout);
        // Flushed after each command so that a program driving the console through a pipe gets the
        // answer before it sends the next line.
        std::fflush(stdout);
        if (record) {
            *record << line << '\n';
            for (const std::string& answerLine : Lines(answer))
                *record << "> " << answerLine << '\n';
            record->flush();
        }
    }
}

int StoryConsole::Check(const std::string& file, const std::vector<SceneStep>& steps) {
    int failures = 0;
    for (const SceneStep& step : steps) {
        m_Line = step.Line;
        std::string answer;
        // A failed command counts as one failure and its expected lines are not compared. Later
        // steps still run, on whatever state the failure left.
        if (const std::string problem = Execute(Words(step.Command), answer); !problem.empty()) {
            std::fprintf(stderr, "%s:%d: '%s' failed: %s\n", file.c_str(), step.Line, step.Command.c_str(),
                         problem.c_str());
            ++failures;
            continue;
        }
        const std::vector<std::string> got = Lines(answer);
        // The whole answer has to match, number of lines included, but a step adds at most one
        // failure however many lines differ.
        if (got != step.Expected) {
            std::fprintf(stderr, "%s:%d: '%s' answered\n", file.c_str(), step.Line, step.Command.c_str());
            for (const std::string& line : got)
                std::fprintf(stderr, "  > %s\n", line.c_str());
            std::fprintf(stderr, "  where the test expects\n");
            for (const std::string& line : step.Expected)
                std::fprintf(stderr, "  > %s\n", line.c_str());
            ++failures;
        }
    }
    return failures;
}

std::string StoryConsole::Execute(const std::string& line, std::string& out) {
    return Execute(Words(line), out);
}

// Needs at least one word, the command itself; Run and ReadScene drop blank lines before they get
// here. Answers are appended to out, which is never cleared, so a caller wanting one command's
// answer passes an empty string.
std::string StoryConsole::Execute(const std::vector<std::string>& args, std::string& out) {
    auto print = [&out](const std::string& text) { out += text + '\n'; };
    const std::string& command = args[0];
    auto wants = [&](size_t count, const char* form) -> std::string {
        if (args.size() != count + 1)
            return "'" + command + "' takes " + form;
        return {};
    };
    std::vector<int32_t> numbers;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::optional<int32_t> n = ParseInt(args[i]);
        // A number is stored for each argument, 0 where parsing fails, so that numbers[i - 1]
        // always belongs to args[i]. Only the KIND of trigger may be a word: "trigger LIKE 12"
        // gives {0, 12}, and numbers[1] is still the id.
        numbers.push_back(n.value_or(0));
        if (!n && !(command == "trigger" && i == 1))
            return "'" + args[i] + "' is not a 32-bit integer";
    }
    GameData& data = m_Player.gameData;

    if (command == "init" || command == "skip" || command == "nextday" || command == "readall" ||
        command == "state" || command == "achievements" || command == "events" || command == "flags" ||
        command == "help") {
        if (std::string problem = wants(0, "no arguments"); !problem.empty())
            return problem;
    }
    if (command == "help") {
        out += std::string("commands, one per line (# starts a comment):\n") + kCommands;
    } else if (command == "init") {
        m_Player.Init();
    } else if (command == "special") {
        if (std::string problem = wants(1, "a special id"); !problem.empty())
            return problem;
        m_Player.InvokeSpecial(numbers[0]);
    } else if (command == "trigger") {
        if (std::string problem = wants(2, "KIND ID (KIND a TriggerType name or number)"); !problem.empty())
            return problem;
        // The name is tried first, then the number, so a kind can be given either way; a value
        // that is neither ends in the message below.
        std::optional<TriggerType> kind = EnumFromName<TriggerType>(args[1]);
        if (!kind)
            if (const std::optional<int32_t> number = ParseInt(args[1]))
                kind = EnumFromValue<TriggerType>(*number);
        if (!kind)
            return "'" + args[1] +
                   "' is not a trigger kind (SPECIAL, POST, MESSAGEOPTION, MESSAGE, FLAG, LIKE or 0-5)";
        m_Player.InvokeTrigger(*kind, numbers[1]);
    } else if (command == "like") {
        if (std::string problem = wants(1, "a post id"); !problem.empty())
            return problem;
        std::shared_ptr<PostData> post;
        for (const auto& candidate : data.PostList)
            if (candidate->ID == numbers[0]) {
                post = candidate;
                break;
            }
        if (!post)
            return "post " + args[1] + " is not in the feed" + FeedIds();
        // The LIKE event fires once per post. The first press sets FirstLike, fires and turns
        // IsLike on; the second turns it off; the third turns it on again without firing, because
        // FirstLike stays set.
        if (!post->IsLike && !post->FirstLike) {
            post->FirstLike = true;
            m_Player.InvokeTrigger(TriggerType::LIKE, post->ID);
        }
        post->IsLike = !post->IsLike;
    } else if (command == "options" || command == "select" || command == "setread") {
        const bool select = command == "select";
        if (std::string problem = wants(select ? 2 : 1, select ? "ACCOUNT NODEID" : "an account id");
            !problem.empty())
            return problem;
        std::shared_ptr<MessageData> conversation;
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
        // Held in a local copy, so the node passed to SelectOption below does not depend on the
        // conversation's own data while the answer changes it.
        const std::vector<MessageContentData> options = conversation->GetOptions();
        Json ids = Json::array();
        for (const auto& node : options)
            ids.push_back(node.NodeID);
        if (!select) {
            print(DumpJsonLine(ids));
            return {};
        }
        for (const auto& node : options)
            if (node.NodeID == numbers[1]) {
                conversation->SelectOption(node);
                return {};
            }
        return "node " + args[2] + " is not offered in the conversation with account " + args[1] +
               "; the options are " + DumpJsonLine(ids);
    } else if (command == "publish") {
        if (std::string problem = wants(1, "an index into PlayerPost"); !problem.empty())
            return problem;
        // The sign is tested before the cast, since a negative index would turn into a huge
        // size_t.
        if (numbers[0] < 0 || size_t(numbers[0]) >= data.PlayerPost.size())
            return "there is no prepared post " + args[1] + " (PlayerPost holds " +
                   std::to_string(data.PlayerPost.size()) + ")";
        // A shared pointer of its own keeps the post valid through the insert, the log call and
        // the clearing. The clearing comes last because the index refers to the list it empties.
        const std::shared_ptr<PostData> post = data.PlayerPost[size_t(numbers[0])];
        m_Player.InsertPlayerPost(post);
        Analytics::LogEvent("Post", {{"postid", std::to_string(post->ID)}});
        m_Player.ClearPlayerPostData();
    } else if (command == "skip") {
        // On day 3 this runs special 60023, the id the story graph labels "day 3: no post".
        m_Player.InvokeSpecial(data.StroyDay + 60020);
        m_Player.ClearPlayerPostData();
    } else if (command == "nextday") {
        m_Player.NextStoryDay();
    } else if (command == "readall") {
        m_Player.SetAllNotificationRead();
    } else if (command == "state") {
        print(DumpJsonLine(GameDataToJson(data)));
    } else if (command == "achievements") {
        Json achievements = Json::object();
        if (m_Tables._AchevementTable)
            for (const auto& row : *m_Tables._AchevementTable)
                achievements[std::to_string(row.Id)] = m_Player.GetAchievement(row.Id);
        print(DumpJsonLine(achievements));
    } else if (command == "events") {
        print(DumpJsonLine(m_Outbox.Take()));
    } else if (command == "flags") {
        Json raised = Json::array();
        for (const auto& [id, value] : data.Flags)
            if (value)
                raised.push_back(id);
        print(DumpJsonLine(raised));
    } else {
        return "unknown command '" + command +
               "' (init, special, trigger, like, options, select, publish, skip, nextday, readall, "
               "setread, "
               "state, achievements, events, flags, help)";
    }
    return {};
}

// Starts with "; " because it is appended to an error message, to show which ids would have
// worked.
std::string StoryConsole::FeedIds() const {
    Json ids = Json::array();
    for (const auto& post : m_Player.gameData.PostList)
        ids.push_back(post->ID);
    return "; the feed holds " + DumpJsonLine(ids);
}
std::string StoryConsole::ConversationIds() const {
    Json ids = Json::array();
    for (const auto& conversation : m_Player.gameData.MessageList)
        ids.push_back(conversation->AccountID);
    return "; conversations are with " + DumpJsonLine(ids);
}

} // namespace game::authoring

// A small content folder written per test: the nine tables (header lines plus the rows a test
// gives) and conversation scripts, loaded into a table registry with a story engine over an
// in-memory preference store. Tests of the story engine and the console build on it.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "game/base/Analytics.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace game::testing {

class StoryContent {
public:
    StoryContent() {
        static std::atomic<int> counter{0};
        m_Root = std::filesystem::temp_directory_path() /
                 ("phonetale-story-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_Root / "CSV");
        std::filesystem::create_directories(m_Root / "MessageJson");
        m_Tables = {
            {"LocalizationText", {"Id,zh-Hant,en"}},
            {"Account", {"Id,NameTID,ProfileTID,AccountType,ImageName,FollowerCount"}},
            {"Post", {"Id,AccountID,TimeStamp,LikeCount,Day,ImageName"}},
            {"PostContext", {"Id,RefPostID,Order,AccountID,PostContentTID,Tag1,Tag2,Tag3"}},
            {"Message", {"Id,AccountID,MessageFileName"}},
            {"Trigger", {"Id,TargetID,TargetType,TriggerID,TriggerType,Condition1,Condition2"}},
            {"Ending",
             {"Id,Key,-,-,Calendar,CT1,CT2,CT3,Door,JC,Rainbow,Cate,Newbie,Room,Toy,Giraffe,Dessert,Trophy,"
              "RT1,RT2,RT3,Lobby,LT1,LT2,LT3,Gate,Train,Bag,Ticket,Cap,TrainDessert,Hotdog,TT1,TT2,TT3"}},
            {"Achievement", {"Id,Key,Name,Description"}},
            {"Emoji", {"Id,Emoji,EmojiImageName"}},
        };
    }
    ~StoryContent() {
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }
    StoryContent(const StoryContent&) = delete;
    StoryContent& operator=(const StoryContent&) = delete;

    // Appends one line (cells as written in the file) to a table.
    StoryContent& Row(const std::string& table, const std::string& line) {
        m_Tables.at(table).push_back(line);
        return *this;
    }
    // A trigger row: on event (kind, id) act on target (kind, id), with optional flags. Row ids
    // follow the order of the calls.
    StoryContent& Trigger(const std::string& triggerKind, int triggerId, const std::string& targetKind,
                          int targetId, int condition = 0, int condition2 = 0) {
        const int id = int(m_Tables.at("Trigger").size());
        return Row("Trigger", std::to_string(id) + "," + std::to_string(targetId) + "," + targetKind + "," +
                                  std::to_string(triggerId) + "," + triggerKind + "," +
                                  (condition ? std::to_string(condition) : "") + "," +
                                  (condition2 ? std::to_string(condition2) : ""));
    }
    // A post with its body row (text id = post id + 1000, tags as given).
    StoryContent& Post(int id, int account, const std::string& time = "2026/12/01 09:00",
                       std::string tags = "0,0,0") {
        Row("Post", std::to_string(id) + "," + std::to_string(account) + "," + time + ",5,,");
        return Row("PostContext", std::to_string(id) + "," + std::to_string(id) + ",1," +
                                      std::to_string(account) + "," + std::to_string(id + 1000) + "," + tags);
    }
    // A conversation row and its script.
    StoryContent& Conversation(int id, int account, const std::string& file, const std::string& scriptJson) {
        Row("Message", std::to_string(id) + "," + std::to_string(account) + "," + file);
        return Script(file, scriptJson);
    }
    StoryContent& Script(const std::string& file, const std::string& json) {
        std::ofstream(m_Root / "MessageJson" / (file + ".json"), std::ios::binary) << json;
        return *this;
    }

    // Writes the tables (CR LF line ends, no line break after the last line).
    void Write() const {
        for (const auto& [name, lines] : m_Tables) {
            std::ofstream out(m_Root / "CSV" / (name + ".csv"), std::ios::binary);
            for (size_t i = 0; i < lines.size(); ++i)
                out << (i ? "\r\n" : "") << lines[i];
        }
    }

    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
    std::map<std::string, std::vector<std::string>> m_Tables;
};

// Records analytics events as "Name key=value ...".
class AnalyticsRecorder : public AnalyticsSink {
public:
    AnalyticsRecorder() { Analytics::AddSink(this); }
    ~AnalyticsRecorder() override { Analytics::RemoveSink(this); }
    void OnAnalyticsEvent(std::string_view name, const AnalyticsParams& params) override {
        std::string line(name);
        for (const auto& [key, value] : params)
            line += " " + key + "=" + value;
        Events.push_back(line);
    }
    std::vector<std::string> Events;
};

// The loaded content with a story engine over it.
class Story {
public:
    explicit Story(const StoryContent& content) {
        content.Write();
        EXPECT_TRUE(Store.Mount(content.Root()));
        Tables = std::make_unique<TableController>(Store);
        const TableResult<> loaded = Tables->InitCSV();
        EXPECT_TRUE(loaded.Ok()) << (loaded.Ok() ? "" : loaded.Error().Message);
        Player = std::make_unique<PlayerController>(*Tables, Preferences, &Store);
        Player->gameData = GameData(10);
        Player->SetEndingHandler([this](int id) { Endings.push_back(id); });
    }

    GameData& Data() { return Player->gameData; }
    std::vector<int> PostIds() const {
        std::vector<int> ids;
        for (const auto& post : Player->gameData.PostList)
            ids.push_back(post->ID);
        return ids;
    }

    engine::ResourceStore Store;
    engine::PreferenceStore Preferences;
    std::unique_ptr<TableController> Tables;
    std::unique_ptr<PlayerController> Player;
    std::vector<int> Endings;
};

} // namespace game::testing

// The story core's hot paths: saving a late-game state (against the pipeline a user of
// libprotobuf would write and against a plain copy of the Base64 bytes), one event on a large
// trigger table, one answer in a conversation with its walk, the singleton accessor's common
// path (an instance already recorded, as every screen asks many times a frame), and the story
// log's look at the state that the home screen takes every frame.
#include "LateGameState.h"
#include "core/SaveRecords.pb.h"
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "game/base/Singleton.h"
#include "game/core/Base64.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveSystem.h"
#include "game/core/StoryLog.h"
#include "game/tables/TableController.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const game::GameData& State() {
    static const game::GameData state = bench::LateGameState();
    return state;
}

// SaveGame as the home screen calls it every frame: stamp, encode, Base64, store.
void BM_SaveGame(benchmark::State& state) {
    game::GameData data = State().Clone();
    engine::PreferenceStore store; // the cache the frame writes to
    engine::EngineContext::Current().UsePreferences(&store);
    for (auto _ : state) {
        data.SaveTime = game::DateTime::Now();
        game::SaveSystem::SaveGame(data);
    }
    engine::EngineContext::Current().UsePreferences(nullptr);
    const std::string text = game::SaveSystem::SerializeSaveData(data);
    state.counters["base64_bytes"] = double(text.size());
    state.counters["record_bytes"] = double(game::EncodeGameData(data).size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

// The story log's look at a late-game state on a frame that brought nothing new (most frames):
// every conversation's read lines and every post are checked against what it has seen.
void BM_StoryLogObserve(benchmark::State& state) {
    const game::GameData& data = State();
    game::StoryLog log;
    log.Observe(data, 20101);
    for (auto _ : state)
        benchmark::DoNotOptimize(log.Observe(data, 20101));
    state.counters["entries"] = double(log.Entries().size());
}
BENCHMARK(BM_StoryLogObserve)->Unit(benchmark::kMicrosecond);

void Fill(phonetale::save::PostData* out, const game::PostData& post) {
    if (post.ID)
        out->set_id(post.ID);
    if (post.IsLike)
        out->set_islike(true);
    if (post.FirstLike)
        out->set_firstlike(true);
    if (post.IsRead)
        out->set_isread(true);
}

// What a user of libprotobuf writes: fill the generated message from the state, serialize it,
// Base64 it with an everyday encoder.
std::string LibprotobufPipeline(const game::GameData& data) {
    phonetale::save::GameData message;
    if (data.PlayerName)
        message.set_playername(*data.PlayerName);
    if (data.PlayerAvatarIndex)
        message.set_playeravatarindex(data.PlayerAvatarIndex);
    if (data.StroyDay)
        message.set_stroyday(data.StroyDay);
    if (data.NextDay)
        message.set_nextday(true);
    const game::TimestampFields time = game::TimestampFromDateTime(data.SaveTime);
    auto* saveTime = message.mutable_savetime();
    if (time.Value)
        saveTime->set_value(time.Value);
    if (time.Scale)
        saveTime->set_scale(time.Scale);
    for (const auto& post : data.PostList)
        Fill(message.add_postlist(), *post);
    for (const auto& conversation : data.MessageList) {
        auto* m = message.add_messagelist();
        if (conversation->AccountID)
            m->set_accountid(conversation->AccountID);
        for (const game::History& line : conversation->HistoryMessage) {
            auto* h = m->add_historymessage();
            if (line.AccountID)
                h->set_accountid(line.AccountID);
            if (line.isPlayer)
                h->set_isplayer(true);
            if (line.MessageContent)
                h->set_messagecontent(line.MessageContent);
            if (line.Read)
                h->set_read(true);
            if (line.Frame != game::MessageFrameType::Image)
                h->set_frame(int32_t(line.Frame));
            if (line.ImageName)
                h->set_imagename(*line.ImageName);
            if (line.Tags)
                for (int32_t tag : *line.Tags)
                    h->add_tags(tag);
        }
        if (conversation->CurrentCID)
            m->set_currentcid(conversation->CurrentCID);
        if (conversation->CurrentMessageFile)
            m->set_currentmessagefile(*conversation->CurrentMessageFile);
        if (conversation->messageJson) {
            auto* s = m->mutable_messagejson();
            if (conversation->messageJson->ID)
                s->set_id(conversation->messageJson->ID);
            if (conversation->messageJson->Contents)
                for (const game::MessageContentData& node : *conversation->messageJson->Contents) {
                    auto* n = s->add_contents();
                    if (node.Account)
                        n->set_account(node.Account);
                    if (node.NodeID)
                        n->set_nodeid(node.NodeID);
                    if (node.TID)
                        n->set_tid(node.TID);
                    if (node.Tags)
                        for (int32_t tag : *node.Tags)
                            n->add_tags(tag);
                    if (node.Links)
                        for (int32_t link : *node.Links)
                            n->add_links(link);
                    if (node.Frame)
                        n->set_frame(*node.Frame);
                    if (node.ImageName)
                        n->set_imagename(*node.ImageName);
                    if (node.IsHead)
                        n->set_ishead(true);
                }
            if (conversation->messageJson->Accounts)
                for (int32_t account : *conversation->messageJson->Accounts)
                    s->add_accounts(account);
        }
    }
    for (const auto& post : data.PlayerPost)
        Fill(message.add_playerpost(), *post);
    for (const auto& entry : data.Notifications) {
        auto* n = message.add_notifications();
        if (entry->IsRead)
            n->set_isread(true);
        if (entry->IsNew)
            n->set_isnew(true);
        if (entry->Type != game::NotificationType::Message)
            n->set_type(int32_t(entry->Type));
        if (entry->AccountID)
            n->set_accountid(entry->AccountID);
        if (entry->TextID)
            n->set_textid(entry->TextID);
        if (entry->Tags)
            for (int32_t tag : *entry->Tags)
                n->add_tags(tag);
        if (entry->PostID)
            n->set_postid(entry->PostID);
    }
    for (const auto& [id, value] : data.Flags) {
        auto* f = message.add_flags();
        f->set_key(id);
        f->set_value(value);
    }
    message.set_music(data.Music);
    message.set_soundeffect(data.SoundEffect);
    if (data.Language)
        message.set_language(data.Language);
    std::string bytes;
    message.SerializeToString(&bytes);
    // An everyday Base64 loop, three bytes at a time.
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                           uint8_t(bytes[i + 2]);
        text += alphabet[v >> 18];
        text += alphabet[(v >> 12) & 63];
        text += alphabet[(v >> 6) & 63];
        text += alphabet[v & 63];
    }
    if (i < bytes.size()) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        text += alphabet[v >> 18];
        text += alphabet[(v >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

void BM_LibprotobufPipeline(benchmark::State& state) {
    const game::GameData& data = State();
    // Same text as ours: both write the same bytes.
    if (LibprotobufPipeline(data) != game::SaveSystem::SerializeSaveData(data))
        state.SkipWithError("libprotobuf pipeline and codec disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(LibprotobufPipeline(data));
}
BENCHMARK(BM_LibprotobufPipeline)->Unit(benchmark::kMicrosecond);

// The physical floor: copying the Base64 bytes once.
void BM_MemcpyBase64(benchmark::State& state) {
    const std::string text = game::SaveSystem::SerializeSaveData(State());
    std::string copy(text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_MemcpyBase64)->Unit(benchmark::kMicrosecond);

// The parts of SaveGame on their own.
void BM_EncodeRecord(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(game::EncodeGameDataView(State()).data());
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond);

void BM_Base64(benchmark::State& state) {
    const std::string bytes = game::EncodeGameData(State());
    std::string text;
    for (auto _ : state) {
        game::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_Base64)->Unit(benchmark::kMicrosecond);

void BM_DecodeSave(benchmark::State& state) {
    const std::string text = game::SaveSystem::SerializeSaveData(State());
    for (auto _ : state)
        benchmark::DoNotOptimize(game::SaveSystem::DeserializeSaveData(text));
}
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMicrosecond);

// A content folder written once for the story engine benchmarks.
struct Content {
    Content() {
        Root = std::filesystem::temp_directory_path() / ("phonetale-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Root / "CSV");
        std::filesystem::create_directories(Root / "MessageJson");
        auto write = [&](const char* name, const std::string& text) {
            std::ofstream(Root / "CSV" / (std::string(name) + ".csv"), std::ios::binary) << text;
        };
        write("LocalizationText", "ID,zh-TW,en");
        write("Account", "ID,NameTID,ProfileTID,AccountType,ImageName,FollowerCount");
        write("Post", "ID,AccountID,TimeStamp,LikeCount,Note,ImageName");
        write("PostContext", "ID,RefPostID,Order,AccountID,PostContentTID,Tag1,Tag2,Tag3");
        write("Message", "ID,AccountID,MessageFileName\r\n4001,30001,Bench");
        write("Ending", "ID,Note,Note2,Note3,CalenderAvailable");
        write("Achievement", "ID,Note,Name,Description");
        write("Emoji", "ID,Emoji,EmojiImageName");
        // 50,000 rows over many events; event (SPECIAL, 61000) matches three of them, spread
        // through the file: a raised flag, a no-op target and a flag behind a condition.
        std::string triggers =
            "ID,TargetID,TargetType,TriggerID,TriggerType,GameConditionID,GameConditionID2";
        for (int i = 1; i <= 50000; ++i) {
            std::string row;
            if (i == 1000)
                row = ",70000,FLAG,61000,SPECIAL,,";
            else if (i == 25000)
                row = ",1,MESSAGEOPTION,61000,SPECIAL,,";
            else if (i == 49000)
                row = ",70003,FLAG,61000,SPECIAL,70000,";
            else
                row = "," + std::to_string(70000 + i % 997) + ",FLAG," + std::to_string(62000 + i % 5000) +
                      ",SPECIAL,,";
            triggers += "\r\n" + std::to_string(i) + row;
        }
        write("Trigger", triggers);
        Store.Mount(Root);
        Tables = std::make_unique<game::TableController>(Store);
        if (!Tables->InitCSV().Ok())
            std::abort();
        Player = std::make_unique<game::PlayerController>(*Tables, Preferences, &Store);
    }
    ~Content() {
        Player.reset();
        std::error_code ec;
        std::filesystem::remove_all(Root, ec);
    }
    std::filesystem::path Root;
    engine::ResourceStore Store;
    engine::PreferenceStore Preferences;
    std::unique_ptr<game::TableController> Tables;
    std::unique_ptr<game::PlayerController> Player;
};

Content& SharedContent() {
    static Content content;
    return content;
}

void BM_TriggerEvent(benchmark::State& state) {
    Content& content = SharedContent();
    content.Player->gameData = game::GameData(10);
    content.Player->gameData.Flags.Add(70000, true);
    content.Player->gameData.Flags.Add(70003, true);
    content.Player->InvokeTrigger(game::TriggerType::SPECIAL, 61000); // builds the index once
    for (auto _ : state)
        content.Player->InvokeTrigger(game::TriggerType::SPECIAL, 61000);
}
BENCHMARK(BM_TriggerEvent)->Unit(benchmark::kNanosecond);

// A 200-node script whose last nodes form a loop through one player answer: selecting it walks
// three other nodes and rests on the answer again, so every iteration does the same work.
// The nodes sit at the end of the list, so each lookup scans the whole script.
void BM_SelectOption(benchmark::State& state) {
    Content& content = SharedContent();
    content.Player->gameData = game::GameData(10);
    auto chat = std::make_shared<game::MessageData>();
    game::MessageJson script;
    script.ID = 4001;
    script.Contents.emplace();
    for (int n = 1; n <= 196; ++n) {
        game::MessageContentData filler;
        filler.Account = 30001;
        filler.NodeID = 1000 + n;
        filler.TID = 200000 + n;
        filler.Links = game::IdList{1001 + n};
        filler.Frame = "Normal";
        script.Contents->push_back(filler);
    }
    auto node = [&](int account, int id, game::IdList links) {
        game::MessageContentData n;
        n.Account = account;
        n.NodeID = id;
        n.TID = 300000 + id;
        n.Links = std::move(links);
        n.Frame = "Normal";
        n.Tags = game::IdList{30002};
        script.Contents->push_back(n);
    };
    node(20101, 1, {2}); // the answer
    node(30001, 2, {3});
    node(30001, 3, {4});
    node(30001, 4, {1}); // rests here, waiting for the answer again
    chat->messageJson = script;
    chat->CurrentCID = 4;
    chat->AccountID = 30001;
    const game::MessageContentData answer = script.Contents->at(196);
    for (auto _ : state) {
        chat->SelectOption(answer);
        if (chat->HistoryMessage.size() > 40000) {
            state.PauseTiming();
            chat->HistoryMessage.clear();
            state.ResumeTiming();
        }
    }
    if (chat->CurrentCID != 4)
        state.SkipWithError("the walk did not come back to rest");
}
BENCHMARK(BM_SelectOption)->Unit(benchmark::kNanosecond);

struct BenchController : game::Singleton<BenchController> {};

void BM_SingletonInstance(benchmark::State& state) {
    // The run before this one destroyed its instance, which ends the accessor's life.
    BenchController::ResetStatus();
    BenchController instance;
    {
        engine::LogCapture quiet;
        BenchController::Instance();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchController::Instance());
    if (BenchController::Instance() != &instance)
        state.SkipWithError("the accessor did not return the recorded instance");
}
BENCHMARK(BM_SingletonInstance)->Unit(benchmark::kNanosecond);

} // namespace

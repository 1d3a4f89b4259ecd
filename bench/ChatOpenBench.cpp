// Opening a chat: the game's own work in the frame in which the chat screen first opens (the
// screen fetched, shown and filled, the frame's ticks, layout and draw list), on day 1 with
// the first conversation as the start leaves it, and on day 20 with 63 lines from the shipped
// scripts of one account. Each sample is a fresh process (this program started again with
// --open-chat WHICH) that starts the game headless, opens the chat for the first time and
// reports the frame's time, so no sample profits from an earlier one's caches. The floor is
// the same frame on the home screen with nothing opened.
#include "ReturningPlayer.h"
#include "engine/app/App.h"
#include "engine/context/EngineContext.h"
#include "engine/render/DrawList.h"
#include "engine/resources/ResourceStore.h"
#include "game/GameScene.h"
#include "game/conversation/MessageData.h"
#include "game/core/PlayerController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/messaging/UIMessage.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<engine::App> g_App;
std::string g_Error;

engine::App* Game() {
    if (g_App || !g_Error.empty())
        return g_App.get();
    if (!bench::WriteReturningPlayer(bench::ReturningPlayerDir("chat"))) {
        g_Error = "the content did not load";
        return nullptr;
    }
    engine::AppOptions options;
    options.Headless = true;
    options.DataDir = bench::ReturningPlayerDir("chat").string();
    options.Seed = 7;
    g_App = bench::StartGame(options, g_Error);
    return g_App.get();
}

// One account's shipped scripts walked in file order, always taking the first answer, until
// the history is as long as a day-20 chat.
std::shared_ptr<game::MessageData> Day20Chat() {
    auto chat = std::make_shared<game::MessageData>();
    const std::vector<std::string> scripts =
        engine::EngineContext::Current().Resources().List("MessageJson", "json");
    for (int round = 0; round < 4 && chat->HistoryMessage.size() < 63; ++round)
        for (const std::string& name : scripts) {
            if (name.find("_Mom_") == std::string::npos || chat->HistoryMessage.size() >= 63)
                continue;
            chat->MessageStart(name, false);
            for (int answers = 0; answers < 50; ++answers) {
                const std::vector<game::MessageContentData> options = chat->GetOptions();
                if (options.empty())
                    break;
                chat->SelectOption(options.front());
            }
        }
    if (chat->HistoryMessage.size() > 63)
        chat->HistoryMessage.resize(63);
    return chat;
}

// The frame's work: ticks, tasks, layout and the draw list (what the renderer is handed).
void GameFrame() {
    engine::DrawList list;
    g_App->GetScene().Frame(engine::App::kFixedStep, [&list](const engine::DrawList& built) {
        list = built;
        benchmark::DoNotOptimize(list.Vertices.data());
    });
}

bool OpenChat(const std::shared_ptr<game::MessageData>& chat) {
    game::UIController* screens = game::UIController::Instance();
    auto* message = screens ? screens->GetController<game::UIMessage>(game::UITAG::Message) : nullptr;
    if (!message || !chat)
        return false;
    message->Show();
    message->SetTalk(chat);
    return true;
}

// The sample's process: the game started, the chat opened in one frame, the time printed.
int RunSample(const std::string& which) {
    if (!Game()) {
        std::fprintf(stderr, "%s\n", g_Error.c_str());
        return 1;
    }
    std::shared_ptr<game::MessageData> chat;
    if (which == "day20")
        chat = Day20Chat();
    else if (const game::PlayerController* story = game::PlayerController::Active();
             story && !story->gameData.MessageList.empty())
        chat = story->gameData.MessageList.front();
    GameFrame(); // the screens under the chat have been drawn once
    const auto start = std::chrono::steady_clock::now();
    const bool ok = which == "none" || OpenChat(chat);
    GameFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_App.reset();
    std::filesystem::remove_all(bench::ReturningPlayerDir("chat"));
    if (!ok)
        return 1;
    std::printf("%.9f\n", seconds);
    return 0;
}

std::string g_Self;

// Starts this program as a sample of `which`; its time in seconds, or a negative.
double Sample(const std::string& which) {
    const std::string command = "'" + g_Self + "' --open-chat " + which + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return -1;
    double seconds = -1;
    if (std::fscanf(out, "%lf", &seconds) != 1)
        seconds = -1;
    return pclose(out) == 0 ? seconds : -1;
}

void Measure(benchmark::State& state, const std::string& which) {
    for (auto _ : state) {
        const double seconds = Sample(which);
        if (seconds < 0) {
            state.SkipWithError("the sample did not run");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_FloorHomeFrame(benchmark::State& state) {
    Measure(state, "none");
}
BENCHMARK(BM_FloorHomeFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenChatOfDay1(benchmark::State& state) {
    Measure(state, "day1");
}
BENCHMARK(BM_OpenChatOfDay1)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenChatOfDay20(benchmark::State& state) {
    Measure(state, "day20");
}
BENCHMARK(BM_OpenChatOfDay20)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--open-chat")
        return RunSample(argv[2]);
    g_Self = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

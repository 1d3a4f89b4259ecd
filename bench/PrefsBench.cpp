// The preference store under the game's per-frame save: the frame thread's cost of one write,
// the distribution of that cost and of the whole save over 10,000 frames with the writer thread
// committing behind them, and the bytes written to disk per minute of play on the home screen.
#include "LateGameState.h"
#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Base64.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveSystem.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TempFile {
    TempFile() {
        Folder =
            std::filesystem::temp_directory_path() / ("phonetale-prefs-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        File = Folder / "prefs.sqlite3";
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    std::filesystem::path Folder, File;
};

// write_bytes (what reached the block layer) and wchar (what the process handed to write()).
std::pair<uint64_t, uint64_t> ProcessIo() {
    std::ifstream io("/proc/self/io");
    uint64_t writeBytes = 0, wchar = 0;
    for (std::string key; io >> key;) {
        uint64_t value = 0;
        io >> value;
        if (key == "write_bytes:")
            writeBytes = value;
        else if (key == "wchar:")
            wchar = value;
    }
    return {writeBytes, wchar};
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// One write of a late-game save text, moved in as SaveGame hands it over.
void BM_StoreWrite(benchmark::State& state) {
    TempFile temp;
    engine::PreferenceStore store(temp.File);
    const std::string text = game::SaveSystem::SerializeSaveData(bench::LateGameState());
    std::vector<std::string> pool;
    for (auto _ : state) {
        if (pool.empty()) {
            state.PauseTiming();
            pool.assign(256, text);
            state.ResumeTiming();
        }
        store.SetString("Save", std::move(pool.back()));
        pool.pop_back();
    }
    state.counters["value_bytes"] = double(text.size());
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

// 10,000 frames of saving, one a millisecond, timing the store write and the whole save.
void BM_TenThousandFrames(benchmark::State& state) {
    TempFile temp;
    engine::PreferenceStore store(temp.File);
    engine::EngineContext::Current().UsePreferences(&store);
    game::GameData data = bench::LateGameState();
    std::vector<double> writes, saves;
    for (auto _ : state) {
        for (int frame = 0; frame < 10000; ++frame) {
            const auto start = Clock::now();
            // SaveGame's steps, timed apart: encode into a reused buffer, then the store write.
            data.SaveTime = game::DateTime::Now();
            const std::string_view bytes = game::EncodeGameDataView(data);
            std::string text = store.TakeSpareText();
            game::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text);
            const auto encoded = Clock::now();
            store.SetString(game::SaveSystem::SaveName, std::move(text));
            const auto stored = Clock::now();
            writes.push_back(std::chrono::duration<double, std::micro>(stored - encoded).count());
            saves.push_back(std::chrono::duration<double, std::micro>(stored - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    store.Flush();
    engine::EngineContext::Current().UsePreferences(nullptr);
    state.counters["write_p50_us"] = Percentile(writes, 0.5);
    state.counters["write_p999_us"] = Percentile(writes, 0.999);
    state.counters["write_max_us"] = Percentile(writes, 1.0);
    state.counters["save_p50_us"] = Percentile(saves, 0.5);
    state.counters["save_p999_us"] = Percentile(saves, 0.999);
    state.counters["save_max_us"] = Percentile(saves, 1.0);
    state.counters["commits"] = double(store.CommitCount());
}
BENCHMARK(BM_TenThousandFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The home screen saves on every frame at 60 frames a second: 15 seconds of it, scaled to a
// minute. Nothing in the state changes but the save time, as when the player only looks.
void BM_BytesPerMinuteOnTheHomeScreen(benchmark::State& state) {
    TempFile temp;
    game::GameData data = bench::LateGameState();
    uint64_t blockBytes = 0, writtenBytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        engine::PreferenceStore store(temp.File);
        engine::EngineContext::Current().UsePreferences(&store);
        const auto [blockBefore, wcharBefore] = ProcessIo();
        const auto start = Clock::now();
        auto next = start;
        for (int frame = 0; frame < 60 * 15; ++frame) {
            data.SaveTime = game::DateTime::Now();
            game::SaveSystem::SaveGame(data);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        store.Flush();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const auto [blockAfter, wcharAfter] = ProcessIo();
        blockBytes = blockAfter - blockBefore;
        writtenBytes = wcharAfter - wcharBefore;
        state.counters["commits"] = double(store.CommitCount());
        engine::EngineContext::Current().UsePreferences(nullptr);
    }
    state.counters["written_MB_per_min"] = double(writtenBytes) / seconds * 60 / 1e6;
    state.counters["block_MB_per_min"] = double(blockBytes) / seconds * 60 / 1e6;
}
BENCHMARK(BM_BytesPerMinuteOnTheHomeScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

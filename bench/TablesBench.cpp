// Loading the content tables: all nine tables of a generated content set of the size a long
// story reaches (20,000 texts in both languages, 5,000 posts, 10,000 post bodies and comments,
// 5,000 triggers, 500 emoji), at several scales to show the cost grows with the bytes, and the
// content the game ships. Reports the time per byte and the heap held at the peak of loading
// and by the loaded tables.
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "game/tables/CSVReader.h"
#include "game/tables/TableController.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <new>
#include <random>
#include <string>

// Heap accounting for the whole program: bytes in use now and the greatest amount since the
// last reset.
namespace {
// Counts usable block sizes, not requested ones. It is atomic because any thread of the program
// may allocate.
std::atomic<std::size_t> g_HeapInUse{0};
// Raised by Allocate only. A measurement starts by storing the current use here; otherwise an
// earlier, higher peak would hide its own.
std::atomic<std::size_t> g_HeapPeak{0};

// A request for zero bytes becomes one byte, since malloc(0) may return null and operator new must
// return a real pointer.
void* Allocate(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    // fetch_add returns the total from before the addition, so the block's size is added again to
    // get the total that includes it.
    const std::size_t now = g_HeapInUse.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) +
                            malloc_usable_size(block);
    std::size_t peak = g_HeapPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once another thread has stored a greater
    // value. With now at 120 and peak at 100, a rival's 130 makes the exchange fail and the next
    // test stop.
    while (now > peak && !g_HeapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return block;
}
void Release(void* block) {
    if (!block)
        return;
    // The size must be read before free, after which the block can't be asked. It is the same
    // measure that Allocate added, so the block's share returns to zero.
    g_HeapInUse.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}
} // namespace

// Replaces the global operator for the whole program, libraries using it included. Memory taken
// straight from malloc isn't counted. The new and delete forms must stay paired, or Release would
// subtract bytes that were never added.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
// The sized forms ignore the size passed in: Release asks the allocator, as Allocate did, and the
// two figures can differ through rounding.
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace {

// A content set in the shape of the real one, `scale` times the target size.
std::map<std::string, std::string> GenerateContent(double scale) {
    // A fixed seed gives the same files at a given scale on each run of one build, so timings
    // compare.
    std::mt19937 random(7);
    // Rounds down but gives at least one row: 500 at scale 0.25 is 125.
    auto count = [&](int n) { return std::max(1, int(n * scale)); };
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::map<std::string, std::string> files;
    const std::string crlf = "\r\n";

    // References into a std::map stay valid while other keys are inserted, so each table can be
    // filled through its own.
    std::string& texts = files["LocalizationText"];
    texts = "ID,zh-TW,en" + crlf;
    // These use full-width punctuation and hold no ASCII comma or quote, so they can go into the
    // CSV unquoted.
    const char* zh[] = {"今天的天氣真好，我們一起去公園散步吧！", "你看到{0}的貼文了嗎？",
                        "我等一下再回你，好嗎", "謝謝你一直以來的照顧。"};
    const char* en[] = {"What a lovely day, shall we walk in the park?", "Did you see {0}'s post?",
                        "\"Later,\" she said, \"I'll call you.\"", "Thank you for always being there."};
    for (int id = 1; id <= count(20000); ++id) {
        const int k = pick(0, 3);
        texts += std::to_string(100000 + id) + "," + zh[k] + ",";
        // The third text holds quotes itself, so it is written out already escaped, with each
        // inner quote doubled and one pair around the cell. The others need only the outer pair,
        // which protects their commas.
        texts +=
            k == 2 ? "\"\"\"Later,\"\" she said, \"\"I'll call you.\"\"\"" : "\"" + std::string(en[k]) + "\"";
        texts += crlf;
    }
    std::string& accounts = files["Account"];
    accounts = "ID,NameTID,ProfileTID,AccountType,ImageName,FollowerCount" + crlf;
    const char* kinds[] = {"Main", "Group", "Friend", "Work", "FanPage", "Random"};
    for (int id = 1; id <= count(200); ++id)
        accounts += std::to_string(id) + "," + std::to_string(100000 + id) + "," +
                    std::to_string(100500 + id) + "," + kinds[id % 6] + ",Avatar" + std::to_string(id) + "," +
                    std::to_string(pick(0, 90000)) + crlf;
    std::string& posts = files["Post"];
    posts = "ID,AccountID,TimeStamp,LikeCount,Note,ImageName" + crlf;
    for (int id = 1; id <= count(5000); ++id) {
        char stamp[32];
        // Days stop at 28, so the date exists in each month.
        std::snprintf(stamp, sizeof stamp, "2026/%02d/%02d %02d:%02d", pick(1, 12), pick(1, 28), pick(0, 23),
                      pick(0, 59));
        // Every third post has an empty ImageName, so the loader meets both filled and empty last
        // cells.
        posts += std::to_string(1000 + id) + "," + std::to_string(pick(1, 200)) + "," + stamp + "," +
                 std::to_string(pick(0, 999)) + ",note for the authors," +
                 (id % 3 ? "Post" + std::to_string(id) : "") + crlf;
    }
    std::string& contexts = files["PostContext"];
    contexts = "ID,RefPostID,Order,AccountID,PostContentTID,Tag1,Tag2,Tag3" + crlf;
    // Two rows per post: ids 1 and 2 give post 1001 with Order 1 and 2, ids 3 and 4 give 1002.
    // This is why the table has twice as many rows as Post.
    for (int id = 1; id <= count(10000); ++id)
        contexts += std::to_string(id) + "," + std::to_string(1000 + (id + 1) / 2) + "," +
                    (id % 2 ? "1" : "2") + "," + std::to_string(pick(1, 200)) + "," +
                    std::to_string(100000 + pick(1, 20000)) + "," + std::to_string(pick(0, 200)) + ",0,0" +
                    crlf;
    std::string& messages = files["Message"];
    messages = "ID,AccountID,MessageFileName" + crlf;
    for (int id = 1; id <= count(1000); ++id)
        messages += std::to_string(5000 + id) + "," + std::to_string(pick(1, 200)) + ",Script_" +
                    std::to_string(id) + crlf;
    std::string& triggers = files["Trigger"];
    triggers = "ID,TargetID,TargetType,TriggerID,TriggerType,GameConditionID,GameConditionID2" + crlf;
    const char* triggerKinds[] = {"SPECIAL", "POST", "MESSAGEOPTION", "MESSAGE", "FLAG", "LIKE"};
    // TargetType is drawn from the first five kinds, leaving out LIKE; TriggerType is drawn from
    // all six. GameConditionID is filled on every fourth row, and GameConditionID2 stays empty,
    // hence the comma before the line end.
    for (int id = 1; id <= count(5000); ++id)
        triggers += std::to_string(id) + "," + std::to_string(pick(1, 9000)) + "," +
                    triggerKinds[pick(0, 4)] + "," + std::to_string(pick(1, 9000)) + "," +
                    triggerKinds[pick(0, 5)] + "," + (id % 4 ? "" : std::to_string(pick(1, 500))) + "," +
                    crlf;
    std::string& achievements = files["Achievement"];
    achievements = "ID,Note,Name,Description" + crlf;
    for (int id = 1; id <= 16; ++id)
        achievements += std::to_string(id) + ",note," + std::to_string(100000 + id) + "," +
                        std::to_string(100100 + id) + crlf;
    std::string& endings = files["Ending"];
    endings = "ID,Note,Note2,Note3" + crlf;
    // The rows are wider than the four-name header: 35 cells, counted from 0. The inner loop
    // writes cells 8 to 17, TRUE in even columns and False in odd ones. True, TRUE and true are
    // mixed, so the reader meets each spelling.
    for (int id = 1; id <= 10; ++id) {
        endings += std::to_string(id) + ",ending,,,True,1,0,";
        for (int column = 8; column <= 17; ++column)
            endings += column % 2 ? ",False" : ",TRUE";
        endings += ",0,,5,True,6,,,False,True,true,false,True,False,True,7,8,9" + crlf;
    }
    std::string& emoji = files["Emoji"];
    // The line end comes before each row here, so this file ends without one, unlike the tables
    // above.
    emoji = "ID,Emoji,EmojiImageName";
    for (int id = 1; id <= count(500); ++id) {
        // Distinct emoji texts: private-use characters stand in for the real pictures.
        const char32_t code = 0xF0000 + char32_t(id);
        // The four-byte UTF-8 form, which fits because the codes lie above U+FFFF. For id 1,
        // U+F0001 becomes F3 B0 80 81.
        std::string text = {char(0xF0 | (code >> 18)), char(0x80 | ((code >> 12) & 0x3F)),
                            char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
        emoji += crlf + std::to_string(id) + "," + text + ",emoji_" + std::to_string(id);
    }
    return files;
}

std::size_t TotalBytes(const std::map<std::string, std::string>& files) {
    std::size_t bytes = 0;
    for (const auto& [name, text] : files)
        bytes += text.size();
    return bytes;
}

// The content set written under a fresh assets folder.
std::filesystem::path WriteContent(const std::map<std::string, std::string>& files, double scale) {
    auto root =
        std::filesystem::temp_directory_path() / ("phonetale-bench-" + std::to_string(int(scale * 100)));
    std::filesystem::create_directories(root / "CSV");
    // Binary mode keeps the CRLF pairs as generated. The temporary stream closes at the end of the
    // statement, so each file is complete before the store reads it.
    for (const auto& [name, text] : files)
        std::ofstream(root / "CSV" / (name + ".csv"), std::ios::binary) << text;
    return root;
}

// Benchmark arguments are integers, so the scale is passed in hundredths: 25 means 0.25.
double ScaleOf(const benchmark::State& state) {
    return double(state.range(0)) / 100.0;
}

// InitCSV over the resource store: file reads, grid, rows, emoji map.
void BM_InitCSV(benchmark::State& state) {
    const auto files = GenerateContent(ScaleOf(state));
    const auto root = WriteContent(files, ScaleOf(state));
    engine::ResourceStore store;
    store.Mount(root);
    engine::LogCapture quiet;

    // Heap figures from one load outside the timed loop.
    {
        game::TableController tables(store);
        // Read after the controller is made and with the generated files still in memory, so
        // neither counts towards the load.
        const std::size_t before = g_HeapInUse.load();
        g_HeapPeak.store(before);
        if (const game::TableResult<> loaded = tables.InitCSV(); !loaded.Ok()) {
            const game::TableError& error = loaded.Error();
            state.SkipWithError(("the generated content does not load: " + error.Table + " line " +
                                 std::to_string(error.Line) + ": " + error.Message)
                                    .c_str());
            return;
        }
        state.counters["peak_heap_MB"] = double(g_HeapPeak.load() - before) / 1e6;
        // The load result is gone by here but the controller is still alive, so this is what the
        // loaded tables keep, without the working memory that the peak includes.
        state.counters["tables_heap_MB"] = double(g_HeapInUse.load() - before) / 1e6;
    }
    // A new controller for each pass, so each one loads from nothing; making and destroying it is
    // timed too.
    for (auto _ : state) {
        game::TableController tables(store);
        auto loaded = tables.InitCSV();
        benchmark::DoNotOptimize(loaded);
    }
    const double bytes = double(TotalBytes(files));
    // The library expects the total over all iterations here, while the ns_per_byte counter below
    // takes the bytes of one pass and applies the iterations itself.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["bytes"] = bytes;
    state.counters["ns_per_byte"] = benchmark::Counter(
        bytes * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(root);
}
// In texts, these scales are 5,000, 10,000, 20,000 and 40,000 rows.
BENCHMARK(BM_InitCSV)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The grammar alone on the largest table text.
void BM_SplitCsvGrid(benchmark::State& state) {
    // Copies the one table out before the temporary map is destroyed at the end of the statement.
    const std::string text = GenerateContent(ScaleOf(state))["LocalizationText"];
    for (auto _ : state) {
        game::CsvGrid grid = game::CSVReaderBase::SplitCsvGrid(text);
        benchmark::DoNotOptimize(grid);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["ns_per_byte"] =
        benchmark::Counter(double(text.size()) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplitCsvGrid)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// InitCSV over the content the game ships, as every start loads it.
void BM_InitCSVShipped(benchmark::State& state) {
    engine::ResourceStore store;
    store.Mount(PHONETALE_DEFAULT_ASSETS);
    engine::LogCapture quiet;
    {
        game::TableController tables(store);
        const std::size_t before = g_HeapInUse.load();
        // The same order as in BM_InitCSV: controller, baseline, peak reset, load, then both
        // readings while the tables are alive.
        g_HeapPeak.store(before);
        if (!tables.InitCSV().Ok())
            state.SkipWithError("the shipped content does not load");
        state.counters["peak_heap_MB"] = double(g_HeapPeak.load() - before) / 1e6;
        state.counters["tables_heap_MB"] = double(g_HeapInUse.load() - before) / 1e6;
    }
    for (auto _ : state) {
        game::TableController tables(store);
        auto loaded = tables.InitCSV();
        benchmark::DoNotOptimize(loaded);
    }
}
// No Arg, as the shipped content has just one size.
BENCHMARK(BM_InitCSVShipped)->Unit(benchmark::kMillisecond);

} // namespace

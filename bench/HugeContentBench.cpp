// Huge content loads in time proportional to its size: a post-context table and a conversation
// script of 25,000 to 200,000 rows or nodes, each through the game's own path (the table's form
// check, the CSV reader and the row loader; the script's JSON reader and node mapping). The
// reported complexity and ns per row should stay flat across the sizes.
#include "engine/core/Log.h"
#include "game/conversation/MessageData.h"
#include "game/tables/CSVReader.h"
#include "game/tables/CsvFormat.h"
#include "game/tables/PostContextTableData.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Four rows share a post: rows 4 to 7 give RefPostID 1001 with Order 0 to 3. Rows 1 to 3 fall
// under 1000 with Order 1 to 3, so no pair of post and order repeats.
std::string PostContextText(int rows) {
    std::string text = "Id,RefPostID,Order,AccountID,PostContentTID,Tag1,Tag2,Tag3\r\n";
    for (int i = 1; i <= rows; ++i)
        text += std::to_string(i) + "," + std::to_string(1000 + i / 4) + "," + std::to_string(i % 4) +
                ",30001," + std::to_string(500000 + i) + ",20101,0,0\r\n";
    // Drops the last CRLF, so the text ends with the last row's final cell.
    text.resize(text.size() - 2);
    return text;
}

// The nodes form one chain: with three nodes the Links are [2], [3] and [], and only node 1 is the
// head.
std::string ScriptText(int nodes) {
    std::string text = R"({"ID": 401, "Accounts": [20101, 30001], "Contents": [)";
    for (int i = 1; i <= nodes; ++i) {
        text += R"({"Account": )" + std::string(i % 2 ? "30001" : "20101") + R"(, "NodeID": )" +
                std::to_string(i) + R"(, "TID": )" + std::to_string(700000 + i) +
                R"(, "Tags": [], "Links": [)" + (i < nodes ? std::to_string(i + 1) : "") +
                R"(], "Frame": "Normal", "ImageName": "", "IsHead": )" + (i == 1 ? "true" : "false") + "}" +
                (i < nodes ? ",\n" : "");
    }
    return text + "]}";
}

void BM_HugePostContextTable(benchmark::State& state) {
    const std::string text = PostContextText(int(state.range(0)));
    engine::LogCapture quiet;
    // The text is built before the loop and stays untimed. The table is destroyed inside it, so
    // freeing the rows is part of the measured time.
    for (auto _ : state) {
        if (!game::CheckCsvFormat(text, "PostContext").Ok())
            state.SkipWithError("the table's form is wrong");
        auto table = game::CSVReader<game::PostContextTableData>::CreateTable(text, "PostContext");
        if (!table.Ok())
            state.SkipWithError(table.Error().Message.c_str());
        benchmark::DoNotOptimize(table);
    }
    state.SetComplexityN(state.range(0));
    // The rate is rows × 1e-9 × iterations / seconds, and kInvert turns it over into nanoseconds
    // per row: 100,000 rows in 50 ms give 1e-4 / 0.05 = 0.002, shown as 500.
    state.counters["ns_per_row"] =
        benchmark::Counter(double(state.range(0)) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["MB"] = double(text.size()) / 1e6;
}
// Range keeps both ends and fills in the powers of two between them: 25,000, 32,768, 65,536,
// 131,072 and 200,000. Complexity fits the times against the N set in the body.
BENCHMARK(BM_HugePostContextTable)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_HugeScript(benchmark::State& state) {
    const std::string text = ScriptText(int(state.range(0)));
    for (auto _ : state) {
        auto script = game::ParseMessageJson(text);
        if (!script)
            state.SkipWithError(script.Error().c_str());
        benchmark::DoNotOptimize(script);
    }
    // N is the node count, not the byte count, so the fitted line is time per node.
    state.SetComplexityN(state.range(0));
    state.counters["ns_per_node"] =
        benchmark::Counter(double(state.range(0)) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_HugeScript)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

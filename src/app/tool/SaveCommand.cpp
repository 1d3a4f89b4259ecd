// `phonetale-tool save decode|encode`: a saved game between its stored Base64 text and JSON.
#include "app/tool/Commands.h"
#include "game/core/Base64.h"
#include "game/core/GameDataJson.h"
#include "game/core/SaveCodec.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace tool {

namespace {
constexpr const char* kUsage =
    "usage: phonetale-tool save decode   < save.txt   (Base64 save text -> GameData JSON)\n"
    "       phonetale-tool save encode   < state.json (GameData JSON -> Base64 save text)\n";

// Stream buffer iterators hand over every character, whitespace included, where
// std::istream_iterator<char> would skip it.
std::string ReadAll() {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

// Spelled out instead of calling std::isspace, which depends on the locale and is undefined for
// negative char values.
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Undoes the two layers in turn, Base64 and then the save format, with a separate message for each
// so the user can tell damaged text from bytes that are no save.
int Decode() {
    std::string text = ReadAll();
    // Trims the ends only, such as the newline that Encode adds. For " QUJD\n" begin becomes 1 and
    // end 5, leaving 4 characters. The begin < end tests stop both loops on blank input, which
    // leaves an empty range.
    size_t begin = 0, end = text.size();
    while (begin < end && IsAsciiSpace(text[begin]))
        ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1]))
        --end;
    const std::optional<std::string> bytes =
        game::Base64Decode(std::string_view(text).substr(begin, end - begin));
    if (!bytes) {
        std::fprintf(stderr, "save decode: the input is not Base64 text in the standard padded form\n");
        return 1;
    }
    const engine::Result<game::GameData> data = game::DecodeGameData(*bytes);
    if (!data) {
        std::fprintf(stderr, "save decode: not a saved game: %s\n", data.Error().c_str());
        return 1;
    }
    const std::string json = game::DumpJsonLine(game::GameDataToJson(*data)) + "\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}

// The reverse of Decode. Its output can be piped straight back, since the final newline is trimmed
// there.
int Encode() {
    const std::string text = ReadAll();
    // The last argument turns exceptions off, so bad or empty input comes back as a discarded
    // value that is tested next.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        std::fprintf(stderr, "save encode: the input is not valid JSON\n");
        return 1;
    }
    const engine::Result<game::GameData> data = game::GameDataFromJson(json);
    if (!data) {
        std::fprintf(stderr, "save encode: %s\n", data.Error().c_str());
        return 1;
    }
    const std::string out = game::Base64Encode(game::EncodeGameDataView(*data)) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
} // namespace

int RunSave(Args args) {
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Exactly one argument is accepted, as the data itself always comes from stdin.
    if (args.size() != 1 || (args[0] != "decode" && args[0] != "encode")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return args[0] == "decode" ? Decode() : Encode();
}

} // namespace tool

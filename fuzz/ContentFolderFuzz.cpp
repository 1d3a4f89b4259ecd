// A whole content folder through the game's loading and the linter, with one of its files
// replaced by the input: the shipped tables and scripts are copied once into a scratch folder;
// the first byte picks the file (one of the nine tables or a conversation script), the rest
// is its new text. Nothing may crash; a folder that does not load is named by a finding, and
// one that loads has every table.
#include "engine/core/Log.h"
#include "game/authoring/Linter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}

struct Scratch {
    fs::path Folder;
    std::vector<fs::path> Files; // the nine tables, then the scripts
    std::vector<std::string> Originals;
};

Scratch& Prepared() {
    static Scratch scratch = [] {
        Scratch s;
        s.Folder = fs::temp_directory_path() / ("phonetale-content-fuzz-" + std::to_string(::getpid()));
        const fs::path assets = PHONETALE_DEFAULT_ASSETS;
        fs::remove_all(s.Folder);
        fs::create_directories(s.Folder);
        fs::copy(assets / "CSV", s.Folder / "CSV", fs::copy_options::recursive);
        fs::copy(assets / "MessageJson", s.Folder / "MessageJson", fs::copy_options::recursive);
        for (const char* table : game::authoring::kTableNames)
            s.Files.push_back(s.Folder / "CSV" / (std::string(table) + ".csv"));
        std::vector<fs::path> scripts;
        for (const auto& entry : fs::directory_iterator(s.Folder / "MessageJson"))
            scripts.push_back(entry.path());
        std::sort(scripts.begin(), scripts.end());
        s.Files.insert(s.Files.end(), scripts.begin(), scripts.end());
        for (const fs::path& file : s.Files) {
            std::ifstream in(file, std::ios::binary);
            s.Originals.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::atexit([] { fs::remove_all(Prepared().Folder); });
        return s;
    }();
    return scratch;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetLogToStderr(false), true);
    (void)quiet;
    if (size == 0)
        return 0;
    Scratch& scratch = Prepared();
    // Tables are picked more often than any one script: 0-8 the tables, the rest a script.
    const size_t pick = data[0] < 180 ? data[0] % 9 : 9 + data[0] % (scratch.Files.size() - 9);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    Write(scratch.Files[pick], text);
    {
        engine::LogCapture quietLog;
        std::vector<game::authoring::Diagnostic> found;
        const auto content = game::authoring::ContentSet::Load(scratch.Folder, found);
        game::authoring::LintOptions options;
        options.CheckPictures = false;
        const auto more = game::authoring::Lint(*content, options);
        if (!content->Complete())
            Check(!found.empty());
        else
            Check(content->Tables()._TriggerTable && content->Tables()._AchevementTable &&
                  content->Tables()._LocalizationTable);
        for (const auto& d : found)
            Check(!d.File.empty() && !d.Message.empty());
        for (const auto& d : more)
            Check(!d.File.empty() && !d.Message.empty());
    }
    Write(scratch.Files[pick], scratch.Originals[pick]);
    return 0;
}

/*
 * Checks how the content folder or archive is found, against a throwaway install tree in the
 * temporary folder. A table of cases pairs a named place and an executable folder with the path
 * expected, and one loop runs them all. A second test checks that the running program's own folder
 * is reported.
 */
#include "engine/platform/ContentLocation.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine::platform;
namespace fs = std::filesystem;

// A prefix laid out as an install: PREFIX/bin beside PREFIX/share/phonetale (or without it).
TEST(ContentLocation, PrefersTheNamedPlaceThenTheInstallBesideTheExecutableThenTheSourceTree) {
    // The folder name is fixed, so whatever an interrupted run left there is removed before the
    // tree is built.
    const fs::path root = fs::temp_directory_path() / "phonetale-content-location";
    fs::remove_all(root);
    const fs::path installed = root / "installed", bare = root / "bare";
    fs::create_directories(installed / "bin");
    fs::create_directories(installed / "share" / "phonetale");
    fs::create_directories(bare / "bin");
    // Two bytes are enough here: the case for a named archive expects its path back, not its
    // contents read.
    std::ofstream(root / "content.zip") << "PK";
    // A distribution's build has no source-tree fallback.
    const std::optional<fs::path> source =
        PHONETALE_SOURCE_TREE_FALLBACK ? std::optional<fs::path>(PHONETALE_DEFAULT_ASSETS) : std::nullopt;

    struct Case {
        const char* What;
        fs::path Named, ExecutableDir;
        std::optional<fs::path> Found;
    };
    const Case cases[] = {
        {"an install finds its share folder", {}, installed / "bin", installed / "share" / "phonetale"},
        {"a trailing slash on the folder changes nothing",
         {},
         installed / "bin/",
         installed / "share" / "phonetale"},
        {"a build without an install falls back to the source tree", {}, bare / "bin", source},
        {"an unknown executable folder falls back to the source tree", {}, {}, source},
        {"a named folder wins over the install", bare, installed / "bin", bare},
        {"a named archive is taken as it is", root / "content.zip", installed / "bin", root / "content.zip"},
        {"a named place that is missing has no fallback", root / "missing", installed / "bin", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(FindContent(c.Named, c.ExecutableDir, error), c.Found) << c.What;
        // The message must name the missing path. Fallback cases in a build without a source tree
        // also expect nothing, but they name no place, so they are left out.
        if (!c.Found && !c.Named.empty()) {
            EXPECT_NE(error.find((root / "missing").string()), std::string::npos) << error;
        }
    }
    fs::remove_all(root);
}

TEST(ContentLocation, TheExecutableFolderIsTheOneThisProgramRunsFrom) {
    const fs::path dir = ExecutableDir();
    ASSERT_FALSE(dir.empty());
    // Compares the folders themselves rather than their spelling, so a symbolic link in either
    // path does not matter.
    EXPECT_TRUE(fs::equivalent(dir, fs::path(PHONETALE_BUILD_DIR) / "tests"));
}

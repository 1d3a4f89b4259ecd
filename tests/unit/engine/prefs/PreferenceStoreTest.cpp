#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

class TempFolder {
public:
    TempFolder() {
        Path = std::filesystem::temp_directory_path() /
               ("phonetale-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++));
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::filesystem::path Path;

private:
    static inline int s_Count = 0;
};

TEST(PreferenceStoreTest, KeepsTextAndIntegerValuesApart) {
    PreferenceStore store;
    store.SetString("Save", "abc");
    store.SetInt("RecordMax", 3);
    EXPECT_EQ(store.GetString("Save"), "abc");
    EXPECT_EQ(store.GetInt("RecordMax"), 3);
    EXPECT_EQ(store.GetInt("Save"), std::nullopt) << "a text read as an integer is absent";
    EXPECT_EQ(store.GetString("RecordMax"), std::nullopt);
    store.SetInt("Save", 1);
    EXPECT_EQ(store.GetString("Save"), std::nullopt);
    store.DeleteKey("Save");
    EXPECT_FALSE(store.HasKey("Save"));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"RecordMax"});
    EXPECT_FALSE(store.IsPersistent());
}

TEST(PreferenceStoreTest, ValuesReachTheFileAndComeBack) {
    TempFolder folder;
    const auto file = folder.Path / "nested" / "prefs.sqlite3";
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        store.SetString("Save", std::string(300000, 'x'));
        store.SetInt("Achievement004", 1);
        store.SetString("Gone", "soon");
        store.DeleteKey("Gone");
        store.SetString("Empty", "");
    } // the destructor commits what is pending
    PreferenceStore again(file);
    EXPECT_EQ(again.GetString("Save")->size(), 300000u);
    EXPECT_EQ(again.GetInt("Achievement004"), 1);
    EXPECT_FALSE(again.HasKey("Gone"));
    EXPECT_EQ(again.GetString("Empty"), "");
}

TEST(PreferenceStoreTest, ABurstOfWritesCostsFewCommits) {
    TempFolder folder;
    PreferenceStore store(folder.Path / "prefs.sqlite3");
    const auto start = std::chrono::steady_clock::now();
    constexpr int kWrites = 200;
    for (int i = 0; i < kWrites; ++i) {
        store.SetString("Save", "state " + std::to_string(i));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    store.Flush();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At most four commits a second however slow the machine: the first at once, then one per
    // quarter second, plus the flush. The writes span well over a quarter second, so more than one.
    EXPECT_LE(double(store.CommitCount()), seconds * 4 + 2) << "over " << seconds << " s";
    EXPECT_GE(store.CommitCount(), 2u);
    EXPECT_EQ(store.GetString("Save"), "state " + std::to_string(kWrites - 1));
}

TEST(PreferenceStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreUsed) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
    LogCapture log;
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("Save"));
        store.SetInt("RecordMax", 2);
    }
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("moved aside to"), std::string::npos) << errors[0];
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) {
            ++aside;
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 8192u) << "the old file is kept whole";
        }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(PreferenceStore(file).GetInt("RecordMax"), 2);
}

TEST(PreferenceStoreTest, ADatabaseLockedByAnotherProcessIsLeftAlone) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t (x); PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("RecordMax", 1);
        EXPECT_EQ(store.GetInt("RecordMax"), 1) << "it still works in memory";
    }
    sqlite3_close(other);
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is in use by another process"), std::string::npos) << errors[0];
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

TEST(PreferenceStoreTest, AKilledProcessKeepsWhatWasCommittedAndAHealthyFile) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new PreferenceStore(file);
        store->SetString("Save", "committed");
        store->Flush();
        for (int i = 0; i < 50; ++i)
            store->SetString("Save", std::string(100000, char('a' + i % 26)));
        _exit(0); // no destructor, no flush: as if the process were killed
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    LogCapture log;
    PreferenceStore store(file);
    const std::optional<std::string> save = store.GetString("Save");
    ASSERT_TRUE(save);
    EXPECT_TRUE(*save == "committed" || save->size() == 100000u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(PreferenceStoreTest, ReplacedLargeTextsGiveTheirBuffersBack) {
    TempFolder folder;
    for (const bool persistent : {false, true}) {
        std::unique_ptr<PreferenceStore> store = persistent
                                                     ? std::make_unique<PreferenceStore>(folder.Path / "p.db")
                                                     : std::make_unique<PreferenceStore>();
        EXPECT_EQ(store->TakeSpareText().capacity(), std::string().capacity());
        store->SetString("Save", std::string(100000, 'a'));
        store->SetString("Save", std::string(100000, 'b'));
        store->Flush();
        if (persistent) // the writer releases replaced values after its next commit
            store->SetString("Other", "x"), store->Flush();
        std::string spare = store->TakeSpareText();
        EXPECT_TRUE(spare.empty()) << persistent;
        EXPECT_GE(spare.capacity(), 100000u) << persistent;
        EXPECT_EQ(store->GetString("Save"), std::string(100000, 'b')) << "the live value keeps its text";
    }
}

TEST(PreferenceStoreTest, TheDataFolderFollowsTheOptionThenXdg) {
    EXPECT_EQ(PreferenceStore::DataFolder("/some/where"), std::filesystem::path("/some/where"));
    EXPECT_EQ(PreferenceStore::DefaultFile("/d").filename(), "prefs.sqlite3");
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(PreferenceStore::DataFolder(), std::filesystem::path("/xdg/phonetale"));
    if (previous)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace engine

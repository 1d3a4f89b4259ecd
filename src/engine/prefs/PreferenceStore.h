// The preference store: text and integer values by key, kept in memory and persisted to an
// SQLite database (one key/value table, WAL). Reads and writes act on memory at once; a writer
// thread commits the latest values, one transaction at a time and at most four times a second,
// and checkpoints the log, so the frame thread never waits for the disk.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    static constexpr std::chrono::milliseconds MinCommitInterval{250};

    // A store that lives in memory only (tools and tests).
    PreferenceStore();
    // The store in this database file, created with its folder when missing. A file that cannot
    // be opened or is corrupt is moved aside (never deleted) with an error line, and a fresh
    // database takes its place; when even that fails the store works in memory only.
    explicit PreferenceStore(const std::filesystem::path& file);
    // Commits whatever is still pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The process-wide store the game saves to: the one installed with SetMain, else a store
    // in memory. The installed store must outlive its installation.
    static PreferenceStore& Main();
    static void SetMain(PreferenceStore* store);

    // The default file: $XDG_DATA_HOME/phonetale/prefs.sqlite3 (or ~/.local/share/...), or
    // dataDir/prefs.sqlite3 when a data folder is given.
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataDir = {});
    // The data folder the game writes to: dataDir, or $XDG_DATA_HOME/phonetale.
    static std::filesystem::path DataFolder(const std::filesystem::path& dataDir = {});

    // A value of the other kind under the key reads as absent.
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<int32_t> GetInt(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    std::vector<std::string> Keys() const;

    void SetString(std::string_view key, std::string value);
    // An empty text whose buffer a replaced value no longer needs, or a new empty text. A
    // writer that fills it and hands it back with SetString saves allocating (and touching the
    // pages of) a fresh buffer for every large value.
    std::string TakeSpareText();
    void SetInt(std::string_view key, int32_t value);
    void DeleteKey(std::string_view key);

    // Blocks until every write made before the call is committed.
    void Flush();

    bool IsPersistent() const { return m_Db != nullptr; }
    const std::filesystem::path& File() const { return m_File; }
    // Transactions committed so far (for benchmarks and tests).
    uint64_t CommitCount() const;

private:
    struct Value {
        bool IsText = false;
        int32_t Int = 0;
        std::shared_ptr<std::string> Text; // never changed once stored
    };
    using Pending = std::map<std::string, std::optional<Value>, std::less<>>;

    bool OpenDatabase(std::string& reason);
    void CloseDatabase();
    void MoveAside(const std::string& reason);
    void Put(std::string_view key, std::optional<Value> value);
    void WriterLoop();
    bool Commit(const Pending& batch);
    void Checkpoint(bool truncate);

    std::filesystem::path m_File;
    sqlite3* m_Db = nullptr;
    bool m_CommitFailing = false; // writer thread only

    mutable std::mutex m_Mutex;
    std::map<std::string, Value, std::less<>> m_Values;
    Pending m_Pending;
    // Replaced values wait here for the writer thread to free them: freeing a save-sized text
    // returns its pages to the system, which the frame thread should not pay for.
    std::vector<Value> m_Retired;
    std::vector<std::string> m_Spare;
    void Recycle(Value& value);    // with the lock held
    uint64_t m_WriteCount = 0;     // writes made so far
    uint64_t m_CommittedCount = 0; // writes known to be on disk (or given up)
    uint64_t m_Commits = 0;
    bool m_WriterIdle = false;
    bool m_FlushRequested = false;
    bool m_Stop = false;
    std::condition_variable m_Wake;
    std::condition_variable m_Committed;
    std::thread m_Writer;
};

} // namespace engine

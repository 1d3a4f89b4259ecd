// The preference store: text and integer values by key, kept in memory and persisted to an
// SQLite database (one key/value table, WAL). Reads and writes act on memory at once; a writer
// thread commits the latest values, one transaction at a time and at most four times a second,
// and checkpoints the log, so the frame thread never waits for the disk. Where there are no
// threads (the browser), the frame loop commits in its idle time instead (CommitIfDue), on the
// same schedule.
//
// The disk may refuse: a full disk, an I/O error, a read-only folder, another process holding
// the file. None of these costs the stored values: only a file SQLite calls corrupt is moved
// aside. A store that cannot write keeps what it holds in memory, says so once (WriteProblem,
// for the player) and tries again every RetryInterval; at exit it tries once more, logs what
// was not written and stops.
#pragma once

#include "engine/platform/Threads.h"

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
    // Writes marked Relaxed (a value whose change matters little, such as a save that differs
    // only in its time stamp) wait at most this long when nothing else is pending.
    static constexpr std::chrono::milliseconds RelaxedCommitInterval{30000};

    enum class Urgency { Soon, Relaxed };

    // Why values cannot reach the disk.
    enum class ProblemKind {
        NoSpace,  // the disk is full (or the file may not grow): retried
        IoError,  // any other I/O failure: retried
        ReadOnly, // the folder or the file is read-only: retried
        InUse,    // another process holds the file: nothing is written this run
    };
    struct WriteProblem {
        ProblemKind Kind = ProblemKind::IoError;
        std::string Reason; // SQLite's words
    };

    struct Options {
        // The SQLite VFS to open the file through; empty for the default one.
        std::string Vfs;
        // How long to wait between attempts while writes fail.
        std::chrono::milliseconds RetryInterval{5000};
        // How long a relaxed write may wait when nothing else is pending.
        std::chrono::milliseconds RelaxedInterval{RelaxedCommitInterval};
        // How long to wait for a lock another process holds before giving up on it.
        std::chrono::milliseconds BusyTimeout{2000};
        // Commits on a thread of the store's own; without it the owner calls CommitIfDue often
        // (every frame) and the writes wait for that.
        bool WriterThread = platform::kHasThreads;
    };

    // A store that lives in memory only (tools and tests).
    PreferenceStore();
    // The store in this database file, created with its folder when missing. A corrupt file is
    // moved aside (never deleted) with an error line and a fresh database takes its place; a
    // file that cannot be written is read (read-only) and the store works on in memory.
    explicit PreferenceStore(const std::filesystem::path& file);
    PreferenceStore(const std::filesystem::path& file, Options options);
    // Commits whatever is still pending, once; what cannot be written is named in the log.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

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

    void SetString(std::string_view key, std::string value, Urgency urgency = Urgency::Soon);
    // An empty text whose buffer a replaced value no longer needs, or a new empty text. A
    // writer that fills it and hands it back with SetString saves allocating (and touching the
    // pages of) a fresh buffer for every large value.
    std::string TakeSpareText();
    void SetInt(std::string_view key, int32_t value);
    void DeleteKey(std::string_view key);

    // Blocks until every write made before the call has been tried (now, whatever is due);
    // true when all of them are on disk. False for a store without a file.
    bool Flush();
    // A store without a writer thread: commits what waits once its interval has passed (a
    // quarter second after an urgent write); true when a commit was attempted. Does nothing
    // for a store with a writer thread.
    bool CommitIfDue();

    // The writes reached the disk so far (false in memory, while writes fail, or when the
    // file could not be used).
    bool IsPersistent() const;
    const std::filesystem::path& File() const { return m_File; }
    // The problem that keeps writes from the disk, if any.
    std::optional<WriteProblem> Problem() const;
    // The problem, the first time it is asked after the store began to fail (the game tells
    // the player once); nothing afterwards until writes have worked again and failed anew.
    std::optional<WriteProblem> TakeNewProblem();
    // Transactions committed so far (for benchmarks and tests).
    uint64_t CommitCount() const;

private:
    struct Value {
        bool IsText = false;
        int32_t Int = 0;
        std::shared_ptr<std::string> Text; // never changed once stored
    };
    using Pending = std::map<std::string, std::optional<Value>, std::less<>>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    enum class OpenResult { Ok, Corrupt, NotWritable, Failed };

    // Connects (writable or read-only; immutable reads a file as it stands, ignoring its log)
    // and checks the file; reads its values into `into` when given.
    OpenResult OpenDatabase(bool writable, bool immutable, std::string& reason, int& code, ValueMap* into);
    bool OpenForWriting(std::string& reason, int& code);
    void CloseDatabase();
    void MoveAside(const std::string& reason);
    void Put(std::string_view key, std::optional<Value> value, Urgency urgency);
    void WriterLoop();
    // When the next attempt may be made for what waits (with the lock held).
    std::chrono::steady_clock::time_point NextAttempt() const;
    // Takes what waits and tries to commit it (the lock held on entry and exit, released while
    // writing); true when the store has stopped for good.
    bool WriteBatch(std::unique_lock<std::mutex>& lock);
    bool Attempt(const Pending& batch, std::string& reason, int& code);
    bool Commit(const Pending& batch, std::string& reason, int& code);
    void Checkpoint(bool truncate);
    void SetProblem(int code, const std::string& reason); // with the lock held

    std::filesystem::path m_File;
    Options m_Options;
    sqlite3* m_Db = nullptr;      // a writable connection, or null while the file cannot be written
    bool m_Writing = false;       // a writer thread takes the writes (the file may be written)
    bool m_ConnectFailed = false; // writer only: the last reconnection failed
    // Writer only: the last attempt, whether it failed, commits since the last checkpoint.
    std::chrono::steady_clock::time_point m_LastAttempt =
        std::chrono::steady_clock::now() - MinCommitInterval;
    bool m_Failing = false;
    int m_CommitsSinceCheckpoint = 0;

    mutable std::mutex m_Mutex;
    ValueMap m_Values;
    Pending m_Pending;
    bool m_UrgentPending = false;
    // Replaced values wait here for the writer thread to free them: freeing a save-sized text
    // returns its pages to the system, which the frame thread should not pay for.
    std::vector<Value> m_Retired;
    std::vector<std::string> m_Spare;
    void Recycle(Value& value);    // with the lock held
    uint64_t m_WriteCount = 0;     // writes made so far
    uint64_t m_TriedCount = 0;     // writes the writer has tried to commit
    uint64_t m_CommittedCount = 0; // writes known to be on disk
    uint64_t m_Commits = 0;
    std::optional<WriteProblem> m_Problem;
    bool m_ProblemTaken = false;
    bool m_WriterIdle = false;
    bool m_FlushRequested = false;
    bool m_Stop = false;
    std::condition_variable m_Wake;
    std::condition_variable m_Tried;
    std::thread m_Writer;
};

} // namespace engine

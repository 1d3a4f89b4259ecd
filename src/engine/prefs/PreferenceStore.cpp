/*
 * Keeps preferences in a map in memory and saves changes to one SQLite table in the background.
 * Reads are answered from the map; Put changes the map and queues the change in m_Pending, and
 * WriteBatch takes the whole queue and commits it in one transaction through Attempt and Commit.
 * WriteBatch runs on the writer thread or, without one, in the thread that calls CommitIfDue,
 * Flush or the destructor. m_Mutex guards the maps and the problem state, while m_Db,
 * m_LastAttempt and m_Failing are used without it and belong to whichever thread runs WriteBatch.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <ctime>
#include <sqlite3.h>
#include <utility>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// Runs one statement without results; false (and reason) on failure.
bool Exec(sqlite3* db, const char* sql, std::string& reason) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // SQLite may fail without giving a message of its own, so the connection's last error stands
    // in; freeing a null message does nothing.
    reason = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Local time as eight digits, a dash and six digits: 15 characters and the terminator, well inside
// the 32 bytes.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
} // namespace

// A folder given by the caller wins, then XDG_DATA_HOME, then HOME; a variable that is set but
// empty counts as unset. With only HOME=/h the result is /h/.local/share/phonetale.
std::filesystem::path PreferenceStore::DataFolder(const std::filesystem::path& dataDir) {
    if (!dataDir.empty())
        return dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "phonetale";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "phonetale";
    return std::filesystem::current_path() / "phonetale-data";
}

std::filesystem::path PreferenceStore::DefaultFile(const std::filesystem::path& dataDir) {
    return DataFolder(dataDir) / "prefs.sqlite3";
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : PreferenceStore(file, Options{}) {}

PreferenceStore::PreferenceStore(const std::filesystem::path& file, Options options)
    : m_File(file), m_Options(std::move(options)) {
    std::error_code ec;
    if (m_File.has_parent_path())
        std::filesystem::create_directories(m_File.parent_path(), ec);
    // Asked before the first open, because opening for writing creates a file that is not there.
    const bool existed = std::filesystem::exists(m_File, ec);
    std::string reason;
    int code = SQLITE_OK;
    OpenResult opened = OpenDatabase(true, false, reason, code, &m_Values);
    if (opened == OpenResult::Corrupt) {
        // Only a file SQLite itself calls corrupt is set aside; anything else keeps its place.
        MoveAside(reason);
        opened = OpenDatabase(true, false, reason, code, &m_Values);
    }
    if (opened == OpenResult::Ok) {
        m_Writing = true;
        if (m_Options.WriterThread)
            m_Writer = std::thread([this] { WriterLoop(); });
        return;
    }
    // The file cannot be written now: read what it holds, and keep the values in memory.
    const bool inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    std::string readReason;
    int readCode = SQLITE_OK;
    // A file that did not exist holds no values to lose, so it counts as read and the store may go
    // on in memory.
    bool read = !existed;
    // A file another process holds past the busy timeout is not read: that would wait as long again.
    if (existed && !inUse) {
        read = OpenDatabase(false, false, readReason, readCode, &m_Values) == OpenResult::Ok;
        // A WAL file in a folder where its index cannot be made is read as it stands.
        if (!read)
            read = OpenDatabase(false, true, readReason, readCode, &m_Values) == OpenResult::Ok;
    }
    CloseDatabase();
    std::lock_guard lock(m_Mutex);
    // The code can still be SQLITE_OK only if no error was recorded; a general I/O error then
    // stands for it.
    SetProblem(code == SQLITE_OK ? SQLITE_IOERR : code, reason);
    if (!read || inUse) {
        // Writing later could put a fresh game over values this run never saw.
        m_Problem->Kind = ProblemKind::InUse;
        m_Values.clear();
        LogError("Preference store " + m_File.string() + " cannot be used (" + reason +
                 "); nothing will be saved in this run and the file is left as it is");
        // Leaving before m_Writing is set means that Put changes only the map and queues nothing,
        // and that Flush returns false.
        return;
    }
    LogError("Preference store " + m_File.string() + " cannot be written (" + reason +
             "); playing on in memory, writing will be tried again");
    m_Writing = true;
    // The failure has just been logged, so this flag keeps Attempt from logging it again, and
    // m_Failing makes NextAttempt use the retry interval.
    m_ConnectFailed = true;
    m_Failing = true;
    if (m_Options.WriterThread)
        m_Writer = std::thread([this] { WriterLoop(); });
}

PreferenceStore::~PreferenceStore() {
    EngineContext::ForgetPreferences(this);
    if (m_Writer.joinable()) {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        // Joined with the mutex released, since the writer needs it to finish its last batch. Only
        // after that may this thread close m_Db, which has no lock of its own.
        m_Writer.join();
    } else if (m_Writing) {
        std::unique_lock lock(m_Mutex);
        m_Stop = true;
        WriteBatch(lock);
    }
    CloseDatabase();
}

namespace {
// A path as an SQLite URI file name: the characters URIs give a meaning escaped.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            // The two hex digits are the high and the low half of the byte: '?' is 0x3F, so 3 and
            // 15 give "%3F".
            uri += kHex[(unsigned char)c >> 4];
            uri += kHex[(unsigned char)c & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

bool IsCorruptCode(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}
} // namespace

// Connects m_Db anew and, when `into` is given, loads the table into it. Every result but Ok
// leaves the connection closed. `immutable` matters only when not writable: SQLite then reads the
// main file alone, without locks or a WAL index.
PreferenceStore::OpenResult PreferenceStore::OpenDatabase(bool writable, bool immutable, std::string& reason,
                                                          int& code, ValueMap* into) {
    CloseDatabase();
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // once. The constructor is done with it before the writer thread starts.
    const int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                      (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
    const std::string uri = FileUri(m_File, writable ? "mode=rwc" : immutable ? "immutable=1" : "mode=ro");
    const char* vfs = m_Options.Vfs.empty() ? nullptr : m_Options.Vfs.c_str();
    auto fail = [&](OpenResult result) {
        // The mask cuts an extended code down to its primary one: SQLITE_IOERR_WRITE, 778, becomes
        // 10, SQLITE_IOERR. Code and message are read before CloseDatabase, which gives up the
        // handle they come from.
        code = m_Db ? (sqlite3_extended_errcode(m_Db) & 0xff) : SQLITE_NOMEM;
        if (code == SQLITE_OK)
            code = SQLITE_IOERR;
        if (reason.empty())
            reason = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        if (result == OpenResult::Failed && IsCorruptCode(code))
            result = OpenResult::Corrupt;
        CloseDatabase();
        return result;
    };
    reason.clear();
    code = SQLITE_OK;
    if (sqlite3_open_v2(uri.c_str(), &m_Db, flags, vfs) != SQLITE_OK)
        return fail(OpenResult::Failed);
    sqlite3_busy_timeout(m_Db, int(m_Options.BusyTimeout.count()));
    if (writable) {
        // SQLite opens a file it may not write read-only without a word.
        if (sqlite3_db_readonly(m_Db, "main") == 1) {
            CloseDatabase();
            code = SQLITE_READONLY;
            reason = "the file is read-only";
            return OpenResult::NotWritable;
        }
        // The writer thread checkpoints by itself: an automatic checkpoint inside a commit
        // stalls that commit for many milliseconds.
        if (!Exec(m_Db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;",
                  reason))
            return fail(OpenResult::Failed);
    }
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_Db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return fail(OpenResult::Failed);
    // One step is enough: a sound file gives the single row "ok", a damaged one a description of
    // the damage in its first row.
    const int step = sqlite3_step(check);
    const char* verdict =
        step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const bool healthy = verdict && std::string_view(verdict) == "ok";
    // A verdict other than "ok" is SQLite finding the file damaged; no verdict is a failure to read.
    const bool damaged = verdict && !healthy;
    // The verdict points into memory of the statement, so it has to be copied before the statement
    // is finalized.
    if (!healthy)
        reason = verdict ? verdict : sqlite3_errmsg(m_Db);
    sqlite3_finalize(check);
    if (damaged) {
        // The check reports damage as an ordinary row and not as an error, so the code is set here
        // instead of being taken from the connection by fail().
        code = SQLITE_CORRUPT;
        CloseDatabase();
        return OpenResult::Corrupt;
    }
    if (!healthy)
        return fail(OpenResult::Failed);
    if (writable &&
        !Exec(m_Db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)", reason))
        return fail(OpenResult::Failed);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        // A read-only file without the table holds no values.
        if (!writable && std::string_view(sqlite3_errmsg(m_Db)).starts_with("no such table")) {
            if (into)
                into->clear();
            return OpenResult::Ok;
        }
        return fail(OpenResult::Failed);
    }
    if (!into)
        return OpenResult::Ok;
    // Filled apart from `into`, so that a read that breaks off half way leaves the caller's map as
    // it was.
    ValueMap values;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key)
            continue;
        Value value;
        switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER:
            value.Int = int32_t(sqlite3_column_int64(select, 1));
            break;
        case SQLITE_NULL:
            // This continues the while loop, not the switch: a key with a NULL value is treated as
            // missing.
            continue;
        // Types other than integer and NULL are taken as SQLite's text form, so a stored real 1.5
        // becomes "1.5". The length comes from the column's byte count, which keeps zero bytes
        // inside a text.
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            value.IsText = true;
            value.Text =
                std::make_shared<std::string>(text ? text : "", size_t(sqlite3_column_bytes(select, 1)));
        }
        }
        values.insert_or_assign(key, std::move(value));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE)
        return fail(OpenResult::Failed);
    *into = std::move(values);
    return OpenResult::Ok;
}

bool PreferenceStore::OpenForWriting(std::string& reason, int& code) {
    // The values in memory are newer than the file's: only connect, read nothing into them.
    return OpenDatabase(true, false, reason, code, nullptr) == OpenResult::Ok;
}

// Folds the write-ahead log into the main file before closing. Without a connection it does
// nothing, so it can be called at any stage.
void PreferenceStore::CloseDatabase() {
    if (m_Db) {
        Checkpoint(true);
        sqlite3_close_v2(m_Db);
        m_Db = nullptr;
    }
}

// Needs m_Mutex held. The problem counts as new only if none stood before, so repeated failures
// update the kind and the reason without being handed out again by TakeNewProblem.
void PreferenceStore::SetProblem(int code, const std::string& reason) {
    ProblemKind kind = ProblemKind::IoError;
    if (code == SQLITE_FULL)
        kind = ProblemKind::NoSpace;
    else if (code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_CANTOPEN || code == SQLITE_AUTH)
        kind = ProblemKind::ReadOnly;
    else if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        kind = ProblemKind::InUse;
    if (!m_Problem)
        m_ProblemTaken = false;
    m_Problem = WriteProblem{kind, reason};
}

void PreferenceStore::MoveAside(const std::string& reason) {
    // The connection is closed first, so that it does not stay attached to the files while they
    // are renamed.
    CloseDatabase();
    const std::filesystem::path aside = m_File.string() + ".corrupt-" + Timestamp();
    std::error_code ec;
    std::filesystem::rename(m_File, aside, ec);
    // The log and its index take the same new name as the database: they belong to it, and must
    // not lie beside the fresh file that is created under the old name.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(m_File.string() + suffix, ignored))
            std::filesystem::rename(m_File.string() + suffix, aside.string() + suffix, ignored);
    }
    if (ec)
        LogError("Preference store " + m_File.string() + " is corrupt (" + reason +
                 ") and cannot be moved aside (" + ec.message() + ")");
    else
        LogError("Preference store " + m_File.string() + " is corrupt (" + reason + "); moved aside to " +
                 aside.string() + ", starting with an empty store");
}

// Gives a copy made under the lock. A key that holds an integer gives nullopt, as a missing one
// does; there is no conversion. Wherever IsText is set, Text is not null.
std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    const auto found = m_Values.find(key);
    if (found == m_Values.end() || !found->second.IsText)
        return std::nullopt;
    return *found->second.Text;
}

std::optional<int32_t> PreferenceStore::GetInt(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    const auto found = m_Values.find(key);
    if (found == m_Values.end() || found->second.IsText)
        return std::nullopt;
    return found->second.Int;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    return m_Values.find(key) != m_Values.end();
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> keys;
    for (const auto& entry : m_Values)
        keys.push_back(entry.first);
    return keys;
}

void PreferenceStore::SetString(std::string_view key, std::string value, Urgency urgency) {
    Value entry;
    entry.IsText = true;
    // The text is held by a shared pointer, so the map, the queue and a batch being written refer
    // to one buffer, and a long text is not copied for each. It must not be changed once it is
    // stored.
    entry.Text = std::make_shared<std::string>(std::move(value));
    Put(key, std::move(entry), urgency);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Value entry;
    entry.Int = value;
    Put(key, std::move(entry), Urgency::Soon);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // An empty optional stands for a deletion. It is queued like a value, even for a key that is
    // not in the map, and Commit turns it into a DELETE.
    Put(key, std::nullopt, Urgency::Soon);
}

void PreferenceStore::Put(std::string_view key, std::optional<Value> value, Urgency urgency) {
    // The replaced value is released after the lock, so the writer never waits on a free.
    std::optional<Value> replaced;
    bool wake = false;
    {
        std::lock_guard lock(m_Mutex);
        auto found = m_Values.find(key);
        if (value) {
            if (found == m_Values.end())
                m_Values.emplace(std::string(key), *value);
            else
                replaced = std::exchange(found->second, *value);
        } else if (found != m_Values.end()) {
            replaced = std::move(found->second);
            m_Values.erase(found);
        }
        if (m_Writing) {
            // The queue holds one entry per key, the latest: setting a key to 1, then 2, then
            // deleting it before a batch is taken leaves just the deletion.
            auto pending = m_Pending.find(key);
            if (pending == m_Pending.end())
                m_Pending.emplace(std::string(key), std::move(value));
            else
                pending->second = std::move(value);
            ++m_WriteCount;
            const bool urgent = urgency == Urgency::Soon;
            // A writer waiting out a relaxed write's interval is woken by an urgent one.
            wake = m_WriterIdle || (urgent && !m_UrgentPending);
            // Together these flags limit the wake-ups: a relaxed write to an idle writer wakes it,
            // a second one does not, a following urgent one does, and further urgent ones do not
            // until a batch is taken.
            m_UrgentPending = m_UrgentPending || urgent;
            m_WriterIdle = false;
            if (replaced && replaced->Text && m_Retired.size() < 64) {
                // A batch may still refer to the old text, so it is kept until WriteBatch has let
                // go of its own reference and can reuse the buffer. The limit matches the space
                // WriteBatch reserves, so that adding here need not allocate under the lock.
                m_Retired.push_back(std::move(*replaced));
                replaced.reset();
            }
        } else if (replaced) {
            Recycle(*replaced);
        }
    }
    if (wake)
        m_Wake.notify_one();
}

// Asks for a batch at once, past any interval, and waits until the writes made so far have been
// tried. The result is false if they were not committed; they then stay queued for a later
// attempt.
bool PreferenceStore::Flush() {
    std::unique_lock lock(m_Mutex);
    if (!m_Writing)
        return false;
    const uint64_t target = m_WriteCount;
    m_FlushRequested = true;
    if (!m_Writer.joinable()) {
        WriteBatch(lock);
        return m_CommittedCount >= target;
    }
    m_Wake.notify_one();
    m_Tried.wait(lock, [&] { return m_TriedCount >= target; });
    return m_CommittedCount >= target;
}

bool PreferenceStore::IsPersistent() const {
    std::lock_guard lock(m_Mutex);
    return m_Writing && !m_Problem;
}

std::optional<PreferenceStore::WriteProblem> PreferenceStore::Problem() const {
    std::lock_guard lock(m_Mutex);
    return m_Problem;
}

// Hands out a run of failures once. Problem() goes on reporting it until a commit succeeds; a
// failure after that is new again.
std::optional<PreferenceStore::WriteProblem> PreferenceStore::TakeNewProblem() {
    std::lock_guard lock(m_Mutex);
    if (!m_Problem || m_ProblemTaken)
        return std::nullopt;
    m_ProblemTaken = true;
    return m_Problem;
}

// Needs m_Mutex held, for m_Spare. A use count of 1 means that no queue, batch or map shares the
// text, so its buffer can be taken; at most 4 are kept, each of 4096 bytes or more.
void PreferenceStore::Recycle(Value& value) {
    // Only the buffer moves here; whatever is freed is freed by the caller after the lock.
    if (value.Text && value.Text.use_count() == 1 && m_Spare.size() < 4 && value.Text->capacity() >= 4096) {
        m_Spare.push_back(std::move(*value.Text));
        m_Spare.back().clear();
    }
}

// Gives an empty string that may bring a large buffer along, for building the next long value
// without a new allocation.
std::string PreferenceStore::TakeSpareText() {
    std::lock_guard lock(m_Mutex);
    if (m_Spare.empty())
        return {};
    std::string spare = std::move(m_Spare.back());
    m_Spare.pop_back();
    return spare;
}

uint64_t PreferenceStore::CommitCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Commits;
}

std::chrono::steady_clock::time_point PreferenceStore::NextAttempt() const {
    // Later writes to the same keys replace what waits, so a burst costs one commit. While
    // writes fail, the next attempt waits for the retry interval.
    const auto wait = m_Failing         ? m_Options.RetryInterval
                      : m_UrgentPending ? MinCommitInterval
                                        : m_Options.RelaxedInterval;
    // Failing is asked first, so an urgent write does not shorten the wait for a retry. After a
    // quiet spell longer than the interval this time has already passed, and a new write goes out
    // at once.
    return m_LastAttempt + wait;
}

// Drives a store that has no writer thread, and has to be called repeatedly. With a thread it must
// do nothing, as both would use m_Db. True means that a batch was tried, not that it was
// committed.
bool PreferenceStore::CommitIfDue() {
    if (m_Writer.joinable())
        return false;
    std::unique_lock lock(m_Mutex);
    if (!m_Writing || (m_Pending.empty() && !m_FlushRequested))
        return false;
    if (!m_FlushRequested && Clock::now() < NextAttempt())
        return false;
    WriteBatch(lock);
    return true;
}

void PreferenceStore::WriterLoop() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_WriterIdle = m_Pending.empty();
        // The wait releases the mutex, so Put can queue meanwhile. The condition is checked before
        // sleeping too, so a change or a stop that came during the last batch is not missed.
        m_Wake.wait(lock, [&] { return !m_Pending.empty() || m_Stop || m_FlushRequested; });
        m_WriterIdle = false;
        for (;;) {
            if (m_Stop || m_FlushRequested)
                break;
            // Worked out again after each wake-up, since an urgent write may have moved the time
            // forward.
            const Clock::time_point due = NextAttempt();
            if (Clock::now() >= due)
                break;
            m_Wake.wait_until(lock, due);
        }
        if (WriteBatch(lock))
            break;
    }
}

// Takes the queue and writes it with the mutex released, so that reads and Put do not wait for the
// disk. The lock must be held on entry and is held again on return. True tells the writer thread
// to end.
bool PreferenceStore::WriteBatch(std::unique_lock<std::mutex>& lock) {
    // Read before the mutex is released: a stop that arrives during the commit is left to the next
    // round, which also takes what was queued in between.
    const bool stopping = m_Stop;
    const bool flushing = m_FlushRequested || m_Stop;
    m_FlushRequested = false;
    m_UrgentPending = false;
    Pending batch;
    batch.swap(m_Pending);
    std::vector<Value> retired;
    retired.swap(m_Retired);
    m_Retired.reserve(64);
    // Marks how far this batch reaches. If the count is 7 here and a Put during the commit makes
    // it 8, a Flush waiting for 7 is done after this batch, and one waiting for 8 needs the next.
    const uint64_t written = m_WriteCount;
    lock.unlock();

    bool committed = true;
    std::string reason;
    int code = SQLITE_OK;
    if (!batch.empty()) {
        committed = Attempt(batch, reason, code);
        m_LastAttempt = Clock::now();
        if (committed)
            ++m_CommitsSinceCheckpoint;
    }
    // Automatic checkpoints are off, so this is what keeps the log from growing: after every 8
    // commits, or at once for a flush or a stop.
    if (m_Db && committed && (flushing || m_CommitsSinceCheckpoint >= 8)) {
        Checkpoint(false);
        m_CommitsSinceCheckpoint = 0;
    }
    m_Failing = !committed;

    lock.lock();
    if (!committed) {
        // Keep what failed for the next attempt, unless a newer value came meanwhile.
        for (auto& entry : batch)
            m_Pending.try_emplace(entry.first, std::move(entry.second));
        SetProblem(code, reason);
    } else {
        if (!batch.empty())
            ++m_Commits;
        m_CommittedCount = written;
        // An empty batch wrote nothing and so proves nothing about the file; the problem is
        // cleared only by a real commit.
        if (m_Problem && !batch.empty()) {
            LogInfo("Preference store " + m_File.string() + ": writing works again");
            m_Problem.reset();
        }
    }
    // Moved on after a failure too, or Flush would wait without end while the file cannot be
    // written.
    m_TriedCount = written;
    m_Tried.notify_all();
    // After a failed last attempt the writer ends instead of retrying, so that an exit is not held
    // up; after a success it goes on until the queue is empty.
    const bool giveUp = stopping && (!committed || m_Pending.empty());
    const size_t lost = m_Pending.size();
    lock.unlock();
    // Dropped with the mutex released, as freeing texts can take time, and before the recycling
    // below, which takes only texts that nothing else refers to.
    batch.clear();
    lock.lock();
    // The replaced values that nothing refers to any more give their buffers back.
    for (Value& value : retired)
        Recycle(value);
    lock.unlock();
    retired.clear();
    lock.lock();
    if (giveUp && !committed)
        LogError("Preference store: " + std::to_string(lost) + " value" + (lost == 1 ? "" : "s") +
                 " not written to " + m_File.parent_path().string() + " at exit (" + reason + ")");
    return giveUp;
}

// Connects first if there is no connection, as after a start that could not open the file for
// writing. The flag limits the log to one line per run of failed connections.
bool PreferenceStore::Attempt(const Pending& batch, std::string& reason, int& code) {
    if (!m_Db) {
        if (!OpenForWriting(reason, code)) {
            if (!m_ConnectFailed)
                LogError("Preference store " + m_File.string() + " cannot be opened for writing: " + reason);
            m_ConnectFailed = true;
            return false;
        }
        m_ConnectFailed = false;
    }
    return Commit(batch, reason, code);
}

bool PreferenceStore::Commit(const Pending& batch, std::string& reason, int& code) {
    // The lock is taken here, so Commit must be called without it; the mutex is not recursive.
    const bool wasFailing = [&] {
        std::lock_guard lock(m_Mutex);
        return m_Problem.has_value();
    }();
    if (!Exec(m_Db, "BEGIN", reason)) {
        code = sqlite3_extended_errcode(m_Db) & 0xff;
        if (!wasFailing)
            LogError("Preference store " + m_File.string() + ": cannot begin a commit: " + reason);
        return false;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_prepare_v2(m_Db,
                                 "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                 -1, &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(m_Db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK;
    for (auto it = batch.begin(); ok && it != batch.end(); ++it) {
        sqlite3_stmt* statement = it->second ? upsert : remove;
        sqlite3_reset(statement);
        // SQLITE_STATIC makes SQLite use the key and the text where they lie, so the batch must
        // stay unchanged until the statements are finalized.
        sqlite3_bind_text(statement, 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
        if (it->second) {
            if (it->second->IsText)
                sqlite3_bind_text64(statement, 2, it->second->Text->data(), it->second->Text->size(),
                                    SQLITE_STATIC, SQLITE_UTF8);
            else
                sqlite3_bind_int64(statement, 2, it->second->Int);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    if (!ok) {
        // Read at once, before later calls on the connection replace the error.
        reason = sqlite3_errmsg(m_Db);
        code = sqlite3_extended_errcode(m_Db) & 0xff;
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok && Exec(m_Db, "COMMIT", reason))
        return true;
    if (ok)
        code = sqlite3_extended_errcode(m_Db) & 0xff;
    // Retried later with the values kept; one line per run of failures.
    if (!wasFailing)
        LogError("Preference store " + m_File.string() + ": commit failed: " + reason);
    std::string ignored;
    // A failed step or COMMIT can leave the transaction open, and the next BEGIN would then fail.
    // Where SQLite has already rolled back, this gives an error that is ignored.
    Exec(m_Db, "ROLLBACK", ignored);
    if (code == SQLITE_OK)
        code = SQLITE_IOERR;
    return false;
}

// TRUNCATE empties the log file and may wait for other users of the database; PASSIVE copies what
// it can without waiting. The result is ignored, as commits that were not copied stay in the log
// and are still read from there.
void PreferenceStore::Checkpoint(bool truncate) {
    if (m_Db)
        sqlite3_wal_checkpoint_v2(m_Db, nullptr,
                                  truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
}

} // namespace engine

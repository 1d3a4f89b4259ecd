#include "engine/prefs/PreferenceStore.h"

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
    reason = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
} // namespace

namespace {
PreferenceStore* g_Main = nullptr;
} // namespace

PreferenceStore& PreferenceStore::Main() {
    if (g_Main)
        return *g_Main;
    static PreferenceStore memory;
    return memory;
}

void PreferenceStore::SetMain(PreferenceStore* store) {
    g_Main = store;
}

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

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : m_File(file) {
    std::error_code ec;
    if (m_File.has_parent_path())
        std::filesystem::create_directories(m_File.parent_path(), ec);
    std::string reason;
    if (!OpenDatabase(reason)) {
        // A database that another process holds locked is not corrupt: leave it alone.
        const int code = m_Db ? (sqlite3_errcode(m_Db) & 0xff) : SQLITE_OK;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            LogError("Preference store " + m_File.string() + " is in use by another process (" + reason +
                     "); preferences will not be kept after this run");
            CloseDatabase();
            m_Values.clear();
            return;
        }
        MoveAside(reason);
        if (!OpenDatabase(reason)) {
            LogError("Preference store " + m_File.string() + " cannot be created (" + reason +
                     "); preferences will not be kept after this run");
            CloseDatabase();
            m_Values.clear();
            return;
        }
    }
    m_Writer = std::thread([this] { WriterLoop(); });
}

PreferenceStore::~PreferenceStore() {
    if (m_Writer.joinable()) {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        m_Writer.join();
    }
    CloseDatabase();
}

bool PreferenceStore::OpenDatabase(std::string& reason) {
    CloseDatabase();
    if (sqlite3_open_v2(m_File.c_str(), &m_Db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        reason = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        CloseDatabase();
        return false;
    }
    sqlite3_busy_timeout(m_Db, 2000);
    // The writer thread checkpoints by itself: an automatic checkpoint inside a commit stalls
    // that commit for many milliseconds.
    if (!Exec(m_Db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;",
              reason))
        return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_Db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(m_Db);
        return false;
    }
    const int step = sqlite3_step(check);
    const char* verdict =
        step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const bool healthy = verdict && std::string_view(verdict) == "ok";
    if (!healthy)
        reason = verdict ? verdict : sqlite3_errmsg(m_Db);
    sqlite3_finalize(check);
    if (!healthy)
        return false;
    if (!Exec(m_Db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)", reason))
        return false;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(m_Db);
        return false;
    }
    std::map<std::string, Value, std::less<>> values;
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
            continue;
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
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(m_Db);
        return false;
    }
    m_Values = std::move(values);
    return true;
}

void PreferenceStore::CloseDatabase() {
    if (m_Db) {
        Checkpoint(true);
        sqlite3_close_v2(m_Db);
        m_Db = nullptr;
    }
}

void PreferenceStore::MoveAside(const std::string& reason) {
    CloseDatabase();
    const std::filesystem::path aside = m_File.string() + ".corrupt-" + Timestamp();
    std::error_code ec;
    std::filesystem::rename(m_File, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(m_File.string() + suffix, ignored))
            std::filesystem::rename(m_File.string() + suffix, aside.string() + suffix, ignored);
    }
    if (ec)
        LogError("Preference store " + m_File.string() + " cannot be used (" + reason +
                 ") nor moved aside (" + ec.message() + ")");
    else
        LogError("Preference store " + m_File.string() + " cannot be used (" + reason + "); moved aside to " +
                 aside.string() + ", starting with an empty store");
}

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

void PreferenceStore::SetString(std::string_view key, std::string value) {
    Value entry;
    entry.IsText = true;
    entry.Text = std::make_shared<std::string>(std::move(value));
    Put(key, std::move(entry));
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Value entry;
    entry.Int = value;
    Put(key, std::move(entry));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Put(key, std::nullopt);
}

void PreferenceStore::Put(std::string_view key, std::optional<Value> value) {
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
        if (m_Db) {
            auto pending = m_Pending.find(key);
            if (pending == m_Pending.end())
                m_Pending.emplace(std::string(key), std::move(value));
            else
                pending->second = std::move(value);
            ++m_WriteCount;
            wake = m_WriterIdle;
            m_WriterIdle = false;
            if (replaced && replaced->Text && m_Retired.size() < 64) {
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

void PreferenceStore::Flush() {
    std::unique_lock lock(m_Mutex);
    if (!m_Db || !m_Writer.joinable())
        return;
    const uint64_t target = m_WriteCount;
    m_FlushRequested = true;
    m_Wake.notify_one();
    m_Committed.wait(lock, [&] { return m_CommittedCount >= target; });
}

void PreferenceStore::Recycle(Value& value) {
    // Only the buffer moves here; whatever is freed is freed by the caller after the lock.
    if (value.Text && value.Text.use_count() == 1 && m_Spare.size() < 4 && value.Text->capacity() >= 4096) {
        m_Spare.push_back(std::move(*value.Text));
        m_Spare.back().clear();
    }
}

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

void PreferenceStore::WriterLoop() {
    Clock::time_point lastCommit = Clock::now() - MinCommitInterval;
    int commitsSinceCheckpoint = 0;
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_WriterIdle = m_Pending.empty();
        m_Wake.wait(lock, [&] { return !m_Pending.empty() || m_Stop || m_FlushRequested; });
        m_WriterIdle = false;
        // Later writes to the same keys replace what waits, so a burst costs one commit.
        const Clock::time_point due = lastCommit + MinCommitInterval;
        while (!m_Stop && !m_FlushRequested && Clock::now() < due)
            m_Wake.wait_until(lock, due);
        const bool flushing = m_FlushRequested || m_Stop;
        m_FlushRequested = false;
        Pending batch;
        batch.swap(m_Pending);
        std::vector<Value> retired;
        retired.swap(m_Retired);
        m_Retired.reserve(64);
        const uint64_t written = m_WriteCount;
        const bool stopping = m_Stop && batch.empty();
        const bool batchWasEmpty = batch.empty();
        lock.unlock();

        if (!batch.empty()) {
            if (!Commit(batch)) {
                lock.lock();
                // Keep what failed for the next attempt, unless a newer value came meanwhile.
                for (auto& entry : batch)
                    m_Pending.try_emplace(entry.first, std::move(entry.second));
                lock.unlock();
            }
            lastCommit = Clock::now();
            ++commitsSinceCheckpoint;
        }
        if (flushing || commitsSinceCheckpoint >= 8) {
            Checkpoint(false);
            commitsSinceCheckpoint = 0;
        }

        batch.clear();
        lock.lock();
        // The replaced values that nothing refers to any more give their buffers back.
        for (Value& value : retired)
            Recycle(value);
        lock.unlock();
        retired.clear();
        lock.lock();
        if (!batchWasEmpty)
            ++m_Commits;
        m_CommittedCount = written;
        m_Committed.notify_all();
        if (stopping || (m_Stop && m_Pending.empty()))
            break;
    }
}

bool PreferenceStore::Commit(const Pending& batch) {
    std::string reason;
    if (!Exec(m_Db, "BEGIN", reason)) {
        if (!m_CommitFailing)
            LogError("Preference store " + m_File.string() + ": cannot begin a commit: " + reason);
        m_CommitFailing = true;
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
    if (!ok)
        reason = sqlite3_errmsg(m_Db);
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok && Exec(m_Db, "COMMIT", reason)) {
        if (m_CommitFailing)
            LogInfo("Preference store " + m_File.string() + ": commits work again");
        m_CommitFailing = false;
        return true;
    }
    // Retried on the next commit with the values kept; one line per run of failures.
    if (!m_CommitFailing)
        LogError("Preference store " + m_File.string() + ": commit failed: " + reason);
    m_CommitFailing = true;
    std::string ignored;
    Exec(m_Db, "ROLLBACK", ignored);
    return false;
}

void PreferenceStore::Checkpoint(bool truncate) {
    if (m_Db)
        sqlite3_wal_checkpoint_v2(m_Db, nullptr,
                                  truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
}

} // namespace engine

/*
 * Exercises the preference store from plain values in memory to the SQLite file behind them, and
 * then through its failures: corrupt, locked, full, read-only and killed. Each test that needs a
 * file works in its own TempFolder and usually opens a second store or a raw SQLite connection to
 * see what was really committed. Tests that change process limits or permissions run their body
 * through InChild, which brings failures back as text. The child's store is gone before the parent
 * reopens the file, so the two do not compete for it.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// The process id keeps test programs running at once apart, and the counter keeps folders within
// one program apart. Declare it before any store that uses it: locals are destroyed in reverse
// order, so the store closes its file before the folder is deleted.
class TempFolder {
public:
    TempFolder() {
        Path = std::filesystem::temp_directory_path() /
               ("phonetale-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++));
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() {
        // The overload with an error code reports a failed removal instead of throwing, as an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::filesystem::path Path;

private:
    static inline int s_Count = 0;
};

// Runs body in a child process (so it may change its own limits and user) and returns what the
// body reports, "" when all went well. A child that does not end within the time reports that.
std::string InChild(const std::function<std::string()>& body, unsigned seconds = 30) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    // The child works on a copy of this process's memory. Nothing the body changes is seen by the
    // parent, except files and the text sent through the pipe.
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(seconds);
        std::string report;
        // An exception must not travel up into the child's copy of the test framework, so it is
        // turned into report text.
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("exception: ") + e.what();
        }
        [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], report.data(), report.size());
        // Leaves without running exit handlers or flushing inherited stdio buffers, which belong
        // to the parent and would otherwise take effect twice.
        _exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    // Reading ends when the last write end is closed, which is why the parent closes its own
    // first. It comes before waitpid because a report larger than the pipe's buffer would leave
    // the child blocked in write while the parent waited for it.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The alarm's signal is not handled, so it kills a child that runs too long; SIGALRM therefore
    // means a hang and any other signal a crash. The note makes the report non-empty, which fails
    // the caller's check.
    if (WIFSIGNALED(status))
        report += WTERMSIG(status) == SIGALRM ? "[the child hung]" : "[the child died]";
    return report;
}

// Adds the text of the failed condition to the report and carries on, so one run can list several
// failures. The gtest macros would record theirs in the child's memory, where the parent never
// sees them.
#define CHILD_CHECK(report, condition)                                                                       \
    if (!(condition))                                                                                        \
    (report) += "failed: " #condition "; "

// No file of this process may grow past its present size (as on a full disk): writes fail
// with EFBIG, which SQLite reports as an I/O error. The soft limit alone moves, so it can be lifted.
void StopFileGrowth(rlim_t bytes) {
    // The default action of SIGXFSZ ends the process; with the signal ignored, the write returns
    // an error that the store can handle. Pipes are not subject to this limit, so the child's
    // report still gets out.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void AllowFileGrowth() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // A process may raise its soft limit up to the hard one without privileges, and StopFileGrowth
    // left the hard one alone.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Adds one for each file name containing "corrupt". Tests expect 0 where the file could not be
// used but was sound, so it must not have been moved aside.
int CountAsideFiles(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().find("corrupt") != std::string::npos;
    return count;
}

// The store is destroyed on return and commits what is pending, so the value is in the file once
// this function is done.
void WriteStore(const std::filesystem::path& file, const std::string& save) {
    PreferenceStore store(file);
    store.SetString("Save", save);
}

// A failed commit is tried again after 50 ms, which keeps the tests that provoke failures short.
PreferenceStore::Options QuickRetries() {
    PreferenceStore::Options options;
    options.RetryInterval = std::chrono::milliseconds(50);
    return options;
}

TEST(PreferenceStoreTest, KeepsTextAndIntegerValuesApart) {
    // A store made without a file lives in memory alone, hence the IsPersistent check at the end.
    PreferenceStore store;
    store.SetString("Save", "abc");
    store.SetInt("RecordMax", 3);
    EXPECT_EQ(store.GetString("Save"), "abc");
    EXPECT_EQ(store.GetInt("RecordMax"), 3);
    EXPECT_EQ(store.GetInt("Save"), std::nullopt) << "a text read as an integer is absent";
    EXPECT_EQ(store.GetString("RecordMax"), std::nullopt);
    // A key holds one value of one kind: writing the integer replaces the text rather than
    // standing beside it.
    store.SetInt("Save", 1);
    EXPECT_EQ(store.GetString("Save"), std::nullopt);
    store.DeleteKey("Save");
    EXPECT_FALSE(store.HasKey("Save"));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"RecordMax"});
    EXPECT_FALSE(store.IsPersistent());
}

TEST(PreferenceStoreTest, ValuesReachTheFileAndComeBack) {
    TempFolder folder;
    // The folder "nested" does not exist yet, so the store has to create it.
    const auto file = folder.Path / "nested" / "prefs.sqlite3";
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        store.SetString("Save", std::string(300000, 'x'));
        store.SetInt("Achievement004", 1);
        store.SetString("Gone", "soon");
        // The key is set and deleted in quick succession, and the deletion must win whether or not
        // the first write was already committed.
        store.DeleteKey("Gone");
        // An empty text is a value. It must come back as "" and not as an absent key.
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
        // The pauses add up to at least 600 ms. At 0.6 seconds the upper bound is 0.6 * 4 + 2 =
        // 4.4, so at most 4 commits for 200 writes.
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

TEST(PreferenceStoreTest, RelaxedWritesWaitUntilAnUrgentOneTakesThemAlong) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    PreferenceStore::Options options;
    // An hour is far longer than the test runs, so a relaxed write cannot fall due on its own.
    options.RelaxedInterval = std::chrono::hours(1);
    PreferenceStore store(file, options);
    store.SetString("Save", "day 1");
    ASSERT_TRUE(store.Flush());
    // Counted after a successful flush, when nothing is pending, so any later commit shows as a
    // difference.
    const uint64_t commits = store.CommitCount();
    for (int i = 0; i < 5; ++i) {
        store.SetString("Save", "day 1, stamped " + std::to_string(i), PreferenceStore::Urgency::Relaxed);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(store.CommitCount(), commits) << "five relaxed writes over twice the commit interval";
    EXPECT_EQ(store.GetString("Save"), "day 1, stamped 4") << "memory has the latest at once";
    // SetInt is called without an urgency and so counts as urgent. Its commit has to carry the
    // waiting relaxed text as well.
    store.SetInt("RecordMax", 1);
    // The writer thread commits in its own time, so the test polls for up to 100 * 20 ms = 2
    // seconds and goes on as soon as the count moves.
    for (int i = 0; i < 100 && store.CommitCount() == commits; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One more commit, not two: both values went in the same transaction.
    EXPECT_EQ(store.CommitCount(), commits + 1);
    // A separate connection sees committed data alone, so this reads what the file holds and not
    // what the store has in memory.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = 'Save'", -1, &select, nullptr);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "day 1, stamped 4");
    sqlite3_finalize(select);
    sqlite3_close(reader);
}

// What another connection reads from the file: the committed value of the key, or "".
std::string CommittedText(const std::filesystem::path& file, const char* key) {
    sqlite3* reader = nullptr;
    std::string value;
    if (sqlite3_open(file.c_str(), &reader) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
        // SQLITE_STATIC makes SQLite use the caller's buffer without a copy; key stays valid until
        // the statement is finalized.
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The column's text belongs to the statement, so it is copied into value before this call.
        // The statement must be finalized before the close, or sqlite3_close refuses with
        // SQLITE_BUSY.
        sqlite3_finalize(select);
    }
    // Also called when the open failed, since SQLite usually hands out a connection even then and
    // it has to be released.
    sqlite3_close(reader);
    return value;
}

// The browser's build has no writer thread: the frame loop calls CommitIfDue between frames,
// and the store keeps the same schedule as its thread would.
TEST(PreferenceStoreTest, WithoutAWriterThreadTheFrameLoopCommitsOnTheSameSchedule) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    PreferenceStore::Options options;
    options.WriterThread = false;
    options.RelaxedInterval = std::chrono::hours(1);
    {
        PreferenceStore store(file, options);
        EXPECT_FALSE(store.CommitIfDue()) << "nothing waits";
        using Clock = std::chrono::steady_clock;
        std::vector<Clock::time_point> commits;
        const auto start = Clock::now();
        // Writes arrive about every 4 ms for 900 ms. With a quarter second between commits, they
        // fall near 0, 250, 500 and 750 ms; the check below asks for two, which leaves room for a
        // slow machine.
        for (int frame = 0; Clock::now() - start < std::chrono::milliseconds(900); ++frame) {
            store.SetString("Save", "frame " + std::to_string(frame));
            // The time is taken before the call, so a gap measures from start to start and not the
            // length of a commit. The 240 ms below allows 10 ms for the distance between this
            // clock reading and the store's own.
            const auto before = Clock::now();
            if (store.CommitIfDue())
                commits.push_back(before);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        ASSERT_GE(commits.size(), 2u) << "the first write commits at once, later ones every quarter second";
        for (size_t i = 1; i < commits.size(); ++i)
            EXPECT_GE(commits[i] - commits[i - 1], std::chrono::milliseconds(240)) << "commit " << i;
        // CommitIfDue returned true exactly as often as a commit was counted.
        EXPECT_EQ(store.CommitCount(), commits.size());
        EXPECT_NE(CommittedText(file, "Save"), "") << "committed values are in the file";

        // A relaxed write waits for its long interval; a flush (the page being hidden) writes it now.
        store.Flush();
        store.SetString("Save", "stamped", PreferenceStore::Urgency::Relaxed);
        // Longer than the quarter second that an urgent write would wait, but far short of the
        // hour set for relaxed ones.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(store.CommitIfDue());
        EXPECT_NE(CommittedText(file, "Save"), "stamped");
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(CommittedText(file, "Save"), "stamped");
        store.SetString("Save", "last");
    } // the destructor commits what is pending, without a thread too
    EXPECT_EQ(CommittedText(file, "Save"), "last");
}

TEST(PreferenceStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreUsed) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    // The stream is a temporary and closes at the end of the statement, so all 8192 bytes are on
    // disk before the store opens the file. They lack the header of a SQLite database.
    std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
    // Created before the store, so that it catches what the constructor logs.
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
    // Opening the file once more shows that the fresh database took the original name and kept the
    // value.
    EXPECT_EQ(PreferenceStore(file).GetInt("RecordMax"), 2);
}

TEST(PreferenceStoreTest, ADatabaseLockedByAnotherProcessIsLeftAlone) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A second connection in this process stands in for the other program; SQLite locks the two
    // against each other. It keeps the exclusive lock until it is closed, after the store is gone.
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
    EXPECT_NE(errors[0].find("nothing will be saved in this run"), std::string::npos) << errors[0];
    // A lock says nothing about the file's health, so the store must not treat it as corrupt and
    // rename it.
    EXPECT_EQ(CountAsideFiles(folder.Path), 0);
}

TEST(PreferenceStoreTest, ASaveLockedByAnotherProcessIsNeverOverwrittenByAFreshGame) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    WriteStore(file, "the player's save");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    LogCapture log;
    PreferenceStore::Options options = QuickRetries();
    // The store gives up waiting for the lock after 100 ms, so the test need not sit through the
    // default time.
    options.BusyTimeout = std::chrono::milliseconds(100);
    {
        PreferenceStore store(file, options);
        ASSERT_TRUE(store.TakeNewProblem());
        EXPECT_EQ(store.Problem()->Kind, PreferenceStore::ProblemKind::InUse);
        // The lock is released while the store is still alive, so from here writing would be
        // possible. The store never read the existing save, though, and so must keep refusing:
        // Flush fails and its new text does not replace the player's.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        store.SetString("Save", "a fresh game");
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(PreferenceStore(file).GetString("Save"), "the player's save");
}

TEST(PreferenceStoreTest, ExitEndsAndNothingIsLostWhenTheDiskFillsDuringPlay) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    // The file size limit applies to the whole process, so it is set in a child and the other
    // tests keep theirs.
    const std::string report = InChild([&] {
        std::string report;
        LogCapture log;
        {
            PreferenceStore store(file, QuickRetries());
            store.SetString("Save", "day 3");
            CHILD_CHECK(report, store.Flush());
            CHILD_CHECK(report, store.IsPersistent());
            StopFileGrowth(1);
            // One mebibyte cannot be written under a limit of one byte, so this flush is bound to
            // fail.
            store.SetString("Save", std::string(1 << 20, 'x'));
            CHILD_CHECK(report, !store.Flush());
            CHILD_CHECK(report, !store.IsPersistent());
            const auto problem = store.TakeNewProblem();
            CHILD_CHECK(report, problem && !problem->Reason.empty());
            // TakeNewProblem hands out a problem once; the second call finds nothing new although
            // writing still fails.
            CHILD_CHECK(report, !store.TakeNewProblem());
            CHILD_CHECK(report, store.GetString("Save")->size() == 1u << 20);
            // Leaves a newer value pending, so the destructor has something it cannot write and
            // must report.
            store.SetString("Save", std::string(1 << 20, 'y'));
        } // the destructor must return although no commit can succeed
        // Both phrases have to be in the same log line: the folder that was not written to, and
        // that it happened at exit.
        bool named = false;
        for (const std::string& line : log.Texts(LogLevel::Error))
            named = named || (line.find("not written to " + folder.Path.string()) != std::string::npos &&
                              line.find("at exit") != std::string::npos);
        CHILD_CHECK(report, named);
        return report;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(PreferenceStore(file).GetString("Save"), "day 3") << "the last value that fitted is kept";
    EXPECT_EQ(CountAsideFiles(folder.Path), 0);
}

TEST(PreferenceStoreTest, AStoreThatCannotGrowAtStartKeepsTheSaveAndWritesWhenItCan) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    WriteStore(file, "the player's save");
    const std::string report = InChild([&] {
        std::string report;
        LogCapture log;
        StopFileGrowth(1); // not even the WAL index can be made
        PreferenceStore store(file, QuickRetries());
        // Reading must work even though writing does not, so the player's progress is shown from
        // the start.
        CHILD_CHECK(report, store.GetString("Save") == "the player's save");
        CHILD_CHECK(report, store.TakeNewProblem().has_value());
        store.SetString("Save", "played on");
        CHILD_CHECK(report, !store.Flush());
        AllowFileGrowth();
        // This write comes after the limit is lifted; the flush must bring it to disk along with
        // "played on", which failed before.
        store.SetInt("RecordMax", 1);
        CHILD_CHECK(report, store.Flush());
        CHILD_CHECK(report, store.IsPersistent());
        return report;
    });
    EXPECT_EQ(report, "");
    // The child's store was destroyed when the body returned, before the report was sent, so the
    // file is free by now.
    PreferenceStore again(file);
    EXPECT_EQ(again.GetString("Save"), "played on");
    EXPECT_EQ(again.GetInt("RecordMax"), 1);
    EXPECT_EQ(CountAsideFiles(folder.Path), 0);
}

// A commit that fails in play is tried again with what was written since: the newer value of the
// key and a key deleted since reach the disk instead of what failed, and the player hears of the
// problem again once writing has worked and then failed anew (the existing cases cover one
// failure only).
TEST(PreferenceStoreTest, AFailedCommitIsRetriedUnderTheWritesMadeSince) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    const std::string report = InChild([&] {
        std::string report;
        LogCapture log;
        PreferenceStore store(file, QuickRetries());
        store.SetString("Save", "day 3");
        store.SetString("Gone", "a key deleted later");
        CHILD_CHECK(report, store.Flush());
        StopFileGrowth(1);
        store.SetString("Save", std::string(1 << 20, 'x'));
        CHILD_CHECK(report, !store.Flush());
        CHILD_CHECK(report, store.TakeNewProblem().has_value());
        // Three kinds of change follow the failed commit: a new value for the key that failed, a
        // deletion of a key already on disk, and a new key. The retry has to merge them over the
        // failed batch, so the large text must never reappear.
        store.SetString("Save", "day 4");
        store.DeleteKey("Gone");
        store.SetInt("RecordMax", 2);
        AllowFileGrowth();
        CHILD_CHECK(report, store.Flush());
        CHILD_CHECK(report, store.IsPersistent());
        // Success clears the current problem, which is what lets the next failure count as new.
        CHILD_CHECK(report, !store.Problem());
        CHILD_CHECK(report, !store.TakeNewProblem());
        // The second failure uses another key, so the values already saved stay as they are.
        StopFileGrowth(1);
        store.SetString("Log", std::string(1 << 20, 'y'));
        CHILD_CHECK(report, !store.Flush());
        CHILD_CHECK(report, store.TakeNewProblem().has_value());
        AllowFileGrowth();
        store.SetString("Log", "short");
        CHILD_CHECK(report, store.Flush());
        return report;
    });
    EXPECT_EQ(report, "");
    PreferenceStore again(file);
    EXPECT_EQ(again.GetString("Save"), "day 4");
    EXPECT_EQ(again.GetString("Log"), "short");
    EXPECT_FALSE(again.HasKey("Gone"));
    EXPECT_EQ(again.GetInt("RecordMax"), 2);
    EXPECT_EQ(CountAsideFiles(folder.Path), 0);
}

TEST(PreferenceStoreTest, AReadOnlyFolderStillShowsTheSave) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    WriteStore(file, "the player's save");
    const std::string report = InChild([&] {
        std::string report;
        // Permissions do not stop root: the child gives up root (or the folder's write bit).
        const bool root = ::geteuid() == 0;
        // The group is given up before the user, because once the process is no longer root it may
        // not change its group. If there is no user "nobody", the id 65534 is used for both.
        if (root) {
            const passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            if (::setgid(gid) != 0 || ::setuid(uid) != 0)
                return std::string("cannot give up root");
        } else {
            // SQLite creates its side files next to the database, so the folder has to be closed
            // to writing as well as the file.
            std::filesystem::permissions(folder.Path, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
            std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        }
        LogCapture log;
        {
            PreferenceStore store(file, QuickRetries());
            CHILD_CHECK(report, store.GetString("Save") == "the player's save");
            const auto problem = store.TakeNewProblem();
            CHILD_CHECK(report, problem && problem->Kind == PreferenceStore::ProblemKind::ReadOnly);
            store.SetString("Save", "played on");
            CHILD_CHECK(report, store.GetString("Save") == "played on");
            // The change lives in memory alone: GetString returns it, but the flush reports
            // failure and the file keeps the old save.
            CHILD_CHECK(report, !store.Flush());
        }
        // Deleting a file needs write permission on its folder, not on the file, so restoring the
        // folder's bit is enough for TempFolder to clean up.
        if (!root)
            std::filesystem::permissions(folder.Path, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        return report;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(PreferenceStore(file).GetString("Save"), "the player's save");
    EXPECT_EQ(CountAsideFiles(folder.Path), 0);
}

TEST(PreferenceStoreTest, AKilledProcessKeepsWhatWasCommittedAndAHealthyFile) {
    TempFolder folder;
    const auto file = folder.Path / "prefs.sqlite3";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Held by a raw pointer that is never deleted, so no destructor can commit the last
        // values.
        auto* store = new PreferenceStore(file);
        store->SetString("Save", "committed");
        store->Flush();
        // Each text is 100000 copies of one letter. The writer may commit any of them before the
        // child exits, or none.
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
    // Which value survived depends on timing, so both outcomes count: the flushed text or one
    // complete later one. A text of any other length would mean a torn write.
    EXPECT_TRUE(*save == "committed" || save->size() == 100000u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(PreferenceStoreTest, ReplacedLargeTextsGiveTheirBuffersBack) {
    TempFolder folder;
    // Run once in memory and once with a file, because a persistent store may still need a
    // replaced text for its writer.
    for (const bool persistent : {false, true}) {
        std::unique_ptr<PreferenceStore> store = persistent
                                                     ? std::make_unique<PreferenceStore>(folder.Path / "p.db")
                                                     : std::make_unique<PreferenceStore>();
        // Nothing has been replaced yet, so the spare is an ordinary empty string with no large
        // buffer.
        EXPECT_EQ(store->TakeSpareText().capacity(), std::string().capacity());
        store->SetString("Save", std::string(100000, 'a'));
        store->SetString("Save", std::string(100000, 'b'));
        store->Flush();
        if (persistent) // the writer releases replaced values after its next commit
            store->SetString("Other", "x"), store->Flush();
        // The spare is the buffer of the replaced 'a' text: emptied, but with its capacity of at
        // least 100000 kept for reuse.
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
    // Copied before setenv, which may invalidate the pointer that getenv returned. Afterwards
    // previous only tells whether the variable was set.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(PreferenceStore::DataFolder(), std::filesystem::path("/xdg/phonetale"));
    // An unset variable is unset again rather than left empty, so later tests find the environment
    // as it was.
    if (previous)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace engine

// The progress store: values by key, persistence across runs and crashes, and bad files.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "app/playtest/Playtest.h"
#include "engine/services/SqliteProgressStore.h"
#include "frontend/levelmanager.h"
#include "platform/services/ProgressStore.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace {
// Owns a folder for one scope. The tests declare it before their stores, so it is destroyed after
// them and no store is still open when the folder goes. Pass it by reference: a copy's destructor
// would remove the folder too.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "busyday-store-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // A destructor that throws ends the program, so a failed removal is dropped here.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Collects what a store reports. The sink holds a pointer to this object, so it must outlive the
// store and stay where it is; declare it first.
struct Errors {
    std::vector<std::string> lines;
    SqliteProgressStore::ErrorSink sink() {
        return [this](const std::string& l) { lines.push_back(l); };
    }
};

// Asks SQLite directly, without the store's code, so the store cannot vouch for itself. Returns
// "ok" for a sound file, otherwise the first problem reported, or "cannot open".
std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            verdict = sqlite3_errmsg(db);
        // The verdict was copied into a string before this, because the column text is gone once
        // the statement is finalized. Finalizing a null statement, as after a failed prepare, does
        // nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

// Reads the raw bytes, so two results can be compared to show a file was left untouched. A missing
// file gives an empty string.
std::string contentsOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(ProgressStore, ValuesByKeyPersistAcrossRuns) {
    TempDir dir;
    // Keys that would change a query if they were pasted into SQL, and the empty key.
    const std::map<std::string, int> values = {
        {"openlevel", 4}, {"key", 2}, {"", -7}, {"it's", 1}, {"x'); DROP TABLE progress; --", 5},
        {"max", INT_MAX}, {"min", INT_MIN}, {"zero", 0}, {std::string("nul\0byte", 8), 9}};
    {
        Errors errors;
        SqliteProgressStore store(dir.path.string(), errors.sink());
        EXPECT_FALSE(store.hasKey("openlevel"));
        // An absent key reads as 0, just like the stored "zero" below, so only hasKey tells them
        // apart.
        EXPECT_EQ(store.getInt("openlevel"), 0);
        for (auto& [k, v] : values) EXPECT_TRUE(store.setInt(k, v)) << k;
        EXPECT_TRUE(store.setInt("key", 3));  // overwrite
        EXPECT_TRUE(errors.lines.empty());
    }
    Errors errors;
    SqliteProgressStore store(dir.path.string(), errors.sink());
    for (auto& [k, v] : values) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(store.hasKey(k));
        EXPECT_EQ(store.getInt(k), k == "key" ? 3 : v);
    }
    // The key with a zero byte was stored with its full length of 8. Had it been cut at that byte,
    // "nul" would exist here.
    EXPECT_FALSE(store.hasKey(std::string("nul")));
    EXPECT_TRUE(store.clear());
    EXPECT_FALSE(store.hasKey("zero"));
    EXPECT_EQ(store.getInt("openlevel"), 0);
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(integrityOf(dir.path / SqliteProgressStore::kFileName), "ok");
}

TEST(ProgressStore, GameKeepsItInTheDataFolderItCreates) {
    TestGame g;
    // None of these three nested folders exists yet, so the game has to make the whole path.
    fs::path data = g.folder() / "data" / "nested" / "busyday";
    GameOptions o;
    o.dataDir = data.string();
    {
        Game game(o);
        Run::Scope scope(game.run());
        EXPECT_FALSE(ProgressStore::HasKey("openlevel"));
        ProgressStore::SetInt("openlevel", 3);
        EXPECT_EQ(ProgressStore::GetInt("openlevel"), 3);
        EXPECT_TRUE(fs::exists(data / SqliteProgressStore::kFileName));
    }
    Game again(o);
    Run::Scope scope(again.run());
    EXPECT_EQ(ProgressStore::GetInt("openlevel"), 3);
    // Finding and reading an existing store is silent: the second run has logged nothing.
    EXPECT_TRUE(again.run().log().lines().empty());
}

// A child writes as fast as it can and reports each write that returned; the parent kills it
// mid-way. Every reported write must be there, in a file that passes the integrity check.
TEST(ProgressStore, EveryAcknowledgedWriteSurvivesAKilledProcess) {
    TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // The child leaves through _exit, which skips the test program's own exit work. Codes 3, 4
        // and 5 tell a reported error, a refused write and a failed pipe apart in the assertion on
        // its status.
        SqliteProgressStore store(dir.path.string(), [](const std::string&) { _exit(3); });
        // The 500 keys are used in turn, so write 700 replaces write 200 under k200 and old values
        // are overwritten throughout.
        for (int i = 0; i < 1000000; ++i) {
            if (!store.setInt("k" + std::to_string(i % 500), i)) _exit(4);
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(5);
        }
        _exit(0);
    }
    // The parent must give up its own writing end, or the read loop after the kill would never
    // come to an end of file.
    close(pipeFds[1]);
    int last = -1, got = 0;
    while (last < 200 && read(pipeFds[0], &got, sizeof got) == sizeof got) last = got;
    // SIGKILL cannot be caught, so the store gets no chance to close or flush. Numbers already in
    // the pipe remain readable afterwards.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << WEXITSTATUS(status);
    while (read(pipeFds[0], &got, sizeof got) == sizeof got) last = got;  // acknowledged before the kill
    close(pipeFds[0]);
    ASSERT_GE(last, 200);

    EXPECT_EQ(integrityOf(dir.path / SqliteProgressStore::kFileName), "ok");
    Errors errors;
    SqliteProgressStore store(dir.path.string(), errors.sink());
    EXPECT_TRUE(errors.lines.empty());
    // Each of the last 500 acknowledged writes is the latest value of its key, or was
    // overwritten by the one write that may have committed without being reported.
    for (int i = std::max(0, last - 499); i <= last; ++i) {
        int v = store.getInt("k" + std::to_string(i % 500));
        EXPECT_TRUE(v == i || v == i + 500) << "k" << i % 500 << " = " << v << ", acknowledged " << i;
    }
}

TEST(ProgressStore, BadFileIsKeptAsideWithOneErrorAndAFreshStoreStarts) {
    // A sound SQLite file with a table the store did not make, so it must be refused for what it
    // holds and not for being unreadable.
    auto otherProgramsDb = [](const fs::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('mine')", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    auto garbage = [](const fs::path& file) {
        std::ofstream(file, std::ios::binary) << std::string(5000, '\x5a') << "not a database";
    };
    auto truncatedStore = [](const fs::path& file) {
        { SqliteProgressStore s(file.parent_path().string(), [](const std::string&) {}); s.setInt("openlevel", 2); }
        // The store was closed by the braces above, so the cut is the last thing done to the file.
        fs::resize_file(file, 1000);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // A part of the error text that must appear, so each kind of bad file is told apart and
        // not merely refused.
        const char* reason;
    };
    const Case cases[] = {
        {"garbage bytes", garbage, "file is not a database"},
        {"another program's database", otherProgramsDb, "a database of another program"},
        {"a cut-off store", truncatedStore, "malformed"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = dir.path / SqliteProgressStore::kFileName;
        c.make(file);
        // Side files left by SQLite could supply pages the main file lacks, so the bad file is
        // made to stand alone. Removing a file that is not there is no error.
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        // Taken before any store sees the file, to compare with the copy set aside.
        std::string before = contentsOf(file);
        {
            Errors errors;
            SqliteProgressStore store(dir.path.string(), errors.sink());
            EXPECT_TRUE(errors.lines.empty());  // nothing is read before the first use
            EXPECT_FALSE(store.hasKey("openlevel"));
            // An ASSERT, because the lines below index the first error.
            ASSERT_EQ(errors.lines.size(), 1u);
            EXPECT_NE(errors.lines[0].find("is not a valid store"), std::string::npos) << errors.lines[0];
            EXPECT_NE(errors.lines[0].find(c.reason), std::string::npos) << errors.lines[0];
            EXPECT_NE(errors.lines[0].find("progress.broken-1.db"), std::string::npos) << errors.lines[0];
            EXPECT_EQ(contentsOf(dir.path / "progress.broken-1.db"), before);
            EXPECT_TRUE(store.setInt("openlevel", 1));
            EXPECT_TRUE(errors.lines.size() == 1u);
        }
        Errors errors;
        SqliteProgressStore store(dir.path.string(), errors.sink());
        // The replacement is an ordinary store: opening it again reports nothing and finds the
        // value written after the bad file was moved.
        EXPECT_TRUE(errors.lines.empty());
        EXPECT_EQ(store.getInt("openlevel"), 1);
    }
}

TEST(ProgressStore, AnEmptyFileIsANewStoreAndAnUnusableFolderKeepsProgressInMemory) {
    TempDir dir;
    std::ofstream(dir.path / SqliteProgressStore::kFileName).close();
    {
        Errors errors;
        SqliteProgressStore store(dir.path.string(), errors.sink());
        EXPECT_TRUE(errors.lines.empty());
        EXPECT_TRUE(store.setInt("key", 1));
        // A path that is not empty means the values go to disk; below, an empty one means they are
        // kept in memory.
        EXPECT_FALSE(store.path().empty());
    }
    // A file where the folder should be: one error, and the run still plays.
    std::ofstream(dir.path / "blocked").close();
    Errors errors;
    SqliteProgressStore store((dir.path / "blocked" / "busyday").string(), errors.sink());
    EXPECT_TRUE(store.path().empty());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("progress is kept for this run only"), std::string::npos) << errors.lines[0];
    // In memory setInt still returns true, so its result alone does not show that a value reached
    // the disk.
    EXPECT_TRUE(store.setInt("key", 5));
    EXPECT_EQ(store.getInt("key"), 5);
}

namespace {
// A check run in a child process (its own file size limit, user or start time); what it
// returns ("" when all went well) comes back through a pipe.
class ChildCheck {
public:
    // With a gate (a pipe), the child starts its check when the parent closes the gate.
    explicit ChildCheck(const std::function<std::string()>& body, const int* gate = nullptr) {
        int fds[2];
        // With no pipe pid_ stays -1, as it does when fork fails, and result() then says "no
        // child".
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            char c;
            // The read returns only when all writing ends of the gate are closed, so the child
            // first closes the copy it inherited; otherwise it would wait for itself.
            if (gate && (close(gate[1]) != 0 || read(gate[0], &c, 1) < 0)) _exit(2);
            std::string r = body();
            if (write(fds[1], r.data(), r.size()) < 0) _exit(3);
            // _exit skips the destructors of objects copied by the fork; a TempDir among them
            // would remove the folder the parent is still using.
            _exit(0);
        }
        // Without this the parent would itself hold the pipe open, and result() would never see
        // its end.
        close(fds[1]);
        out_ = fds[0];
    }
    // Call it once: it closes the pipe and reaps the child. Reading to the end comes before
    // waiting, since a child with more to say than the pipe holds would otherwise block forever.
    std::string result() {
        if (pid_ < 0) return "no child";
        std::string r;
        char buf[512];
        for (ssize_t n; (n = read(out_, buf, sizeof buf)) > 0;) r.append(buf, static_cast<size_t>(n));
        close(out_);
        int how = 0;
        waitpid(pid_, &how, 0);
        // The number is the raw wait status, not the exit code: on Linux _exit(3) shows as 768.
        if (!WIFEXITED(how) || WEXITSTATUS(how) != 0) r += " (the child ended with status " + std::to_string(how) + ")";
        return r;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Gives "" only for exactly one line holding the part. A second line fails even if the first
// matches, which is how the tests check that an error is said once.
std::string contains(const std::vector<std::string>& lines, const std::string& part) {
    if (lines.size() == 1 && lines[0].find(part) != std::string::npos) return "";
    std::string all;
    for (auto& l : lines) all += "\n  " + l;
    return "expected one line with \"" + part + "\", got" + (all.empty() ? " none" : all);
}

// Files cannot grow past `bytes`: writes past it fail (with EFBIG rather than a signal).
void limitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    // Only the soft limit changes. The hard limit stays, so the process may raise the soft one
    // again later without privileges.
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
}
}  // namespace

// Two runs start at the same moment on a folder with no store yet: both find or make it, and
// neither falls back to keeping its progress for this run only.
TEST(ProgressStore, TwoRunsOpeningANewFolderAtOnceBothSave) {
    // The race exists only while the folder has no store, so each trial takes a new folder, and
    // repeating gives the timing a chance to vary.
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        TempDir dir;
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<std::unique_ptr<ChildCheck>> runs;
        for (int k = 0; k < 2; ++k)
            runs.push_back(std::make_unique<ChildCheck>(
                [&, k]() -> std::string {
                    Errors errors;
                    SqliteProgressStore store(dir.path.string(), errors.sink());
                    const std::string key = "run" + std::to_string(k);
                    // A store in memory also returns true from setInt, so the path has to be
                    // checked as well. Here contains() serves only to list the unexpected lines.
                    if (!store.setInt(key, k + 1) || store.path().empty() || !errors.lines.empty())
                        return contains(errors.lines, "no line at all");
                    return "";
                },
                gate));
        close(gate[0]);
        close(gate[1]);  // both start now
        for (auto& r : runs) EXPECT_EQ(r->result(), "");
        Errors errors;
        // A third store must find both values, which shows that the two runs wrote to one shared
        // file and neither replaced the other's.
        SqliteProgressStore store(dir.path.string(), errors.sink());
        EXPECT_EQ(store.getInt("run0"), 1);
        EXPECT_EQ(store.getInt("run1"), 2);
        EXPECT_TRUE(errors.lines.empty());
    }
}

TEST(ProgressStore, AFolderThatCannotBeWrittenShowsTheSavedProgressAndSaysSoOnce) {
    TempDir dir;
    const fs::path file = dir.path / SqliteProgressStore::kFileName;
    {
        SqliteProgressStore store(dir.path.string(), [](const std::string&) {});
        store.setInt("openlevel", 4);
        store.setInt("key", 2);
    }
    const std::string before = contentsOf(file);
    // Without write permission on the folder SQLite cannot create its side files, and the next
    // call makes the database itself read-only.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Giving up root cannot be undone, so it is done in a child. The group is changed first,
    // because after setuid the process may no longer change it.
    std::string result = ChildCheck([&]() -> std::string {
                             // Permissions do not hold for root: the check runs as nobody.
                             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "cannot become nobody";
                             Errors errors;
                             SqliteProgressStore store(dir.path.string(), errors.sink());
                             if (store.getInt("openlevel") != 4 || store.getInt("key") != 2) return "the saved progress is not shown";
                             // The new value 5 covers the saved 4 for this run only; the parent
                             // checks below that the file has not changed.
                             if (!store.setInt("openlevel", 5) || store.getInt("openlevel") != 5) return "this run's progress is lost";
                             if (!store.path().empty()) return "the store claims to be on disk";
                             return contains(errors.lines, "cannot be written: the saved progress is shown, but progress made in this run is not saved");
                         }).result();
    EXPECT_EQ(result, "");
    EXPECT_EQ(contentsOf(file), before);
    // One entry, the database: no side files and no copy set aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    // TempDir needs write permission on the folder to remove what is in it.
    fs::permissions(dir.path, fs::perms::owner_all, fs::perm_options::add);
}

// A full disk at the first open: said in plain words, the saved progress still shown, and no
// half-made store or empty side files are left behind. It needs a real full disk: a tiny file
// system of its own, where this test may mount one.
TEST(ProgressStore, AFullDiskAtOpenSaysSoAndLeavesNoFiles) {
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "a store with progress in it" : "no store yet");
        TempDir dir;
        std::string result = ChildCheck([&]() -> std::string {
                                 if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                                     mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=64k") != 0)
                                     return "skip";
                                 if (existing) {
                                     SqliteProgressStore before(dir.path.string(), [](const std::string&) {});
                                     before.setInt("openlevel", 3);
                                 }
                                 std::ofstream(dir.path / "filler", std::ios::binary) << std::string(1 << 20, 'x');
                                 Errors errors;
                                 std::string wrong;
                                 {
                                     SqliteProgressStore store(dir.path.string(), errors.sink());
                                     if (store.getInt("openlevel") != (existing ? 3 : 0)) wrong += "the saved progress is not shown; ";
                                     if (!store.setInt("openlevel", 4) || store.getInt("openlevel") != 4) wrong += "the run lost its progress; ";
                                 }
                                 const int files = existing ? 2 : 1;  // the filler, and the store when there was one
                                 if (std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()) != files) {
                                     wrong += "files were left:";
                                     for (auto& e : fs::directory_iterator(dir.path)) wrong += " " + e.path().filename().string();
                                     wrong += "; ";
                                 }
                                 return wrong + contains(errors.lines, "(the disk is full: ");
                             }).result();
        if (result == "skip") GTEST_SKIP() << "cannot mount a small file system here";
        EXPECT_EQ(result, "");
    }
}

// A write the disk refuses is kept for the run and saved at the next write, or at the next
// read (the level select reads the store as it opens).
TEST(ProgressStore, AWriteRefusedByAFullDiskIsSavedAtTheNextChance) {
    for (bool byRead : {false, true}) {
        SCOPED_TRACE(byRead ? "saved at a read" : "saved at a write");
        TempDir dir;
        std::string result = ChildCheck([&]() -> std::string {
                                 Errors errors;
                                 SqliteProgressStore store(dir.path.string(), errors.sink());
                                 // Saves once before the limit is set, so the store is already
                                 // open on disk and the failure below is that of a write, not of
                                 // opening.
                                 if (!store.setInt("openlevel", 2)) return "cannot save at all";
                                 limitFileSize(0);
                                 // Here setInt returns false, unlike a store that has settled for
                                 // memory: the value is held but still waiting to be saved.
                                 if (store.setInt("openlevel", 3)) return "a write past the limit went through";
                                 if (store.getInt("openlevel") != 3) return "the run does not see its own progress";
                                 std::string said = contains(errors.lines, "the disk could not be written");
                                 if (!said.empty()) return said;
                                 limitFileSize(RLIM_INFINITY);
                                 // "key" was never set, so finding it would be wrong; the read is
                                 // there to trigger the save. The other round triggers it with a
                                 // write.
                                 if (byRead ? store.hasKey("key") : !store.setInt("key", 1)) return "the next use failed";
                                 return errors.lines.size() == 1 ? "" : "the retry said more";
                             }).result();
        EXPECT_EQ(result, "");
        Errors errors;
        SqliteProgressStore store(dir.path.string(), errors.sink());
        // A new store in the parent finds 3, the value first refused, so it did reach the file.
        EXPECT_EQ(store.getInt("openlevel"), 3);
        EXPECT_EQ(store.hasKey("key"), !byRead);
        EXPECT_TRUE(errors.lines.empty());
    }
}

namespace {
// The progress as the file holds it, read as another program would.
int savedOpenLevel(const fs::path& folder) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2((folder / SqliteProgressStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = 'openlevel'", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// Another run's write of the unlocked level, as one statement on a connection of its own.
std::string otherRunStores(const fs::path& folder, int level) {
    sqlite3* db = nullptr;
    sqlite3_open((folder / SqliteProgressStore::kFileName).c_str(), &db);
    sqlite3_busy_timeout(db, 2000);
    const std::string sql = "UPDATE progress SET value = " + std::to_string(level) + " WHERE key = 'openlevel'";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok ? "" : "the other run could not write";
}

GameOptions onFolder(const fs::path& folder) {
    GameOptions o;
    o.dataDir = folder.string();
    o.logFile = (folder / "run.log").string();
    return o;
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes past the store's log as it stands now fail, as on a full disk; smaller files (the
// run's log) still take a few lines.
void fillTheDisk(const fs::path& folder) { limitFileSize(fs::file_size(folder / (std::string(SqliteProgressStore::kFileName) + "-wal"))); }

// In the game's run: level 4 is won (unlocking 5) after the disk has filled up.
void winLevel4OnAFullDisk(const fs::path& folder) {
    ProgressStore::SetInt("openlevel", 4);
    fillTheDisk(folder);
    levelmanager::UpdateLevel(5);
}
}  // namespace

// Two runs on one data folder: one wins level 4 (unlocking 5) while the other holds the store
// to save 10. The unlock waits for it and leaves 10: it never lowers what was saved.
TEST(ProgressStore, AnUnlockNeverLowersWhatAnotherRunSavedAtTheSameMoment) {
    TempDir dir;
    Game game(onFolder(dir.path));
    Run::Scope scope(game.run());
    ProgressStore::SetInt("openlevel", 4);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / SqliteProgressStore::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE progress SET value = 10 WHERE key = 'openlevel'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread commit([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    levelmanager::UpdateLevel(5);
    commit.join();
    sqlite3_close(other);
    EXPECT_EQ(savedOpenLevel(dir.path), 10);
    EXPECT_EQ(ProgressStore::GetInt("openlevel"), 10);
    EXPECT_TRUE(game.run().log().lines().empty()) << game.run().log().lines().front();
}

// An unlock the disk refused is kept and saved at the next chance; by then another run may
// have saved more, which it must not lower.
TEST(ProgressStore, AnUnlockSavedLaterNeverLowersWhatAnotherRunSavedMeanwhile) {
    TempDir dir;
    std::string result = ChildCheck([&]() -> std::string {
                             Game game(onFolder(dir.path));
                             Run::Scope scope(game.run());
                             winLevel4OnAFullDisk(dir.path);
                             if (ProgressStore::GetInt("openlevel") != 5) return "the run does not see its own unlock";
                             limitFileSize(RLIM_INFINITY);
                             if (std::string e = otherRunStores(dir.path, 10); !e.empty()) return e;
                             const int now = ProgressStore::GetInt("openlevel");  // and the kept unlock is tried again
                             return now == 10 ? "" : "the run reads " + std::to_string(now) + " after the other run saved 10";
                         }).result();
    EXPECT_EQ(result, "");
    EXPECT_EQ(savedOpenLevel(dir.path), 10);
}

// A run that ends before it touches the store again: closing the store tries the refused win
// once more, and when the disk still refuses it says plainly that the win is not saved.
TEST(ProgressStore, AWinTheDiskRefusedIsSavedAsTheRunEndsOrSaidToBeLost) {
    for (bool roomAtTheEnd : {true, false}) {
        SCOPED_TRACE(roomAtTheEnd ? "room again by the end" : "still full at the end");
        TempDir dir;
        std::string result = ChildCheck([&]() -> std::string {
                                 {
                                     Game game(onFolder(dir.path));
                                     Run::Scope scope(game.run());
                                     winLevel4OnAFullDisk(dir.path);
                                     if (roomAtTheEnd) limitFileSize(RLIM_INFINITY);
                                 }
                                 const std::string log = fileText(dir.path / "run.log");
                                 const bool said = log.find("the progress won in this run (\"openlevel\" = 5) could not be saved") !=
                                                   std::string::npos;
                                 if (said == roomAtTheEnd) return "the end of the run said: " + log;
                                 return "";
                             }).result();
        EXPECT_EQ(result, "");
        EXPECT_EQ(savedOpenLevel(dir.path), roomAtTheEnd ? 5 : 4);
    }
}

// A playtest's check of the store reads what the store holds: a write the disk refused, kept
// in the run, is not saved progress.
TEST(ProgressStore, APlaytestCheckReadsTheStoreNotWhatTheRunKeeps) {
    TempDir dir;
    std::string result = ChildCheck([&]() -> std::string {
                             SqliteProgressStore first(dir.path.string(), [](const std::string&) {});
                             first.setInt("openlevel", 4);
                             fillTheDisk(dir.path);
                             PlaytestOptions options;
                             options.dataDir = dir.path.string();
                             Playtest play(parseScript("refused.play", "store set openlevel 5\nexpect store openlevel 4\n"), options);
                             if (play.run() == 0) return "";
                             std::string why;
                             for (auto& f : play.failures()) why += f + "\n";
                             return why;
                         }).result();
    EXPECT_EQ(result, "");
}

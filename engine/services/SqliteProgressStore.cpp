#include "engine/services/SqliteProgressStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/services/DataFolderSync.h"

namespace fs = std::filesystem;

namespace {
// Marks the file as ours in its header ("BUSY"), so another program's database is not taken.
constexpr int kApplicationId = 0x42555359;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
// How long a run waits at start-up for another run that is making or switching the store.
constexpr auto kOpenWait = std::chrono::seconds(10);

// Values stay 32-bit integers whatever writes the file.
const char* const kTable =
    "CREATE TABLE IF NOT EXISTS progress("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL CHECK (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    ") WITHOUT ROWID;";

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

// Runs a one-value query (a pragma); false with the reason when SQLite refuses it.
bool queryInt(sqlite3* db, const char* sql, long long& out, int& code) {
    sqlite3_stmt* st = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(st);
        if (code == SQLITE_ROW) {
            out = sqlite3_column_int64(st, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return code == SQLITE_OK;
}

int primary(int code) { return code & 0xff; }
bool isNotAStore(int code) { return primary(code) == SQLITE_NOTADB || primary(code) == SQLITE_CORRUPT; }
bool isBusy(int code) { return primary(code) == SQLITE_BUSY || primary(code) == SQLITE_LOCKED; }

std::string hexId(long long id) {
    char text[16];
    std::snprintf(text, sizeof text, "%08llx", id);
    return text;
}

// Less than a few pages free where the store lives.
bool noRoomIn(const std::string& folder) {
    struct statvfs fsInfo{};
    return ::statvfs(folder.c_str(), &fsInfo) == 0 && fsInfo.f_bavail * fsInfo.f_frsize < 64 * 1024;
}

// Whether this process may write in the folder and, where it exists, the file.
bool writable(const fs::path& folder, const fs::path& file) {
    if (::access(folder.c_str(), W_OK) != 0) return false;
    std::error_code ec;
    return !fs::exists(file, ec) || ::access(file.c_str(), W_OK) == 0;
}

// A file name as an SQLite URI, with the characters a URI gives meaning to escaped.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// The rows of a store this run cannot write. SQLite cannot make the WAL index beside it then;
// a store that was closed cleanly has no log left to replay and reads as a fixed file.
bool readSavedRows(const std::string& file, std::vector<std::pair<std::string, int>>& rows, std::string& why) {
    std::error_code ec;
    const auto logBytes = fs::file_size(file + "-wal", ec);
    const bool hasLog = !ec && logBytes > 0;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (hasLog && std::string(query) == "immutable=1") break;
        sqlite3* db = nullptr;
        sqlite3_open_v2(fileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        long long appId = 0, version = 0;
        int code = SQLITE_OK;
        sqlite3_stmt* st = nullptr;
        bool ok = db && queryInt(db, "PRAGMA application_id", appId, code) && queryInt(db, "PRAGMA user_version", version, code);
        if (ok && (appId != kApplicationId || version != kSchemaVersion)) {
            sqlite3_close(db);
            why = "not a store of this game";
            return false;
        }
        ok = ok && sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &st, nullptr) == SQLITE_OK;
        rows.clear();
        int rc = SQLITE_ROW;
        while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Keys may hold any bytes, a nul among them; the empty key has no bytes at all.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 0));
            rows.emplace_back(bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(st, 0))) : std::string(),
                              sqlite3_column_int(st, 1));
        }
        ok = ok && rc == SQLITE_DONE;
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (ok) return true;
    }
    return false;
}

// Keeps a bad file (and the journal files that belong to it) under a free name beside it.
bool moveAside(const fs::path& file, fs::path& kept, std::string& why) {
    const fs::path folder = file.parent_path();
    for (int n = 1;; ++n) {
        kept = folder / ("progress.broken-" + std::to_string(n) + ".db");
        std::error_code ec;
        if (!fs::exists(kept, ec) && !fs::exists(kept.string() + "-wal", ec) && !fs::exists(kept.string() + "-journal", ec))
            break;
    }
    std::error_code ec;
    fs::rename(file, kept, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // Without its journal a stale one would be replayed into the fresh store.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        fs::path from = file.string() + side;
        if (fs::exists(from, ec)) fs::rename(from, kept.string() + side, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(from, ignored);  // never replay it into the fresh store
        }
    }
    return true;
}

// A store this run was making when it failed holds nothing of the player's: it goes whole, so
// that no journal or index of it is left behind.
void removeNewStore(const fs::path& file) {
    std::error_code ec;
    for (const char* side : {"", "-journal", "-wal", "-shm"}) fs::remove(file.string() + side, ec);
}

// The side files that were not there before a failed open of a store and that hold nothing: an
// empty log, and an index shorter than the one page every open connection maps (so no run is
// using it). The store itself stays as it is.
void removeLeftovers(const fs::path& file, bool hadLog, bool hadIndex) {
    constexpr uintmax_t kIndexPage = 32 * 1024;
    std::error_code ec;
    const std::string index = file.string() + "-shm", log = file.string() + "-wal";
    const uintmax_t indexBytes = fs::file_size(index, ec);
    if (ec || hadIndex || indexBytes >= kIndexPage) return;
    if (!hadLog && fs::file_size(log, ec) == 0 && !ec) fs::remove(log, ec);
    fs::remove(index, ec);
}
}  // namespace

SqliteProgressStore::SqliteProgressStore(std::string folder, ErrorSink onError)
    : onError_(std::move(onError)), folder_(std::move(folder)) {}

SqliteProgressStore::~SqliteProgressStore() { finish(); }

void SqliteProgressStore::finish() {
    if (db_ && !unsaved_.empty()) {
        for (auto& [key, u] : unsaved_) u.reported = true;  // this last try says it its own way
        saveUnsaved();
        const std::string why = sqliteError();
        for (auto& [key, u] : unsaved_)
            onError_("progress store: " + std::string(u.raise ? "the progress won in this run" : "a change made in this run") + " (" +
                     quoted(key) + " = " + std::to_string(u.value) + ") could not be saved (" + why + ") and is lost");
        unsaved_.clear();
    }
    close();
}

bool SqliteProgressStore::ready() {
    if (!opened_) {
        opened_ = true;
        openFolder();
    }
    return db_ != nullptr;
}

const std::string& SqliteProgressStore::path() {
    ready();
    return path_;
}

void SqliteProgressStore::openFolder() {
    const std::string& folder = folder_;
    if (folder.empty()) {
        openInMemory();
        return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        onError_("progress store: cannot create the folder " + folder + " (" + ec.message() +
                 "); progress is kept for this run only");
        openInMemory();
        return;
    }
    const fs::path file = fs::path(folder) / kFileName;
    if (!writable(folder, file)) {
        openReadOnly(file.string());
        return;
    }
    const bool isNew = !fs::exists(file, ec);
    const bool hadLog = fs::exists(file.string() + "-wal", ec), hadIndex = fs::exists(file.string() + "-shm", ec);
    std::string why;
    Opened result = openWaiting(file.string(), why);
    if (result == Opened::Ok) return;
    if (result != Opened::NotAStore) {
        if (isNew && result != Opened::Busy) removeNewStore(file);
        std::vector<std::pair<std::string, int>> rows;
        std::string readWhy;
        // A store that cannot be opened for writing (a full disk) may still show what it holds.
        const bool read = !isNew && result != Opened::Busy && readSavedRows(file.string(), rows, readWhy);
        if (!isNew) removeLeftovers(file, hadLog, hadIndex);
        if (read) {
            onError_("progress store " + file.string() + " cannot be opened (" + why +
                     "): the saved progress is shown, but progress made in this run is not saved");
            openInMemory(rows);
            return;
        }
        onError_("progress store " + file.string() + " cannot be opened (" + why + "); progress is kept for this run only");
        openInMemory();
        return;
    }
    fs::path kept;
    std::string moveWhy;
    if (!moveAside(file, kept, moveWhy)) {
        onError_("progress store " + file.string() + " is not a valid store (" + why + ") and cannot be moved aside (" +
                 moveWhy + "); progress is kept for this run only");
        openInMemory();
        return;
    }
    std::string freshWhy;
    if (openWaiting(file.string(), freshWhy) != Opened::Ok) {
        onError_("progress store " + file.string() + " is not a valid store (" + why + "); kept it as " + kept.string() +
                 ", but a fresh store cannot be made (" + freshWhy + "); progress is kept for this run only");
        openInMemory();
        return;
    }
    onError_("progress store " + file.string() + " is not a valid store (" + why + "); kept it as " + kept.string() +
             " and started a fresh one");
}

void SqliteProgressStore::openReadOnly(const std::string& file) {
    std::vector<std::pair<std::string, int>> rows;
    std::string why;
    std::error_code ec;
    if (!fs::exists(file, ec))
        onError_("progress store: the folder " + folder_ + " cannot be written; progress is kept for this run only");
    else if (readSavedRows(file, rows, why))
        onError_("progress store " + file + " cannot be written: the saved progress is shown, but progress made in this run is not saved");
    else
        onError_("progress store " + file + " cannot be written or read (" + why + "); progress is kept for this run only");
    openInMemory(rows);
}

void SqliteProgressStore::close() {
    for (sqlite3_stmt** st : {&get_, &set_, &raise_, &clear_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

std::string SqliteProgressStore::sqliteError() const {
    if (!db_) return "no database";
    const int code = sqlite3_extended_errcode(db_);
    const char* words = nullptr;
    // SQLite keeps no reliable errno for a failed write: a full disk shows as SQLITE_FULL, as
    // an index that cannot grow, or as no room left in the folder.
    if (primary(code) == SQLITE_FULL || code == SQLITE_IOERR_SHMSIZE || (primary(code) == SQLITE_IOERR && noRoomIn(folder_)))
        words = "the disk is full";
    else if (primary(code) == SQLITE_IOERR)
        words = "the disk could not be written";
    else if (primary(code) == SQLITE_READONLY)
        words = "the file cannot be written";
    else if (isBusy(code))
        words = "another run of the game is using it";
    const std::string own = sqlite3_errmsg(db_);
    return words ? std::string(words) + ": " + own : own;
}

SqliteProgressStore::Opened SqliteProgressStore::failure(int code, std::string reason, std::string& why) {
    why = std::move(reason);
    close();
    return isBusy(code) ? Opened::Busy : isNotAStore(code) ? Opened::NotAStore : Opened::Unusable;
}

SqliteProgressStore::Opened SqliteProgressStore::openWaiting(const std::string& file, std::string& why) {
    const auto until = std::chrono::steady_clock::now() + kOpenWait;
    for (;;) {
        Opened result = open(file, why);
        if (result != Opened::Busy || std::chrono::steady_clock::now() >= until) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

SqliteProgressStore::Opened SqliteProgressStore::open(const std::string& file, std::string& why) {
    close();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failure(rc, sqliteError(), why);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Reading the header and the schema tells a database from garbage bytes. The three are
    // read in one transaction: another run may be making the store between them.
    long long objects = 0, appId = 0, version = 0;
    int code = SQLITE_OK;
    std::string reason;
    auto readHeader = [&] {
        code = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        const bool read = code == SQLITE_OK && queryInt(db_, "SELECT count(*) FROM sqlite_master", objects, code) &&
                          queryInt(db_, "PRAGMA application_id", appId, code) && queryInt(db_, "PRAGMA user_version", version, code);
        if (read) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (read && code == SQLITE_OK) return true;
        reason = sqliteError();
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (!readHeader()) return failure(code, reason, why);
    if (objects == 0 && appId == 0 && version == 0) {
        // A new file (or one made empty before its first commit): give it the schema.
        if (Opened made = createSchema(why); made != Opened::Ok) return made;
        if (!readHeader()) return failure(code, reason, why);
    }
    if (appId != kApplicationId) return failure(SQLITE_NOTADB, "a database of another program, id 0x" + hexId(appId), why);
    if (version != kSchemaVersion)
        return failure(SQLITE_NOTADB, "schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion), why);
    sqlite3_stmt* st = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(st);
    std::string verdict = code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : sqliteError();
    sqlite3_finalize(st);
    if (isBusy(code)) return failure(code, verdict, why);
    if (verdict != "ok") return failure(SQLITE_CORRUPT, "damaged: " + verdict, why);
    if (!prepareStatements(why)) return failure(isBusy(sqlite3_extended_errcode(db_)) ? SQLITE_BUSY : SQLITE_NOTADB, "wrong tables: " + why, why);
    // WAL: one fsync of the log per commit; FULL: that fsync happens before a write returns.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, sqliteError(), why);
    path_ = file;
    return Opened::Ok;
}

SqliteProgressStore::Opened SqliteProgressStore::createSchema(std::string& why) {
    // One transaction that looks again once it holds the lock: a second run making the store
    // at the same moment waits here, then finds the store made.
    auto failed = [&] {
        const int code = sqlite3_extended_errcode(db_);
        std::string reason = sqliteError();
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure(code, reason, why);
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    long long objects = 0;
    int code = SQLITE_OK;
    if (!queryInt(db_, "SELECT count(*) FROM sqlite_master", objects, code)) return failed();
    const std::string sql = std::string(kTable) + "PRAGMA application_id = " + std::to_string(kApplicationId) +
                            ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    if (objects == 0 && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    return Opened::Ok;
}

bool SqliteProgressStore::prepareStatements(std::string& why) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT value FROM progress WHERE key = ?1"},
        {&set_, "INSERT INTO progress(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&raise_, "INSERT INTO progress(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"
                  " WHERE excluded.value > progress.value"},
        {&clear_, "DELETE FROM progress"},
    };
    for (auto& [st, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            why = sqliteError();
            return false;
        }
    return true;
}

void SqliteProgressStore::openInMemory(const std::vector<std::pair<std::string, int>>& rows) {
    close();
    std::string why;
    if (sqlite3_open(":memory:", &db_) == SQLITE_OK && createSchema(why) == Opened::Ok && prepareStatements(why)) {
        for (auto& [key, value] : rows) unsaved_[key] = {value, false, true};
        saveUnsaved();
        return;
    }
    // Out of memory: every call below reports its failure.
    close();
}

int SqliteProgressStore::write(const std::string& key, const Unsaved& u) {
    sqlite3_stmt* st = u.raise ? raise_ : set_;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);  // the key outlives the step
    sqlite3_bind_int(st, 2, u.value);
    const int rc = sqlite3_step(st);  // autocommit: this statement is the whole transaction
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

bool SqliteProgressStore::saveUnsaved() {
    const bool had = !unsaved_.empty();
    while (!unsaved_.empty()) {
        auto& [key, u] = *unsaved_.begin();
        if (write(key, u) != SQLITE_DONE) {
            const std::string why = sqliteError();
            for (auto& [k, waiting] : unsaved_)
                if (!std::exchange(waiting.reported, true))
                    onError_("progress store: cannot save " + quoted(k) + " = " + std::to_string(waiting.value) + ": " + why +
                             "; this run keeps it and saves it at the next chance");
            return false;
        }
        unsaved_.erase(unsaved_.begin());
    }
    if (had && !path_.empty()) dataFolderWritten();
    return true;
}

int SqliteProgressStore::readStored(const std::string& key, int& value) {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);  // the key outlives the step
    int rc = sqlite3_step(get_);
    int found = 0;
    if (rc == SQLITE_ROW) {
        value = sqlite3_column_int(get_, 0);
        found = 1;
    } else if (rc != SQLITE_DONE) {
        onError_("progress store: cannot read " + quoted(key) + ": " + sqliteError());
        found = -1;
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return found;
}

int SqliteProgressStore::lookup(const std::string& key, int& value) {
    if (!ready() || !get_) {
        onError_("progress store: cannot read " + quoted(key) + ": no store");
        return -1;
    }
    // What the disk refused before may fit now (the level select reads the store as it opens).
    saveUnsaved();
    auto it = unsaved_.find(key);
    if (it != unsaved_.end() && !it->second.raise) {
        value = it->second.value;
        return 1;
    }
    const int found = readStored(key, value);
    // A raise kept in this run counts where the file holds less (another run may hold more).
    if (it != unsaved_.end() && (found != 1 || value < it->second.value)) {
        value = it->second.value;
        return 1;
    }
    return found;
}

bool SqliteProgressStore::hasKey(const std::string& key) {
    int v = 0;
    return lookup(key, v) == 1;
}

int SqliteProgressStore::getInt(const std::string& key) {
    int v = 0;
    return lookup(key, v) == 1 ? v : 0;
}

std::optional<int> SqliteProgressStore::saved(const std::string& key) {
    int v = 0;
    if (!ready() || !get_) {
        onError_("progress store: cannot read " + quoted(key) + ": no store");
        return std::nullopt;
    }
    return readStored(key, v) == 1 ? std::optional<int>(v) : std::nullopt;
}

bool SqliteProgressStore::setInt(const std::string& key, int value) {
    if (!ready() || !set_) {
        onError_("progress store: cannot save " + quoted(key) + " = " + std::to_string(value) + ": no store");
        return false;
    }
    unsaved_[key] = {value, false, false};
    return saveUnsaved();
}

bool SqliteProgressStore::raiseInt(const std::string& key, int value) {
    if (!ready() || !raise_) {
        onError_("progress store: cannot save " + quoted(key) + " = " + std::to_string(value) + ": no store");
        return false;
    }
    int before = 0;
    const bool had = lookup(key, before) == 1;
    if (had && before >= value) return false;
    auto it = unsaved_.find(key);
    if (it != unsaved_.end()) {
        // Joins the write the disk refused before: a plain write stays one, at the higher value.
        it->second.value = value;
        it->second.reported = false;
        saveUnsaved();
        return true;
    }
    const int rc = write(key, {value, true, false});
    if (rc == SQLITE_DONE) {
        const bool raised = sqlite3_changes(db_) > 0;
        // In a browser the page then copies the data folder to its lasting store.
        if (raised && !path_.empty()) dataFolderWritten();
        return raised;
    }
    const std::string why = sqliteError();
    // Another run may have raised it past this one meanwhile; if not, this run keeps the raise.
    int stored = 0;
    if (readStored(key, stored) == 1 && stored >= value) return false;
    unsaved_[key] = {value, true, true};
    onError_("progress store: cannot save " + quoted(key) + " = " + std::to_string(value) + ": " + why +
             "; this run keeps it and saves it at the next chance");
    return true;
}

bool SqliteProgressStore::clear() {
    if (!ready() || !clear_) {
        onError_("progress store: cannot clear: no store");
        return false;
    }
    unsaved_.clear();
    sqlite3_reset(clear_);
    int rc = sqlite3_step(clear_);
    if (rc != SQLITE_DONE) onError_("progress store: cannot clear: " + sqliteError());
    else if (!path_.empty()) dataFolderWritten();
    sqlite3_reset(clear_);
    return rc == SQLITE_DONE;
}

std::vector<std::pair<std::string, int>> SqliteProgressStore::entries() {
    std::vector<std::pair<std::string, int>> all;
    sqlite3_stmt* st = nullptr;
    if (!ready() || sqlite3_prepare_v2(db_, "SELECT key, value FROM progress ORDER BY key", -1, &st, nullptr) != SQLITE_OK) {
        onError_("progress store: cannot list the keys: " + (db_ ? sqliteError() : std::string("no store")));
        return all;
    }
    saveUnsaved();
    std::map<std::string, int> byKey;
    int rc = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (const unsigned char* key = sqlite3_column_text(st, 0)) byKey[reinterpret_cast<const char*>(key)] = sqlite3_column_int(st, 1);
    if (rc != SQLITE_DONE) onError_("progress store: cannot list the keys: " + sqliteError());
    sqlite3_finalize(st);
    // Writes the disk refused are this run's progress too.
    for (auto& [key, u] : unsaved_)
        if (!u.raise || !byKey.count(key) || byKey[key] < u.value) byKey[key] = u.value;
    all.assign(byKey.begin(), byKey.end());
    return all;
}

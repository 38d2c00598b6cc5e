#include "engine/services/SqliteProgressStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Marks the file as ours in its header ("BUSY"), so another program's database is not taken.
constexpr int kApplicationId = 0x42555359;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

// Values stay 32-bit integers whatever writes the file.
const char* const kTable =
    "CREATE TABLE progress("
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

bool isNotAStore(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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
}  // namespace

SqliteProgressStore::SqliteProgressStore(std::string folder, ErrorSink onError)
    : onError_(std::move(onError)), folder_(std::move(folder)) {}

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
    std::string why;
    Opened result = open(file.string(), why);
    if (result == Opened::Ok) return;
    if (result == Opened::Unusable) {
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
    if (open(file.string(), freshWhy) != Opened::Ok) {
        onError_("progress store " + file.string() + " is not a valid store (" + why + "); kept it as " + kept.string() +
                 ", but a fresh store cannot be made (" + freshWhy + "); progress is kept for this run only");
        openInMemory();
        return;
    }
    onError_("progress store " + file.string() + " is not a valid store (" + why + "); kept it as " + kept.string() +
             " and started a fresh one");
}

SqliteProgressStore::~SqliteProgressStore() { close(); }

void SqliteProgressStore::close() {
    for (sqlite3_stmt** st : {&get_, &set_, &clear_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

std::string SqliteProgressStore::sqliteError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

SqliteProgressStore::Opened SqliteProgressStore::open(const std::string& file, std::string& why) {
    close();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = sqliteError();
        close();
        return Opened::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    auto fail = [&](int code, std::string reason) {
        why = std::move(reason);
        close();
        return isNotAStore(code) ? Opened::NotAStore : Opened::Unusable;
    };

    // Reading the header and the schema tells a database from garbage bytes.
    long long objects = 0, appId = 0, version = 0;
    int code = SQLITE_OK;
    if (!queryInt(db_, "SELECT count(*) FROM sqlite_master", objects, code)) return fail(code, sqliteError());
    if (!queryInt(db_, "PRAGMA application_id", appId, code)) return fail(code, sqliteError());
    if (!queryInt(db_, "PRAGMA user_version", version, code)) return fail(code, sqliteError());
    // WAL: one fsync of the log per commit; FULL: that fsync happens before a write returns.
    auto setJournal = [&] {
        if (sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        why = sqliteError();
        close();
        return false;
    };
    if (objects == 0 && appId == 0 && version == 0) {
        // A new file (or one made empty before its first commit): give it the schema.
        if (!setJournal()) return Opened::Unusable;
        if (!createSchema(why)) {
            close();
            return Opened::Unusable;
        }
    } else {
        char id[16];
        std::snprintf(id, sizeof id, "%08llx", appId);
        if (appId != kApplicationId) return fail(SQLITE_NOTADB, std::string("a database of another program, id 0x") + id);
        if (version != kSchemaVersion)
            return fail(SQLITE_NOTADB, "schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion));
        sqlite3_stmt* st = nullptr;
        code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
        std::string verdict;
        if (code == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            verdict = sqliteError();
        sqlite3_finalize(st);
        if (verdict != "ok") return fail(SQLITE_CORRUPT, "damaged: " + verdict);
    }
    if (!prepareStatements(why)) return fail(SQLITE_NOTADB, "wrong tables: " + why);
    if (!setJournal()) return Opened::Unusable;
    path_ = file;
    return Opened::Ok;
}

bool SqliteProgressStore::createSchema(std::string& why) {
    std::string sql = std::string("BEGIN IMMEDIATE;") + kTable + "PRAGMA application_id = " + std::to_string(kApplicationId) +
                      ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    why = sqliteError();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteProgressStore::prepareStatements(std::string& why) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT value FROM progress WHERE key = ?1"},
        {&set_, "INSERT INTO progress(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&clear_, "DELETE FROM progress"},
    };
    for (auto& [st, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            why = sqliteError();
            return false;
        }
    return true;
}

void SqliteProgressStore::openInMemory() {
    close();
    std::string why;
    if (sqlite3_open(":memory:", &db_) == SQLITE_OK && createSchema(why) && prepareStatements(why)) return;
    // Out of memory: every call below reports its failure.
    close();
}

int SqliteProgressStore::lookup(const std::string& key, int& value) {
    if (!ready() || !get_) {
        onError_("progress store: cannot read " + quoted(key) + ": no store");
        return -1;
    }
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

bool SqliteProgressStore::hasKey(const std::string& key) {
    int v = 0;
    return lookup(key, v) == 1;
}

int SqliteProgressStore::getInt(const std::string& key) {
    int v = 0;
    return lookup(key, v) == 1 ? v : 0;
}

bool SqliteProgressStore::setInt(const std::string& key, int value) {
    if (!ready() || !set_) {
        onError_("progress store: cannot save " + quoted(key) + " = " + std::to_string(value) + ": no store");
        return false;
    }
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);  // the key outlives the step
    sqlite3_bind_int(set_, 2, value);
    int rc = sqlite3_step(set_);  // autocommit: this statement is the whole transaction
    if (rc != SQLITE_DONE) onError_("progress store: cannot save " + quoted(key) + " = " + std::to_string(value) + ": " + sqliteError());
    sqlite3_reset(set_);
    sqlite3_clear_bindings(set_);
    return rc == SQLITE_DONE;
}

bool SqliteProgressStore::clear() {
    if (!ready() || !clear_) {
        onError_("progress store: cannot clear: no store");
        return false;
    }
    sqlite3_reset(clear_);
    int rc = sqlite3_step(clear_);
    if (rc != SQLITE_DONE) onError_("progress store: cannot clear: " + sqliteError());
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
    int rc = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (const unsigned char* key = sqlite3_column_text(st, 0)) all.emplace_back(reinterpret_cast<const char*>(key), sqlite3_column_int(st, 1));
    if (rc != SQLITE_DONE) onError_("progress store: cannot list the keys: " + sqliteError());
    sqlite3_finalize(st);
    return all;
}

#pragma once
// The progress store on SQLite: one table of (key, value) rows in DATA_DIR/progress.db.
// Each write is its own transaction, committed with synchronous=FULL in WAL mode, so a write
// that returned is on disk and a crash or power cut never leaves a half-written file.
// A file that is not a store of ours is kept beside it under a new name and a fresh store is
// started, with one error line. Keys are always bound as parameters.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ProgressStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteProgressStore : public ProgressStoreBackend {
public:
    using ErrorSink = std::function<void(const std::string&)>;
    static constexpr const char* kFileName = "progress.db";

    // Opens or creates FOLDER/progress.db (the folder too) at the first use, so a run that
    // never touches its progress costs no disk work. An empty folder, or one that cannot be
    // used, keeps progress in memory for this run only.
    SqliteProgressStore(std::string folder, ErrorSink onError);
    ~SqliteProgressStore() override;
    SqliteProgressStore(const SqliteProgressStore&) = delete;
    SqliteProgressStore& operator=(const SqliteProgressStore&) = delete;

    bool hasKey(const std::string& key) override;
    int getInt(const std::string& key) override;
    bool setInt(const std::string& key, int value) override;
    bool clear() override;
    // Every key and value, by key (a recording starts from them).
    std::vector<std::pair<std::string, int>> entries();

    const std::string& path();  // the file in use; empty when kept in memory

private:
    enum class Opened { Ok, NotAStore, Unusable };
    void openFolder();
    bool ready();  // opens at the first use
    Opened open(const std::string& file, std::string& why);
    bool createSchema(std::string& why);
    bool prepareStatements(std::string& why);
    void openInMemory();
    void close();
    std::string sqliteError() const;
    // Looks the key up: 1 found (value set), 0 absent, -1 error (logged).
    int lookup(const std::string& key, int& value);

    ErrorSink onError_;
    std::string folder_;
    bool opened_ = false;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

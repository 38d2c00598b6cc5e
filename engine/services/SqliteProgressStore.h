#pragma once
// The progress store on SQLite: one table of (key, value) rows in DATA_DIR/progress.db.
// Each write is its own transaction, committed with synchronous=FULL in WAL mode, so a write
// that returned is on disk and a crash or power cut never leaves a half-written file.
// A file that is not a store of ours is kept beside it under a new name and a fresh store is
// started, with one error line. Keys are always bound as parameters.
// Two runs may open one folder at once: making the store is one transaction and a locked store
// is waited for. A folder that cannot be written shows the saved progress and says once that
// this run's progress is not saved. A write the disk refuses is kept and tried again at the
// next use of the store and once more as the store closes, which says plainly what it still
// could not save. Progress that only grows (raiseInt) is raised in one statement, so a run
// never lowers what another run on the same folder saved; a failed open leaves no files.
#include <functional>
#include <map>
#include <optional>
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
    bool raiseInt(const std::string& key, int value) override;
    bool clear() override;
    // The value saved under the key, as the file holds it: not a write this run keeps after
    // the disk refused it. Nothing when there is none (or it cannot be read, said once).
    std::optional<int> saved(const std::string& key);
    // The end of the run's use of it: what the disk refused is tried once more, what still
    // cannot be saved is said plainly, and the store closes. The destructor does it too.
    void finish();
    // Every key and value, by key (a recording starts from them).
    std::vector<std::pair<std::string, int>> entries();

    const std::string& path();  // the file in use; empty when kept in memory

private:
    enum class Opened { Ok, NotAStore, Busy, Unusable };
    struct Unsaved {
        int value;
        bool raise;     // a raise (never lowers what is saved), else a plain write
        bool reported;  // its failure has been said
    };
    void openFolder();
    bool ready();  // opens at the first use
    // Opens read-write, waiting while another run holds a lock.
    Opened openWaiting(const std::string& file, std::string& why);
    Opened open(const std::string& file, std::string& why);
    Opened createSchema(std::string& why);
    bool prepareStatements(std::string& why);
    // The saved rows of a store that cannot be written, into a store in memory.
    void openReadOnly(const std::string& file);
    void openInMemory(const std::vector<std::pair<std::string, int>>& rows = {});
    void close();
    // SQLite's reason in words a player understands, SQLite's own after them.
    std::string sqliteError() const;
    Opened failure(int code, std::string reason, std::string& why);
    // Looks the key up, a write kept in this run over the file: 1 found (value set), 0 absent,
    // -1 error (logged).
    int lookup(const std::string& key, int& value);
    // The same in the file alone.
    int readStored(const std::string& key, int& value);
    // One write of the key as one statement: SQLite's code.
    int write(const std::string& key, const Unsaved& u);
    // Commits the writes not yet on disk; false (each failure said once) when one is refused.
    bool saveUnsaved();

    ErrorSink onError_;
    std::string folder_;
    bool opened_ = false;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* raise_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::map<std::string, Unsaved> unsaved_;
};

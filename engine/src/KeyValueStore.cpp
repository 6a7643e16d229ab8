// The key-value store on SQLite: one table `kv(key TEXT PRIMARY KEY, value
// INTEGER)` with full synchronous commits. Each set is written in one
// transaction, so it is on disk (journal and file synced) before the set
// returns whenever the file takes it.
//
// Every value set in this run is also kept in memory and read from there, so
// a file that refuses writes (locked by another program past the busy
// timeout, read-only, a full disk) loses nothing for the run: its keys stay
// pending and are written, all in one transaction, at the next set, flush or
// close that the file takes. The first failure of a run of failures is
// logged once; so is the recovery, and, at close, whatever could not be
// saved. While no file is open the values live only in that memory; opening
// or closing a file starts it empty.
//
// A file that SQLite cannot read as a database, that fails its quick check,
// or whose table is not ours is never deleted: it is renamed to
// "<path>.corrupt" (".corrupt.2", ".corrupt.3", ... when an older one is in
// the way) and a fresh store is started in its place. A journal beside such a
// file is already gone by then: SQLite plays back or drops it on first read.
#include "engine/KeyValueStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <strings.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace engine {

namespace {

// How long a write (or the opening read) waits for another connection's
// lock before the store gives up for now: long enough for a backup tool or
// a second program's commit, short enough not to stall the game noticeably.
constexpr int busyTimeoutMs = 1000;

enum class OpenResult { Ok, NotAStore, Failed };

OpenResult classify(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::NotAStore : OpenResult::Failed;
}

// A statement that finalizes itself; for the one-off statements of opening.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

struct Column {
    std::string name;
    std::string type;
    int primaryKey;
};

bool isExpectedSchema(const std::vector<Column>& columns)
{
    auto same = [](const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; };
    return columns.size() == 2 && same(columns[0].name, "key") && same(columns[0].type, "TEXT") &&
           columns[0].primaryKey == 1 && same(columns[1].name, "value") && same(columns[1].type, "INTEGER") &&
           columns[1].primaryKey == 0;
}

std::string text(sqlite3_stmt* statement, int column)
{
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? reinterpret_cast<const char*>(value) : "";
}

// The first free name among "<path>.corrupt", "<path>.corrupt.2", ...
std::string corruptName(const std::string& path)
{
    std::error_code error;
    std::string candidate = path + ".corrupt";
    for (int n = 2; fs::exists(candidate, error); ++n)
        candidate = path + ".corrupt." + std::to_string(n);
    return candidate;
}

bool moveAside(const std::string& path, const std::string& target)
{
    std::error_code error;
    fs::rename(path, target, error);
    if (error)
        log("KeyValueStore: cannot move %s aside (%s)", path.c_str(), error.message().c_str());
    return !error;
}

} // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    // Kept prepared for the life of the connection: reads and writes are
    // frequent and tiny.
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // Every value set in this run; without a file, every value.
    std::map<std::string, int, std::less<>> memory;
    // Keys of `memory` whose value the file does not hold yet.
    std::set<std::string, std::less<>> pending;
    // Since the last write that failed; retries then do not wait for locks.
    bool failing = false;

    ~Impl() { closeDatabase(); }

    void closeDatabase()
    {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        // Closing can come while a statement of opening is still live (a
        // failed quick check); the connection then goes with that statement.
        sqlite3_close_v2(db);
        select = upsert = nullptr;
        db = nullptr;
    }

    OpenResult fail(int code, std::string& reason)
    {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        closeDatabase();
        return classify(code);
    }

    OpenResult openDatabase(const std::string& path, std::string& reason)
    {
        int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK)
            return fail(code, reason);
        sqlite3_busy_timeout(db, busyTimeoutMs);
        if ((code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(code, reason);

        // The first read of the file: garbage shows here as "not a database".
        {
            Statement check;
            if ((code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.handle, nullptr)) != SQLITE_OK)
                return fail(code, reason);
            code = sqlite3_step(check.handle);
            if (code != SQLITE_ROW)
                return fail(code, reason);
            if (const std::string verdict = text(check.handle, 0); verdict != "ok") {
                reason = "damaged: " + verdict;
                closeDatabase();
                return OpenResult::NotAStore;
            }
        }
        if (const std::optional<std::string> cut = cutShort(path)) {
            reason = *cut;
            closeDatabase();
            return OpenResult::NotAStore;
        }

        std::vector<Column> columns;
        int otherTables = 0;
        {
            Statement info;
            if ((code = sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &info.handle, nullptr)) != SQLITE_OK)
                return fail(code, reason);
            while ((code = sqlite3_step(info.handle)) == SQLITE_ROW)
                columns.push_back({text(info.handle, 1), text(info.handle, 2), sqlite3_column_int(info.handle, 5)});
            if (code != SQLITE_DONE)
                return fail(code, reason);

            Statement others;
            const char* countOthers = "SELECT count(*) FROM sqlite_master WHERE name <> 'kv' AND name NOT LIKE 'sqlite_%'";
            if ((code = sqlite3_prepare_v2(db, countOthers, -1, &others.handle, nullptr)) != SQLITE_OK)
                return fail(code, reason);
            if ((code = sqlite3_step(others.handle)) != SQLITE_ROW)
                return fail(code, reason);
            otherTables = sqlite3_column_int(others.handle, 0);
        }

        if (columns.empty() && otherTables == 0) {
            code = sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER)", nullptr, nullptr, nullptr);
            if (code != SQLITE_OK)
                return fail(code, reason);
        } else if (!isExpectedSchema(columns)) {
            reason = columns.empty() ? "it holds other tables" : "its table has other columns";
            closeDatabase();
            return OpenResult::NotAStore;
        }

        if ((code = sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr)) != SQLITE_OK)
            return fail(code, reason);
        code = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &upsert, nullptr);
        if (code != SQLITE_OK)
            return fail(code, reason);
        return OpenResult::Ok;
    }

    // SQLite reads the missing end of a file cut short as zeros, and a file
    // shorter than its header as an empty database, so the quick check
    // passes both; only the file's length against the pages the database
    // counts shows them. Read after the quick check, once a hot journal has
    // been played back. Says how short, or nothing.
    std::optional<std::string> cutShort(const std::string& path)
    {
        std::error_code error;
        const std::uintmax_t length = fs::file_size(path, error);
        if (error || length == 0) return std::nullopt;
        const std::uintmax_t needed = static_cast<std::uintmax_t>(pragmaNumber("PRAGMA page_count")) *
                                      static_cast<std::uintmax_t>(pragmaNumber("PRAGMA page_size"));
        if (needed != 0 && length >= needed) return std::nullopt;
        return "cut short: " + std::to_string(length) + " bytes, " +
               (needed == 0 ? std::string("no whole page") : std::to_string(needed) + " needed");
    }

    std::int64_t pragmaNumber(const char* pragma)
    {
        Statement statement;
        if (sqlite3_prepare_v2(db, pragma, -1, &statement.handle, nullptr) != SQLITE_OK) return 0;
        return sqlite3_step(statement.handle) == SQLITE_ROW ? sqlite3_column_int64(statement.handle, 0) : 0;
    }

    // Runs the select for `key`; the value when a row is found.
    std::optional<int> lookUp(const std::string& key, const std::string& path)
    {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int code = sqlite3_step(select);
        std::optional<int> result;
        if (code == SQLITE_ROW) {
            const std::int64_t stored = sqlite3_column_int64(select, 0);
            result = static_cast<int>(std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
        } else if (code != SQLITE_DONE) {
            log("KeyValueStore: cannot read \"%s\" from %s (%s)", key.c_str(), path.c_str(), sqlite3_errmsg(db));
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return result;
    }

    std::optional<int> get(const std::string& key, const std::string& path)
    {
        if (const auto found = memory.find(key); found != memory.end())
            return found->second;
        return db ? lookUp(key, path) : std::nullopt;
    }

    void set(const std::string& key, int value, const std::string& path)
    {
        memory[key] = value;
        if (!db)
            return;
        pending.insert(key);
        writePending(path, failing ? 0 : busyTimeoutMs);
    }

    // Writes every pending key in one transaction; on failure rolls it back
    // and keeps them pending. Waits up to `waitMs` for another's lock.
    void writePending(const std::string& path, int waitMs)
    {
        if (!db || pending.empty())
            return;
        sqlite3_busy_timeout(db, waitMs);
        int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (auto key = pending.begin(); code == SQLITE_OK && key != pending.end(); ++key) {
            sqlite3_bind_text(upsert, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, memory.at(*key));
            code = sqlite3_step(upsert);
            if (code == SQLITE_DONE)
                code = SQLITE_OK;
            sqlite3_reset(upsert);
            sqlite3_clear_bindings(upsert);
        }
        if (code == SQLITE_OK)
            code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db, busyTimeoutMs);
        if (code != SQLITE_OK) {
            const std::string reason = sqlite3_errmsg(db);
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!failing)
                log("KeyValueStore: cannot save progress to %s (%s); it is kept for this run and saved as soon "
                    "as the file takes writes again",
                    path.c_str(), reason.c_str());
            failing = true;
            return;
        }
        if (failing)
            log("KeyValueStore: %s takes writes again; %zu pending values saved", path.c_str(), pending.size());
        failing = false;
        pending.clear();
    }
};

KeyValueStore& KeyValueStore::instance()
{
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::open(const std::string& path)
{
    close();
    path_ = path;
    if (path.empty()) {
        log("KeyValueStore: no file named; values are kept in memory for this run");
        return false;
    }
    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::create_directories(parent, error) && error)
        log("KeyValueStore: cannot create the directory %s (%s)", parent.c_str(), error.message().c_str());

    std::string reason;
    OpenResult result = impl_->openDatabase(path, reason);
    if (result == OpenResult::NotAStore) {
        const std::string target = corruptName(path);
        log("KeyValueStore: %s is not a valid store (%s); moving it to %s and starting afresh", path.c_str(),
            reason.c_str(), target.c_str());
        result = moveAside(path, target) ? impl_->openDatabase(path, reason) : OpenResult::Failed;
    }
    if (result != OpenResult::Ok) {
        log("KeyValueStore: cannot open %s (%s); values are kept in memory for this run", path.c_str(),
            reason.c_str());
        return false;
    }
    return true;
}

void KeyValueStore::close()
{
    // The last chance to save what the file refused, with a full wait.
    impl_->writePending(path_, busyTimeoutMs);
    if (!impl_->pending.empty())
        log("KeyValueStore: %zu values of this run could not be saved to %s and are lost", impl_->pending.size(),
            path_.c_str());
    impl_->pending.clear();
    impl_->failing = false;
    impl_->closeDatabase();
    impl_->memory.clear();
    path_.clear();
}

bool KeyValueStore::isPersistent() const { return impl_->db != nullptr; }

void KeyValueStore::flush() { impl_->writePending(path_, impl_->failing ? 0 : busyTimeoutMs); }

bool KeyValueStore::hasPendingWrites() const { return !impl_->pending.empty(); }

int KeyValueStore::getInt(const std::string& key, int defaultValue) const
{
    return impl_->get(key, path_).value_or(defaultValue);
}

void KeyValueStore::setInt(const std::string& key, int value) { impl_->set(key, value, path_); }

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const
{
    const std::optional<int> stored = impl_->get(key, path_);
    return stored ? *stored != 0 : defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

bool KeyValueStore::has(const std::string& key) const { return impl_->get(key, path_).has_value(); }

} // namespace engine

// The key-value store on SQLite: one table `kv(key TEXT PRIMARY KEY, value
// INTEGER)` with full synchronous commits. Each set is one autocommit
// statement, so it is on disk (journal and file synced) when sqlite3_step
// returns. While no file is open the values live in a map instead; opening or
// closing a file starts that map empty.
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
#include <strings.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace engine {

namespace {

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
    std::map<std::string, int, std::less<>> memory;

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
        if (db)
            return lookUp(key, path);
        const auto found = memory.find(key);
        return found == memory.end() ? std::nullopt : std::optional<int>(found->second);
    }

    void set(const std::string& key, int value, const std::string& path)
    {
        if (!db) {
            memory[key] = value;
            return;
        }
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        if (sqlite3_step(upsert) != SQLITE_DONE)
            log("KeyValueStore: cannot store \"%s\" in %s (%s)", key.c_str(), path.c_str(), sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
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
    impl_->closeDatabase();
    impl_->memory.clear();
    path_.clear();
}

bool KeyValueStore::isPersistent() const { return impl_->db != nullptr; }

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

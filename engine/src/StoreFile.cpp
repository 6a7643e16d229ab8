// The store's SQLite file. Each write runs in one transaction and is on disk
// (journal and file synced) before it returns whenever the file takes it.
//
// A file is taken for damaged (NotAStore) when SQLite cannot read it as a
// database, when it fails its quick check, when it is shorter than the pages
// it counts, or when its table is not ours. A write is read back inside its
// transaction: a row that does not hold what was written (a trigger that
// ignores or rewrites it) or that a trigger refuses marks the file as one
// that drops writes, which the store treats as damage too.
#include "StoreFile.h"

#include "engine/Files.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::store {

namespace {

Opened classify(int code)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return Opened::NotAStore;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Opened::Locked;
    return Opened::Failed;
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

void bindKey(sqlite3_stmt* statement, const std::string& key)
{
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

void rewind(sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

} // namespace

void StoreFile::close()
{
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    // Closing can come while a statement of opening is still live (a failed
    // quick check); the connection then goes with that statement.
    sqlite3_close_v2(db_);
    select_ = upsert_ = nullptr;
    db_ = nullptr;
}

Opened StoreFile::fail(int code, std::string& reason)
{
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    close();
    return classify(code);
}

Opened StoreFile::open(const std::string& path, int waitMs, std::string& reason)
{
    close();
    // A FIFO, device or folder of that name is never handed to SQLite.
    if (Files::instance().exists(path) && !Files::instance().isRegularFile(path)) {
        reason = "not a regular file";
        return Opened::Failed;
    }
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return fail(code, reason);
    // The first read takes the file's shared lock: it waits for another
    // connection's write as a write would.
    sqlite3_busy_timeout(db_, waitMs);
    if ((code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(code, reason);
    const Opened checked = check(path, reason);
    if (checked != Opened::Ok) return checked;

    if ((code = sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &select_, nullptr)) != SQLITE_OK)
        return fail(code, reason);
    code = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &upsert_, nullptr);
    if (code != SQLITE_OK) return fail(code, reason);
    return Opened::Ok;
}

// The quick check, the length, the schema; makes the table in a new file.
Opened StoreFile::check(const std::string& path, std::string& reason)
{
    int code = SQLITE_OK;
    // The first read of the file: garbage shows here as "not a database".
    {
        Statement check;
        if ((code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.handle, nullptr)) != SQLITE_OK)
            return fail(code, reason);
        code = sqlite3_step(check.handle);
        if (code != SQLITE_ROW) return fail(code, reason);
        if (const std::string verdict = text(check.handle, 0); verdict != "ok") {
            reason = "damaged: " + verdict;
            close();
            return Opened::NotAStore;
        }
    }
    if (const std::optional<std::string> cut = cutShort(path)) {
        reason = *cut;
        close();
        return Opened::NotAStore;
    }

    std::vector<Column> columns;
    int otherTables = 0;
    {
        Statement info;
        if ((code = sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &info.handle, nullptr)) != SQLITE_OK)
            return fail(code, reason);
        while ((code = sqlite3_step(info.handle)) == SQLITE_ROW)
            columns.push_back({text(info.handle, 1), text(info.handle, 2), sqlite3_column_int(info.handle, 5)});
        if (code != SQLITE_DONE) return fail(code, reason);

        Statement others;
        const char* countOthers = "SELECT count(*) FROM sqlite_master WHERE name <> 'kv' AND name NOT LIKE 'sqlite_%'";
        if ((code = sqlite3_prepare_v2(db_, countOthers, -1, &others.handle, nullptr)) != SQLITE_OK)
            return fail(code, reason);
        if ((code = sqlite3_step(others.handle)) != SQLITE_ROW) return fail(code, reason);
        otherTables = sqlite3_column_int(others.handle, 0);
    }

    if (columns.empty() && otherTables == 0) {
        code = sqlite3_exec(db_, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER)", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code, reason);
    } else if (!isExpectedSchema(columns)) {
        reason = columns.empty() ? "it holds other tables" : "its table has other columns";
        close();
        return Opened::NotAStore;
    }
    return Opened::Ok;
}

// SQLite reads the missing end of a file cut short as zeros, and a file
// shorter than its header as an empty database, so the quick check passes
// both; only the file's length against the pages the database counts shows
// them. Read after the quick check, once a hot journal has been played back.
// Says how short, or nothing.
std::optional<std::string> StoreFile::cutShort(const std::string& path)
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

long long StoreFile::pragmaNumber(const char* pragma)
{
    Statement statement;
    if (sqlite3_prepare_v2(db_, pragma, -1, &statement.handle, nullptr) != SQLITE_OK) return 0;
    return sqlite3_step(statement.handle) == SQLITE_ROW ? sqlite3_column_int64(statement.handle, 0) : 0;
}

Read StoreFile::read(const std::string& key, int waitMs, std::string& reason)
{
    if (!db_) return {};
    sqlite3_busy_timeout(db_, waitMs);
    bindKey(select_, key);
    const int code = sqlite3_step(select_);
    Read result;
    if (code == SQLITE_ROW) {
        const std::int64_t stored = sqlite3_column_int64(select_, 0);
        result = {true, static_cast<int>(std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max()))};
    } else if (code == SQLITE_DONE) {
        result.ok = true;
    } else {
        reason = sqlite3_errmsg(db_);
    }
    rewind(select_);
    return result;
}

Written StoreFile::write(const std::vector<std::pair<std::string, int>>& entries, int waitMs, std::string& reason)
{
    if (!db_) return Written::Refused;
    sqlite3_busy_timeout(db_, waitMs);
    Written result = Written::Ok;
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto entry = entries.begin(); code == SQLITE_OK && entry != entries.end(); ++entry) {
        bindKey(upsert_, entry->first);
        sqlite3_bind_int(upsert_, 2, entry->second);
        code = sqlite3_step(upsert_);
        rewind(upsert_);
        if (code == SQLITE_DONE) code = SQLITE_OK;
        if ((code & 0xff) == SQLITE_CONSTRAINT) {
            // Our table has no constraint a key and a number can break: a
            // trigger refused the row.
            reason = "a write of \"" + entry->first + "\" was refused (" + sqlite3_errmsg(db_) + ")";
            result = Written::Dropped;
            break;
        }
        if (code != SQLITE_OK) break;
        bindKey(select_, entry->first);
        const int found = sqlite3_step(select_);
        const bool holds = found == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER &&
                           sqlite3_column_int64(select_, 0) == entry->second;
        rewind(select_);
        if (found != SQLITE_ROW && found != SQLITE_DONE) {
            code = found;
            break;
        }
        if (!holds) {
            reason = "a write of \"" + entry->first + "\" did not hold";
            result = Written::Dropped;
            break;
        }
    }
    if (code == SQLITE_OK && result == Written::Ok) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK && result == Written::Ok) return Written::Ok;
    if (result == Written::Ok) {
        reason = sqlite3_errmsg(db_);
        result = Written::Refused;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}

} // namespace engine::store

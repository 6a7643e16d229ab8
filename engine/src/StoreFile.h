// The key-value store's file: one SQLite connection to a table `kv(key TEXT
// PRIMARY KEY, value INTEGER)` with full synchronous commits. It knows
// nothing of what the store keeps in memory; it opens, reads one key, and
// writes a batch of keys in one transaction, each answering whether the file
// took it. Every call that may meet another connection's lock waits for it
// up to the time it is given.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

enum class Opened {
    Ok,
    // Another connection holds the file; it may open later.
    Locked,
    // Not a store of ours, or damaged: to be moved aside.
    NotAStore,
    // Cannot be opened or made for now (no folder, no permission).
    Failed,
};

enum class Written {
    Ok,
    // Locked, read-only or full: the file may take the same write later.
    Refused,
    // The file took the write yet does not hold it (a trigger ignored it or
    // changed it): the file is not a store to trust.
    Dropped,
};

// A key's stored value as read: `value` is empty when the key is absent.
struct Read {
    bool ok = false;
    std::optional<int> value;
};

class StoreFile {
public:
    StoreFile() = default;
    ~StoreFile() { close(); }
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Opens and checks the file, creating the table in a new one. `reason`
    // says why when the answer is not Ok.
    Opened open(const std::string& path, int waitMs, std::string& reason);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    Read read(const std::string& key, int waitMs, std::string& reason);
    // All of `entries` in one transaction, each read back before it commits.
    Written write(const std::vector<std::pair<std::string, int>>& entries, int waitMs, std::string& reason);

private:
    Opened fail(int code, std::string& reason);
    Opened check(const std::string& path, std::string& reason);
    std::optional<std::string> cutShort(const std::string& path);
    long long pragmaNumber(const char* pragma);

    sqlite3* db_ = nullptr;
    // Kept prepared for the life of the connection: reads and writes are
    // frequent and tiny.
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

} // namespace engine::store

// Another program's SQLite connection to a settings file: it takes and
// releases the file's locks and reads and writes rows behind the store's back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace enginetest {

class OtherConnection {
public:
    explicit OtherConnection(const std::string& path)
    {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    bool exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The stored value, or `absent`.
    int value(const std::string& key, int absent)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        const int result = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : absent;
        sqlite3_finalize(statement);
        return result;
    }
    // A store file holding `rows` ("key", value), as a game of an earlier run left it.
    static void seed(const std::string& path, std::initializer_list<std::pair<const char*, int>> rows)
    {
        OtherConnection file(path);
        EXPECT_TRUE(file.exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER)"));
        for (const auto& [key, value] : rows)
            EXPECT_TRUE(file.exec("INSERT OR REPLACE INTO kv VALUES('" + std::string(key) + "', " +
                                  std::to_string(value) + ")"));
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace enginetest

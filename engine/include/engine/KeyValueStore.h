// The persistent key-value store: integers and booleans by string key, in a
// real file (SQLite). Every set is committed to disk before it returns, so a
// crash at any moment leaves the last completed set readable. When the file
// refuses a write or cannot be opened (locked, read-only, full) the value
// still holds for the run and is written at the next set, flush or close the
// file takes; close logs what it could not save.
//
// A read the file refuses never becomes a stored value: the last value read
// stands in, else the caller's default, and what the run then sets for that
// key is not written over the stored value unless the file turns out to hold
// what the caller was given.
//
// A store file that cannot be opened as a store, or that does not hold what
// is written to it, is moved aside (its name with ".corrupt" appended, so
// nothing is lost) and a fresh one is started; the log says so. If even that
// fails the store keeps values in memory for the rest of the run.
#pragma once

#include <memory>
#include <string>

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& instance();

    // Opens (creating it and its directory when needed) the store file.
    // Until opened, the store lives in memory.
    bool open(const std::string& path);
    void close();
    const std::string& getPath() const { return path_; }
    bool isPersistent() const;

    int getInt(const std::string& key, int defaultValue) const;
    void setInt(const std::string& key, int value);
    bool getBool(const std::string& key, bool defaultValue) const;
    void setBool(const std::string& key, bool value);
    bool has(const std::string& key) const;
    // Retries the writes the file refused; every other set is durable already.
    void flush();
    // Values of this run that the file does not hold yet.
    bool hasPendingWrites() const;
    // The file open was deleted from its path (its folder with it) while
    // the program ran: a new file is started at the path, its folder made
    // again, with every value this run knows, set or read. True when the
    // new file took them.
    bool startAgainAtPath();

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

} // namespace engine

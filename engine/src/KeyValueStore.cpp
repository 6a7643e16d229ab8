// The key-value store over its file (StoreFile). What a run sets is kept in
// memory and read from there, so a file that refuses writes (locked by
// another program past the wait, read-only, a full disk) loses nothing for
// the run: its keys stay pending and are written, all in one transaction, at
// the next set, flush or close that the file takes. A file that cannot be
// opened at all (locked, no permission) is the same case: the values wait in
// memory and the file is opened again, without waiting, at each later set
// or read, and with the full wait at close. The first failure of a run of
// failures is logged once; so is the recovery, and, at close, whatever could
// not be saved.
//
// A read that fails must not turn into a stored value: the game would take
// the default for the real value and store what it builds on it (floor 1
// over floor 40). So the last value read of a key stands in for it when one
// is known; when none is, the caller gets its default and the key is marked
// unread, with the answer the game was given. What the run then sets for an
// unread key is kept in memory but not written until the key reads again;
// if the stored value turns out to be the one the game was given, the set is
// written, else it is never written over the stored one (close says so).
//
// A file that is not a store, or drops what is written to it, is never
// deleted: it is renamed to "<path>.corrupt" (".corrupt.2", ".corrupt.3", ...
// when an older one is in the way) and a fresh store is started in its
// place; values the run read from the old file go into the new one with
// what it set. A journal beside such a file is already gone by then: SQLite
// plays back or drops it on first read.
#include "engine/KeyValueStore.h"

#include "StoreFile.h"
#include "engine/Log.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace engine {

namespace {

using store::Opened;
using store::Written;

// How long a write, a read or the opening waits for another connection's
// lock before the store gives up for now: long enough for a backup tool or a
// second program's commit, short enough not to stall the game noticeably.
// Once a wait has failed, retries do not wait until the file answers again.
constexpr int busyTimeoutMs = 1000;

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
    if (error) log("KeyValueStore: cannot move %s aside (%s)", path.c_str(), error.message().c_str());
    return !error;
}

template <typename Keys>
std::string listOf(const Keys& keys)
{
    constexpr std::size_t shown = 6;
    std::string names;
    std::size_t n = 0;
    for (const std::string& key : keys) {
        if (n++ == shown) return names + ", ...";
        names += (names.empty() ? "\"" : ", \"") + key + "\"";
    }
    return names;
}

} // namespace

struct KeyValueStore::Impl {
    store::StoreFile file;
    // The file named; empty keeps every value in memory by design.
    std::string path;
    // A damaged file that could not be moved aside: not tried again.
    bool givenUp = false;
    // Every value set in this run.
    std::map<std::string, int, std::less<>> memory;
    // The last answer the file gave for each key read (empty: absent).
    std::map<std::string, std::optional<int>, std::less<>> lastRead;
    // Keys of `memory` to write.
    std::set<std::string, std::less<>> pending;
    // Keys whose stored value could not be read, with the answer the game
    // was given instead (its default; empty for "absent").
    std::map<std::string, std::optional<int>, std::less<>> unread;
    // Keys set on an answer the file turned out to contradict: never written.
    std::set<std::string, std::less<>> keptApart;
    bool openFailing = false;
    bool readsFailing = false;
    bool writesFailing = false;

    void reset()
    {
        file.close();
        path.clear();
        givenUp = openFailing = readsFailing = writesFailing = false;
        memory.clear();
        lastRead.clear();
        pending.clear();
        unread.clear();
        keptApart.clear();
    }

    // Opens the file when it is not open yet; a damaged one is moved aside.
    bool ensureOpen(int waitMs)
    {
        if (file.isOpen()) return true;
        if (path.empty() || givenUp) return false;
        std::string reason;
        Opened result = file.open(path, waitMs, reason);
        if (result == Opened::NotAStore) {
            const std::string target = corruptName(path);
            log("KeyValueStore: %s is not a valid store (%s); moving it to %s and starting afresh", path.c_str(),
                reason.c_str(), target.c_str());
            givenUp = !moveAside(path, target);
            result = givenUp ? Opened::Failed : file.open(path, waitMs, reason);
            givenUp = givenUp || result == Opened::NotAStore;
        }
        if (result == Opened::Ok) {
            if (openFailing) log("KeyValueStore: %s opens at last", path.c_str());
            openFailing = false;
            return true;
        }
        if (!openFailing)
            log("KeyValueStore: cannot open %s (%s); values are kept in memory for this run and saved as soon as "
                "it opens",
                path.c_str(), reason.c_str());
        openFailing = true;
        return false;
    }

    int openWait(int waitMs) const { return openFailing ? 0 : waitMs; }

    // What the file answered for `key`: a set on an unread key is written
    // only when the file holds what the game was given.
    void learn(const std::string& key, std::optional<int> stored)
    {
        lastRead[key] = stored;
        const auto marked = unread.find(key);
        if (marked == unread.end()) return;
        const std::optional<int> told = marked->second;
        unread.erase(marked);
        if (!memory.contains(key)) return;
        const bool agrees = told ? stored.value_or(*told) == *told : !stored;
        if (agrees) {
            pending.insert(key);
            return;
        }
        keptApart.insert(key);
        log("KeyValueStore: \"%s\" in %s is not what the game was given when it could not be read; this run's "
            "value is kept in memory and never written over it",
            key.c_str(), path.c_str());
    }

    std::optional<int> get(const std::string& key, std::optional<int> told)
    {
        if (const auto found = memory.find(key); found != memory.end()) return found->second;
        if (path.empty()) return std::nullopt;
        std::string reason = "it is not open";
        if (ensureOpen(openWait(busyTimeoutMs))) {
            const store::Read read = file.read(key, readsFailing ? 0 : busyTimeoutMs, reason);
            if (read.ok) {
                readsFailing = false;
                learn(key, read.value);
                return read.value;
            }
        }
        const auto known = lastRead.find(key);
        const bool firstOfKey = known == lastRead.end() && !unread.contains(key);
        if (!readsFailing || firstOfKey)
            log("KeyValueStore: cannot read \"%s\" from %s (%s); %s", key.c_str(), path.c_str(), reason.c_str(),
                known != lastRead.end() ? "the value read before stands in"
                                        : "the default stands in, and nothing is written over the stored value");
        readsFailing = true;
        if (known != lastRead.end()) return known->second;
        unread.try_emplace(key, told);
        return std::nullopt;
    }

    void set(const std::string& key, int value)
    {
        memory[key] = value;
        if (path.empty()) return;
        if (!unread.contains(key) && !keptApart.contains(key)) pending.insert(key);
        writePending(writesFailing ? 0 : busyTimeoutMs);
    }

    // Reads again the unread keys the run has set.
    void readUnreadSets(int waitMs)
    {
        std::vector<std::string> keys;
        for (const auto& [key, told] : unread)
            if (memory.contains(key)) keys.push_back(key);
        std::string reason;
        for (const std::string& key : keys)
            if (const store::Read read = file.read(key, waitMs, reason); read.ok) learn(key, read.value);
    }

    // The file took writes and does not hold them: it goes aside as a
    // damaged one, and a fresh file gets what the run knows.
    void replaceDroppingFile(const std::string& reason, int waitMs)
    {
        file.close();
        const std::string target = corruptName(path);
        log("KeyValueStore: %s is not a valid store (%s); moving it to %s and starting afresh", path.c_str(),
            reason.c_str(), target.c_str());
        if (!moveAside(path, target)) {
            givenUp = true;
            return;
        }
        for (const auto& [key, stored] : lastRead)
            if (stored && memory.try_emplace(key, *stored).second) pending.insert(key);
        ensureOpen(waitMs);
    }

    // Writes every pending key in one transaction; on failure keeps them
    // pending. Waits up to `waitMs` for another's lock.
    void writePending(int waitMs)
    {
        if (!ensureOpen(openWait(waitMs))) return;
        readUnreadSets(readsFailing ? 0 : waitMs);
        if (pending.empty()) return;
        std::string reason;
        Written result = write(waitMs, reason);
        if (result == Written::Dropped) {
            replaceDroppingFile(reason, waitMs);
            result = file.isOpen() ? write(waitMs, reason) : Written::Refused;
        }
        if (result == Written::Ok) {
            if (writesFailing)
                log("KeyValueStore: %s takes writes again; %zu pending values saved", path.c_str(), pending.size());
            writesFailing = false;
            pending.clear();
            return;
        }
        if (!writesFailing)
            log("KeyValueStore: cannot save progress to %s (%s); it is kept for this run and saved as soon as the "
                "file takes writes again",
                path.c_str(), reason.c_str());
        writesFailing = true;
    }

    Written write(int waitMs, std::string& reason)
    {
        std::vector<std::pair<std::string, int>> entries;
        for (const std::string& key : pending) entries.emplace_back(key, memory.at(key));
        return file.write(entries, waitMs, reason);
    }

    void close()
    {
        // The last chance to save what the file refused, with a full wait.
        writePending(busyTimeoutMs);
        if (!pending.empty())
            log("KeyValueStore: %zu values of this run could not be saved to %s and are lost (%s)", pending.size(),
                path.c_str(), listOf(pending).c_str());
        std::set<std::string, std::less<>> withheld = keptApart;
        for (const auto& [key, told] : unread)
            if (memory.contains(key)) withheld.insert(key);
        if (!withheld.empty())
            log("KeyValueStore: %zu values of this run were not written over values in %s that could not be read "
                "(%s)",
                withheld.size(), path.c_str(), listOf(withheld).c_str());
        reset();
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
    impl_->path = path;
    return impl_->ensureOpen(busyTimeoutMs);
}

void KeyValueStore::close()
{
    impl_->close();
    path_.clear();
}

bool KeyValueStore::isPersistent() const { return impl_->file.isOpen(); }

void KeyValueStore::flush() { impl_->writePending(impl_->writesFailing ? 0 : busyTimeoutMs); }

bool KeyValueStore::hasPendingWrites() const { return !impl_->pending.empty(); }

int KeyValueStore::getInt(const std::string& key, int defaultValue) const
{
    return impl_->get(key, defaultValue).value_or(defaultValue);
}

void KeyValueStore::setInt(const std::string& key, int value) { impl_->set(key, value); }

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const
{
    const std::optional<int> stored = impl_->get(key, defaultValue ? 1 : 0);
    return stored ? *stored != 0 : defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

bool KeyValueStore::has(const std::string& key) const { return impl_->get(key, std::nullopt).has_value(); }

// ---------------------------------------------------------------------------
// A file deleted under the running program: the connection still writes to
// the deleted file (or is refused), and nothing reaches the path. Asked by
// the host, which notices the deletion, the store starts over at the path.
// The new file holds nothing, so every value the run knows is written to it;
// none of the old file's values is left to protect.
// ---------------------------------------------------------------------------
bool KeyValueStore::startAgainAtPath()
{
    Impl& s = *impl_;
    if (s.path.empty()) return false;
    s.file.close();
    std::error_code error;
    const fs::path parent = fs::path(s.path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);
    for (const auto& [key, stored] : s.lastRead)
        if (stored) s.memory.try_emplace(key, *stored);
    s.unread.clear();
    s.keptApart.clear();
    for (const auto& [key, value] : s.memory) s.pending.insert(key);
    s.givenUp = s.openFailing = s.readsFailing = s.writesFailing = false;
    log("KeyValueStore: %s was deleted while the game ran; starting it again with the %zu values of this run",
        s.path.c_str(), s.pending.size());
    s.writePending(busyTimeoutMs);
    return s.file.isOpen() && s.pending.empty();
}

} // namespace engine

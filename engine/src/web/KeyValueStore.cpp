// The key-value store in a browser: the page's local storage, which the
// browser writes synchronously into its own store for the page's origin and
// keeps across visits, closed tabs and restarts. Each value is one item,
// named "<path>:<key>", holding the integer as decimal text; `path` only
// keeps stores opened under different names apart.
//
// As with the file store, every value set in this run is kept in memory and
// read from there, so a storage that refuses writes (its quota full, or
// storage switched off for the site) loses nothing for the run: the keys
// stay pending and are written at the next set, flush or close that the
// storage takes. Where the browser offers no local storage at all (a
// private window that forbids it, or Node running the tests) the store
// keeps values in memory and says so once.
//
// An item that is not an integer's text (edited by hand) reads as absent,
// logged once per key; a number beyond int's range is clamped.
#include "engine/KeyValueStore.h"

#include "engine/Log.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

// 1: a value was read into *value; 0: no such item; -1: an item that is
// not an integer; -2: the storage could not be read.
EM_JS(int, storageRead, (const char* name, int* value), {
    try {
        const text = localStorage.getItem(UTF8ToString(name));
        if (text === null) return 0;
        if (!/^ *[-+]?[0-9]+ *$/.test(text)) return -1;
        const number = Math.min(2147483647, Math.max(-2147483648, Number(text)));
        HEAP32[value >> 2] = number;
        return 1;
    } catch (error) {
        return -2;
    }
});

// Empty when the item was written, else why not.
EM_JS(char*, storageWrite, (const char* name, int value), {
    try {
        localStorage.setItem(UTF8ToString(name), String(value));
        return 0;
    } catch (error) {
        return allocateUTF8(String(error && error.name || error));
    }
});

// Empty when local storage can be written here, else why not.
EM_JS(char*, storageProbe, (), {
    try {
        const probe = "upstairs-store-probe";
        localStorage.setItem(probe, "1");
        localStorage.removeItem(probe);
        return 0;
    } catch (error) {
        return allocateUTF8(String(error && error.name || error));
    }
});

// The text a JS helper handed over (malloc'ed), freed; empty for null.
std::string taken(char* text)
{
    if (!text) return {};
    std::string copy(text);
    free(text);
    return copy.empty() ? std::string("an unknown error") : copy;
}

} // namespace

namespace engine {

struct KeyValueStore::Impl {
    bool persistent = false;
    std::map<std::string, int, std::less<>> memory;
    std::set<std::string, std::less<>> pending;
    // Keys whose unreadable item was logged already.
    mutable std::set<std::string, std::less<>> reportedBad;
    bool failing = false;

    std::string itemName(const std::string& path, const std::string& key) const { return path + ":" + key; }

    std::optional<int> get(const std::string& key, const std::string& path) const
    {
        if (const auto found = memory.find(key); found != memory.end()) return found->second;
        if (!persistent) return std::nullopt;
        int value = 0;
        const int read = storageRead(itemName(path, key).c_str(), &value);
        if (read == 1) return value;
        if (read < 0 && reportedBad.insert(key).second)
            log("KeyValueStore: the stored \"%s\" is %s; its default is used", key.c_str(),
                read == -1 ? "not a number" : "unreadable");
        return std::nullopt;
    }

    void set(const std::string& key, int value, const std::string& path)
    {
        memory[key] = value;
        if (!persistent) return;
        pending.insert(key);
        writePending(path);
    }

    void writePending(const std::string& path)
    {
        if (!persistent) return;
        while (!pending.empty()) {
            const std::string& key = *pending.begin();
            const std::string refused = taken(storageWrite(itemName(path, key).c_str(), memory.at(key)));
            if (!refused.empty()) {
                if (!failing)
                    log("KeyValueStore: the browser refuses to save progress (%s); it is kept for this run and "
                        "saved as soon as the storage takes writes again",
                        refused.c_str());
                failing = true;
                return;
            }
            pending.erase(pending.begin());
        }
        if (failing) log("KeyValueStore: the browser takes writes again; pending values saved");
        failing = false;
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
        log("KeyValueStore: no store named; values are kept in memory for this run");
        return false;
    }
    const std::string refused = taken(storageProbe());
    if (!refused.empty()) {
        log("KeyValueStore: this browser keeps no local storage here (%s); values are kept in memory for this run",
            refused.c_str());
        return false;
    }
    impl_->persistent = true;
    return true;
}

void KeyValueStore::close()
{
    impl_->writePending(path_);
    if (!impl_->pending.empty())
        log("KeyValueStore: %zu values of this run could not be saved and are lost", impl_->pending.size());
    impl_->pending.clear();
    impl_->failing = false;
    impl_->persistent = false;
    impl_->memory.clear();
    impl_->reportedBad.clear();
    path_.clear();
}

bool KeyValueStore::isPersistent() const { return impl_->persistent; }

void KeyValueStore::flush() { impl_->writePending(path_); }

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

// One program per settings folder: an exclusive lock (flock) on the settings
// folder itself, held for the life of the program, so that two programs
// never write one settings store at the same time. The folder is locked, not
// a file in it: a file can be deleted and made again under a running
// program, and the next program would lock the new one; the folder cannot
// be replaced without taking the settings file with it. The kernel drops
// the lock when the program ends in any way, a crash included, so nothing
// stale ever keeps the game from starting.
//
// The lock file `upstairs.lock` in the folder only names the holder's
// process for the next program's message; deleting it frees nothing.
#pragma once

#include <optional>
#include <string>

namespace desktop {

inline constexpr const char* kLockFileName = "upstairs.lock";

class InstanceLock {
public:
    // The lock on `dataDir`, or nothing with the reason in `error` when
    // another program holds it. A folder that cannot be opened (it could not
    // be made) gives a lock that holds nothing: no settings file can be
    // written there by this program either (see holdsFolder).
    static std::optional<InstanceLock> take(const std::string& dataDir, std::string& error);
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    ~InstanceLock();

    // The folder is open and locked; a settings file may be kept in it.
    bool holdsFolder() const { return fd_ >= 0; }
    // Why the settings cannot be saved in the folder (it is missing or
    // read-only, for this user), or nothing when they can.
    const std::optional<std::string>& unsaved() const { return unsaved_; }

private:
    InstanceLock(int fd, std::optional<std::string> unsaved) : fd_(fd), unsaved_(std::move(unsaved)) {}
    int fd_;
    std::optional<std::string> unsaved_;
};

} // namespace desktop

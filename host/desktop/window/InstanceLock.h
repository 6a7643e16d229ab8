// One program per settings folder: an exclusive lock (flock) on a lock file
// in the data directory, held for the life of the program, so that two
// programs never write one settings store at the same time. The kernel
// drops the lock when the program ends in any way, a crash included, so a
// stale lock file never keeps the game from starting.
#pragma once

#include <optional>
#include <string>

namespace desktop {

inline constexpr const char* kLockFileName = "upstairs.lock";

class InstanceLock {
public:
    // The lock on `dataDir`, or nothing with the reason in `error` (another
    // program holds it, or the file cannot be opened).
    static std::optional<InstanceLock> take(const std::string& dataDir, std::string& error);
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace desktop

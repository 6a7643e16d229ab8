// The lock file holds the process id of its holder, for the message the
// next program gives.
#include "InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace desktop {

std::optional<InstanceLock> InstanceLock::take(const std::string& dataDir, std::string& error)
{
    const std::string path = dataDir + "/" + kLockFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (why == EWOULDBLOCK) {
            // Only the digits: the file is anybody's to write.
            std::string pid;
            for (ssize_t i = 0; i < n; ++i)
                if (holder[i] >= '0' && holder[i] <= '9') pid += holder[i];
            error = "another Upstairs is already running on the settings folder " + dataDir +
                    (pid.empty() ? "" : " (process " + pid + ")");
        } else {
            error = "cannot lock " + path + ": " + std::strerror(why);
        }
        return std::nullopt;
    }
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The id is only for the message; the lock holds without it.
    }
    return InstanceLock(fd);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_)
{
    other.fd_ = -1;
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

} // namespace desktop

// The lock file is opened only when it is a regular file (never through a
// link, never a FIFO that would block), and only to read or write a process
// id: the lock holds without it.
#include "InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace desktop {
namespace {

// The lock file of the folder open as `flags`, when it is a regular file.
int openNote(int folder, int flags)
{
    const int fd = ::openat(folder, kLockFileName, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The holder's process id as its lock file names it: only the digits, the
// file is anybody's to write.
std::string holderOf(int folder)
{
    const int fd = openNote(folder, O_RDONLY);
    if (fd < 0) return {};
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    std::string pid;
    for (ssize_t i = 0; i < n; ++i)
        if (holder[i] >= '0' && holder[i] <= '9') pid += holder[i];
    return pid;
}

void nameHolder(int folder)
{
    const int fd = openNote(folder, O_WRONLY | O_CREAT);
    if (fd < 0) return;
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The id is only for the message; the lock holds without it.
    }
    ::close(fd);
}

} // namespace

std::optional<InstanceLock> InstanceLock::take(const std::string& dataDir, std::string& error)
{
    const int folder = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return InstanceLock(-1, "cannot be opened: " + std::string(std::strerror(errno)));
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        const std::string pid = why == EWOULDBLOCK ? holderOf(folder) : "";
        ::close(folder);
        if (why == EWOULDBLOCK)
            error = "another Upstairs is already running on the settings folder " + dataDir +
                    (pid.empty() ? "" : " (process " + pid + ")");
        else
            error = "cannot lock the settings folder " + dataDir + ": " + std::strerror(why);
        return std::nullopt;
    }
    std::optional<std::string> unsaved;
    if (::faccessat(folder, ".", W_OK, AT_EACCESS) != 0)
        unsaved = "cannot be written: " + std::string(std::strerror(errno));
    else
        nameHolder(folder);
    return InstanceLock(folder, std::move(unsaved));
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_), unsaved_(std::move(other.unsaved_))
{
    other.fd_ = -1;
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

} // namespace desktop

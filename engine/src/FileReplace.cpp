// The atomic replace of FileReplace.h with POSIX calls: mkstemp in the
// target's own folder (a rename is atomic only within one file system),
// fsync of the data, rename, then fsync of the folder so the rename itself
// survives a power loss.
//
// The temporary file is ".<name>.XXXXXX" and is locked (flock) from its
// making to its rename. A program killed in between leaves it behind,
// unlocked: the next replace of the same file removes every such one whose
// lock it can take, so no clock decides what is stale and a replace under
// way in another program is never touched.
#include "engine/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string reason(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Temporaries of earlier replaces of `name` that were never renamed.
void clearStaleTemporaries(const fs::path& folder, const std::string& hiddenPrefix)
{
    constexpr std::size_t randomPart = 6;
    std::error_code code;
    for (fs::directory_iterator entry(folder, code), end; !code && entry != end; entry.increment(code)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != hiddenPrefix.size() + randomPart || name.compare(0, hiddenPrefix.size(), hiddenPrefix) != 0)
            continue;
        const int fd = ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(entry->path().c_str());
        ::close(fd);
    }
}

} // namespace

bool replaceFile(const std::string& path, std::string_view bytes, std::string& error)
{
    error.clear();
    std::error_code code;
    fs::path target = fs::path(path);
    if (fs::is_symlink(fs::symlink_status(target, code))) {
        target = fs::canonical(target, code);
        if (code) {
            error = "cannot follow the link " + path + ": " + code.message();
            return false;
        }
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, code)) {
        error = "no folder " + folder.string();
        return false;
    }

    // Only a file is replaced: a FIFO, device or folder of that name stays.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        error = target.string() + " is not a regular file";
        return false;
    }

    // Built piece by piece: GCC 12 misreads "." + name + "." (-Wrestrict).
    std::string hiddenPrefix(1, '.');
    hiddenPrefix += target.filename().string();
    hiddenPrefix += '.';
    clearStaleTemporaries(folder, hiddenPrefix);
    std::string temporary = (folder / (hiddenPrefix + "XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = reason("cannot create a file in", folder.string());
        return false;
    }
    // Marks it as in use until the rename; see clearStaleTemporaries.
    ::flock(fd, LOCK_EX);
    // A replaced file keeps the permissions it had; a new one gets the usual ones.
    ::fchmod(fd, replacing ? (old.st_mode & 07777) : 0644);

    // Closed only after the rename, which keeps it locked until then; the
    // data is on the disk by the fsync already.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        error = reason("cannot write", temporary);
    else if (::rename(temporary.c_str(), target.c_str()) != 0)
        error = reason("cannot rename over", target.string());
    ::close(fd);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine

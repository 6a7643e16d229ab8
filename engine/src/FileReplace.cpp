// The atomic replace of FileReplace.h with POSIX calls: mkstemp in the
// target's own folder (a rename is atomic only within one file system),
// fsync of the data, rename, then fsync of the folder so the rename itself
// survives a power loss.
#include "engine/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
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

    std::string hidden(1, '.');
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string temporary = (folder / hidden).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = reason("cannot create a file in", folder.string());
        return false;
    }
    // A replaced file keeps the permissions it had; a new one gets the usual ones.
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) error = reason("cannot write", temporary);
    if (::close(fd) != 0 && written) error = reason("cannot close", temporary);
    if (!error.empty() || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (error.empty()) error = reason("cannot rename over", target.string());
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

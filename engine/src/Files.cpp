// Resource lookup over the search paths, and whole-file reads. Nothing here
// throws: every filesystem call takes an error code, and a failure reads as
// "absent" or as an empty result.
//
// Resolution order for a name: the name itself in each search path in order
// (an absolute name only as it is); then, when none holds it, each search path
// in order with the name's other extensions of the same kind. Sounds try
// .ogg, .wav, .mp3 (in that order); images (.png, .jpg, .jpeg) try .png.
// Only the name's own kind is tried, so a missing level file never resolves
// to a sound or a picture. Every name found is remembered until the search
// paths change; a missing name stays unknown, so a file that appears later is
// still found. A remembered file that is deleted reads as missing, as the
// name itself would.
#include "engine/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// A kind of resource: the extensions it is asked for under, and the ones
// that may stand in for them, in trying order.
struct Kind {
    std::vector<std::string> askedAs;
    std::vector<std::string> standIns;
};

const std::array<Kind, 2>& kinds()
{
    static const std::array<Kind, 2> table{{
        {{".ogg", ".wav", ".mp3"}, {".ogg", ".wav", ".mp3"}},
        {{".png", ".jpg", ".jpeg"}, {".png"}},
    }};
    return table;
}

// Empty when the name is of no kind that has stand-ins.
std::vector<std::string> standInExtensions(const fs::path& name)
{
    const std::string own = name.extension().string();
    for (const Kind& kind : kinds()) {
        if (std::find(kind.askedAs.begin(), kind.askedAs.end(), own) == kind.askedAs.end())
            continue;
        std::vector<std::string> result;
        for (const std::string& extension : kind.standIns)
            if (extension != own)
                result.push_back(extension);
        return result;
    }
    return {};
}

// What std::filesystem::exists answers (a path that stat() can follow),
// without building a path object and its parts for every look-up: a missing
// sound is looked up again on every play.
bool pathExists(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

} // namespace

Files& Files::instance()
{
    static Files files;
    return files;
}

// A new search path may hold the name itself, which beats a stand-in found before.
void Files::addSearchPath(const std::string& directory)
{
    searchPaths_.push_back(directory);
    forgetAnswers();
}

// Every harness sets the paths for each game it starts: the same paths keep
// what was found under them.
void Files::setSearchPaths(std::vector<std::string> directories)
{
    if (directories == searchPaths_) return;
    searchPaths_ = std::move(directories);
    forgetAnswers();
}

void Files::forgetAnswers()
{
    found_.clear();
    ++version_;
}

bool Files::probe(const std::string& path) const
{
    ++probes_;
    return pathExists(path);
}

std::string Files::fullPathForName(const std::string& name) const
{
    if (name.empty())
        return name;
    if (const auto known = found_.find(name); known != found_.end())
        return known->second;
    const fs::path asked(name);
    std::vector<fs::path> bases;
    if (asked.is_absolute())
        bases.push_back(asked);
    else
        for (const std::string& directory : searchPaths_)
            bases.push_back(fs::path(directory) / asked);

    for (const fs::path& base : bases)
        if (probe(base.string()))
            return found_[name] = base.string();
    const std::vector<std::string> extensions = standInExtensions(asked);
    for (fs::path base : bases)
        for (const std::string& extension : extensions)
            if (probe(base.replace_extension(extension).string()))
                return found_[name] = base.string();
    return name;
}

bool Files::exists(const std::string& path) const { return !path.empty() && pathExists(path); }

bool Files::isDirectory(const std::string& path) const
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool Files::isRegularFile(const std::string& path) const
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

void FileCloser::operator()(std::FILE* file) const
{
    if (file) std::fclose(file);
}

// The file is looked at before it is opened, so that a device is never
// opened at all, and again once open, so that a file swapped for a FIFO in
// between is still refused. The open itself does not wait (O_NONBLOCK): a
// FIFO would make it wait for a writer.
OpenFile Files::openRegularFile(const std::string& path, std::string* why) const
{
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return OpenFile();
    };
    if (path.empty()) return refuse("no file named");
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(std::strerror(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    // Reads of a regular file never wait anyway; the flag goes so that
    // whoever reads the stream meets an ordinary descriptor.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        return refuse(std::strerror(error));
    }
    return OpenFile(file);
}

std::optional<std::string> Files::readAll(const std::string& path) const
{
    return readAll(path, std::string().max_size() - 1);
}

std::optional<std::string> Files::readAll(const std::string& path, std::size_t limit) const
{
    const OpenFile file = openRegularFile(path);
    if (!file)
        return std::nullopt;
    std::string data;
    char chunk[16384];
    std::size_t count = 0;
    while (data.size() <= limit && (count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        data.append(chunk, std::min(count, limit + 1 - data.size()));
    if (std::ferror(file.get()))
        return std::nullopt;
    return data;
}

std::vector<std::string> Files::listDirectory(const std::string& path) const
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(path, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    if (error)
        return {};
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine

// Resource lookup over the search paths, and whole-file reads. Nothing here
// throws: every filesystem call takes an error code, and a failure reads as
// "absent" or as an empty result.
//
// Resolution order for a name: the name itself in each search path in order
// (an absolute name only as it is); then, when none holds it, each search path
// in order with the name's other extensions of the same kind. Sounds try
// .ogg, .wav, .mp3 (in that order); images (.png, .jpg, .jpeg) try .png.
// Only the name's own kind is tried, so a missing level file never resolves
// to a sound or a picture. Only stand-ins are remembered: a name found as it
// is takes one probe in the usual case, and a missing name stays unknown so
// a file that appears later is still found.
#include "engine/Files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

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

bool pathExists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

} // namespace

Files& Files::instance()
{
    static Files files;
    return files;
}

// A new search path may hold the name itself, or a stand-in that comes first.
void Files::addSearchPath(const std::string& directory)
{
    searchPaths_.push_back(directory);
    standIns_.clear();
}

void Files::setSearchPaths(std::vector<std::string> directories)
{
    searchPaths_ = std::move(directories);
    standIns_.clear();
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
    if (const auto known = standIns_.find(name); known != standIns_.end())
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
            return base.string();
    const std::vector<std::string> extensions = standInExtensions(asked);
    for (fs::path base : bases)
        for (const std::string& extension : extensions)
            if (probe(base.replace_extension(extension).string()))
                return standIns_[name] = base.string();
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

std::optional<std::string> Files::readAll(const std::string& path) const
{
    return readAll(path, std::string().max_size() - 1);
}

std::optional<std::string> Files::readAll(const std::string& path, std::size_t limit) const
{
    if (!isRegularFile(path))
        return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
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

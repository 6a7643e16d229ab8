// Finding and reading the program's resources.
//
// Names are looked up in the search paths in order (the build's generated
// resources first, then the authored ones). A name that is absent may stand
// under another extension: a sound asked for as "x.mp3" is found as "x.ogg"
// or "x.wav" when only that exists. Absolute paths are used as they are.
//
// A name once found is remembered with where it was found, so a sound played
// on every step, or a picture every game of a process builds its scene from,
// costs no look-up after its first; a name not found is asked afresh each
// time, so a file that appears later is found. Changing the search paths
// forgets every answer (setting the same ones again changes nothing), and
// their version tells the caches built on these answers to forget theirs.
// Not thread-safe: the game calls it from its one thread.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct FileCloser {
    void operator()(std::FILE* file) const;
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

class Files {
public:
    static Files& instance();

    void addSearchPath(const std::string& directory);
    void setSearchPaths(std::vector<std::string> directories);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Counts the changes of the search paths: what the frame and texture
    // caches found under one version may not hold under the next.
    std::size_t searchPathsVersion() const { return version_; }

    // The full path of the first match, or the name itself when nothing
    // matches (so that reading it fails with a clear "does not exist").
    std::string fullPathForName(const std::string& name) const;
    bool exists(const std::string& path) const;
    bool isDirectory(const std::string& path) const;
    // A regular file, or a link to one (not a directory, FIFO or device).
    bool isRegularFile(const std::string& path) const;
    // The one way the engine opens a file to read it, whatever reads it
    // then (levels, atlases, images, sounds, music, fonts): only a regular
    // file, or a link to one, is opened. A FIFO, device, socket or directory
    // is refused without being waited on: a FIFO would block the open, and
    // the program with it, for ever. Null when refused or when the file
    // cannot be opened; `why` then says which, when given.
    OpenFile openRegularFile(const std::string& path, std::string* why = nullptr) const;
    // The whole file, through openRegularFile; nothing when it cannot be
    // opened or read.
    std::optional<std::string> readAll(const std::string& path) const;
    // As readAll, but never more than limit + 1 bytes: a result longer than
    // `limit` says the file is too long, without reading it all.
    std::optional<std::string> readAll(const std::string& path, std::size_t limit) const;
    // Names (not paths) of the directory's entries, sorted; empty when the
    // directory cannot be read.
    std::vector<std::string> listDirectory(const std::string& path) const;

    // How many times name lookups have asked the filesystem whether a
    // candidate exists, for measuring what a lookup costs.
    std::size_t lookupProbes() const { return probes_; }

private:
    bool probe(const std::string& path) const;
    void forgetAnswers();

    std::vector<std::string> searchPaths_;
    std::size_t version_ = 0;
    // Name as asked -> the path it was found at, for the current search paths.
    mutable std::unordered_map<std::string, std::string> found_;
    mutable std::size_t probes_ = 0;
};

} // namespace engine

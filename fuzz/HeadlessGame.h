// One headless game (app/HeadlessGame.h) for a whole fuzzing run: the stage
// with a portrait view, the recording audio output, settings in memory, the
// log muted, and a scratch folder on the search path for the files an input
// becomes. It lasts until the process ends. Launching it plays the 1.5 s of
// the launch scene, so the game scene stands when the first input arrives.
// Anything that keeps it from standing aborts the run: a fuzzer without its
// game would report nothing but noise.
#pragma once

#include "app/HeadlessGame.h"
#include "app/GameFace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace fuzzgame {

// A folder of its own under $TMPDIR, else in memory (/dev/shm) where the
// system has it, else under /tmp; made once per run. Every input is written
// there, and a disk's file system spends more on that than the input's play.
inline const std::string& scratchFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string under = base && *base ? base : "/tmp";
        if (!(base && *base) && access("/dev/shm", W_OK | X_OK) == 0) under = "/dev/shm";
        std::string pattern = under + "/upstairs-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "fuzz: cannot make a scratch folder from %s\n", pattern.c_str());
            std::abort();
        }
        // Gone with the run: in memory it would keep its share of RAM until
        // the machine restarts.
        static const std::string* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*made, ignored);
        });
        return pattern;
    }();
    return folder;
}

// Each input makes a new file: ext4 flushes a file rewritten in place (cut
// to nothing, then written) to the disk when it is closed, which made the
// fuzzers wait on the disk for most of their time. Plain system calls: a
// file stream's buffer and locale cost more than the write.
inline void writeFile(const std::string& name, const void* data, std::size_t size)
{
    const std::string path = scratchFolder() + "/" + name;
    std::remove(path.c_str());
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool written = file >= 0;
    const char* next = static_cast<const char*>(data);
    std::size_t left = size;
    while (written && left > 0) {
        const ssize_t count = write(file, next, left);
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        if (written) {
            next += count;
            left -= static_cast<std::size_t>(count);
        }
    }
    if (file >= 0 && close(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "fuzz: cannot write %s in %s\n", name.c_str(), scratchFolder().c_str());
        std::abort();
    }
}

// The run's game, made on first use; the engine stands ready from then on.
inline HeadlessGame& runGame()
{
    static HeadlessGame* game = [] {
        HeadlessSetup setup;
        setup.searchPaths = {scratchFolder()};
        setup.muteLog = true;
        return new HeadlessGame(setup);
    }();
    return *game;
}

inline void quietEngine()
{
    runGame();
}

inline void tick(double seconds, double step)
{
    advanceStage(seconds, step);
}

inline LevelEditor& launchedGame()
{
    static LevelEditor* game = [] {
        LevelEditor* scene = runGame().launch();
        if (!scene) {
            std::fprintf(stderr, "fuzz: the game scene did not take over from the launch scene\n");
            std::abort();
        }
        return scene;
    }();
    return *game;
}

} // namespace fuzzgame

// One headless game for a whole fuzzing run: the stage with a portrait view,
// the recording audio output, settings in memory, the log muted, and a
// scratch folder on the search path for the files an input becomes.
// Launching it plays the 1.5 s of the launch scene, so the game scene stands
// when the first input arrives. Anything that keeps it from standing aborts
// the run: a fuzzer without its game would report nothing but noise.
#pragma once

#include "app/GameApplication.h"
#include "app/LevelEditor.h"

#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzzgame {

// A folder of its own under $TMPDIR (or /tmp), made once per run.
inline const std::string& scratchFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/upstairs-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "fuzz: cannot make a scratch folder from %s\n", pattern.c_str());
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

// Each input makes a new file: ext4 flushes a file rewritten in place (cut
// to nothing, then written) to the disk when it is closed, which made the
// fuzzers wait on the disk for most of their time.
inline void writeFile(const std::string& name, const void* data, std::size_t size)
{
    const std::string path = scratchFolder() + "/" + name;
    std::remove(path.c_str());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s in %s\n", name.c_str(), scratchFolder().c_str());
        std::abort();
    }
}

inline void quietEngine()
{
    engine::logcapture::setMuted(true);
    engine::Stage::instance().reset();
    engine::headless::install({640, 1136});
    engine::Files::instance().setSearchPaths({scratchFolder()});
    engine::seedRandom(1);
}

inline void tick(double seconds, double step)
{
    for (double t = 0; t < seconds - 1e-9; t += step) engine::Stage::instance().tick(step);
}

inline LevelEditor& launchedGame()
{
    static LevelEditor* game = [] {
        quietEngine();
        static GameApplication app;
        app.applicationDidFinishLaunching();
        tick(1.5, 1.0 / 60);
        LevelEditor* scene = LevelEditor::getInstance();
        if (!scene) {
            std::fprintf(stderr, "fuzz: the game scene did not take over from the launch scene\n");
            std::abort();
        }
        return scene;
    }();
    return *game;
}

} // namespace fuzzgame

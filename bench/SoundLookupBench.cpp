// Playing an effect the game asks for as "x.mp3" while the pack ships
// "x.ogg", over the program's two search paths (generated resources, then
// the authored ones): the first play finds the stand-in by a round of
// failed look-ups, every later one reuses it. The counter "probes" is the
// filesystem look-ups per play.
#include "engine/AudioEngine.h"
#include "engine/Files.h"
#include "engine/SilentAudio.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Two empty-but-for-one-file search paths in the temporary directory.
class Pack {
public:
    Pack() : root_(fs::temp_directory_path() / ("upstairs-sound-bench-" + std::to_string(getpid())))
    {
        fs::create_directories(root_ / "authored");
        fs::create_directories(root_ / "generated");
        std::ofstream(root_ / "generated" / "tap.ogg") << "x";
        saved_ = engine::Files::instance().getSearchPaths();
        paths_ = {(root_ / "generated").string(), (root_ / "authored").string()};
        engine::Files::instance().setSearchPaths(paths_);
    }
    ~Pack()
    {
        engine::Files::instance().setSearchPaths(saved_);
        std::error_code error;
        fs::remove_all(root_, error);
    }
    Pack(const Pack&) = delete;
    Pack& operator=(const Pack&) = delete;
    const std::vector<std::string>& paths() const { return paths_; }

private:
    fs::path root_;
    std::vector<std::string> saved_, paths_;
};

void reportProbes(benchmark::State& state, std::size_t before)
{
    state.counters["probes"] = benchmark::Counter(static_cast<double>(engine::Files::instance().lookupProbes() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_PlayStandInFirstTime(benchmark::State& state)
{
    Pack pack;
    engine::AudioEngine audio;
    audio.setOutput(std::make_unique<engine::SilentAudio>());
    const std::size_t before = engine::Files::instance().lookupProbes();
    for (auto _ : state) {
        // New search paths forget what was found, as at start-up.
        engine::Files::instance().setSearchPaths({});
        engine::Files::instance().setSearchPaths(pack.paths());
        benchmark::DoNotOptimize(audio.playEffect("tap.mp3"));
    }
    reportProbes(state, before);
}
BENCHMARK(BM_PlayStandInFirstTime);

void BM_PlayStandInAgain(benchmark::State& state)
{
    Pack pack;
    engine::AudioEngine audio;
    audio.setOutput(std::make_unique<engine::SilentAudio>());
    audio.preloadEffect("tap.mp3");
    const std::size_t before = engine::Files::instance().lookupProbes();
    for (auto _ : state)
        benchmark::DoNotOptimize(audio.playEffect("tap.mp3"));
    reportProbes(state, before);
}
BENCHMARK(BM_PlayStandInAgain);

} // namespace

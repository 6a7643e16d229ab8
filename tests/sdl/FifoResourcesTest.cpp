// The game started with FIFOs named like its sounds, its music and its font
// first on the search paths, on the SDL mixer and with either backend's
// fonts: each FIFO is passed over (a log line, silence, a fallback font)
// and start-up reaches the main menu. Opening a FIFO waits for a writer for
// ever, so each start runs in a child process that an alarm ends: a hang
// fails the test in seconds instead of holding the suite.
#include "support/CapturedLog.h"
#include "support/TempDirectory.h"

#include "app/GameFace.h"
#include "app/HeadlessGame.h"
#include "ui/Sound.h"

#include "engine/AudioEngine.h"
#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/gles/TrueTypeFonts.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/MixerAudio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool logged(const std::string& part)
{
    for (const std::string& line : engine::logcapture::lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The start-up, in the child: its exit status says whether it went as it must.
int startWithFifos(const enginetest::TempDirectory& fifos, bool gles)
{
    alarm(20);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    enginetest::CapturedLog log;
    HeadlessSetup setup;
    setup.searchPaths = {fifos.path().string(), UPSTAIRS_GENERATED_RESOURCES, UPSTAIRS_RESOURCES,
                         std::string(UPSTAIRS_RESOURCES) + "/levels"};
    bool ok = true;
    auto expect = [&ok](bool condition, const char* what) {
        if (!condition) std::fprintf(stderr, "failed: %s\n", what);
        ok = ok && condition;
    };
    {
        HeadlessGame game(setup);
        std::unique_ptr<engine::sdl::MixerAudio> mixer = engine::sdl::MixerAudio::open();
        expect(mixer != nullptr, "the dummy sound driver opens");
        if (mixer) engine::AudioEngine::instance().setOutput(std::move(mixer));
        if (gles)
            engine::gles::installTrueTypeMetrics();
        else
            engine::sdl::installFontMetrics();
        LevelEditor* scene = game.launch();
        advanceStage(4);
        expect(scene != nullptr && onMainMenu(*scene), "start-up reaches the main menu");
        expect(logged("audio: cannot load " + fifos / soundNames[0] + " (not a regular file)"),
               "the FIFO of a sound is logged");
        expect(logged("audio: cannot load music " + fifos / backgroundMusicFile), "the music's too");
        engine::AudioEngine::instance().setOutput(std::make_unique<engine::headless::RecordingAudio>());
    }
    for (const std::string& line : engine::logcapture::lines()) std::fprintf(stderr, "log: %s\n", line.c_str());
    return ok ? 0 : 1;
}

TEST(FifoResources, FifosNamedLikeSoundsMusicAndTheFontDoNotHoldUpStartUp)
{
    for (const bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "GL ES fonts" : "SDL fonts");
        enginetest::TempDirectory fifos;
        for (const std::string& name : {std::string(soundNames[0]), std::string(soundNames[soundCount - 1]),
                                        std::string(backgroundMusicFile), std::string("acknowtt.ttf")})
            ASSERT_EQ(mkfifo((fifos / name).c_str(), 0600), 0) << name;
        EXPECT_EXIT(std::exit(startWithFifos(fifos, gles)), testing::ExitedWithCode(0), "");
    }
}

} // namespace

// A fresh headless game for each test (HeadlessGame): a stage with the given
// frame, the recording audio output, a key-value store in a scratch file, a
// fixed random seed, the shared tables at their start, and an empty host
// journal. `launch` plays the start-up until the game scene has taken over
// from the launch scene.
#pragma once

#include "support/CapturedLog.h"
#include "support/TempDirectory.h"

#include "app/GameApplication.h"
#include "app/GameFace.h"
#include "app/HeadlessGame.h"
#include "app/LevelEditor.h"

#include "engine/FrameCache.h"
#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/Texture.h"

#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include <optional>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessSetup setup;
        setup.frame = frame();
        setup.settingsFile = scratch / "settings.db";
        startFresh(setup);
    }

    // Ends the game in play, if any, and readies a fresh one with an empty
    // host journal, for a test that plays several games one after another.
    void startFresh(const HeadlessSetup& setup)
    {
        headless.reset();
        headless.emplace(setup);
        audio = &headless->audio();
        app = &headless->application();
        desktophost::clearCalls();
        desktophost::answers() = {};
    }
    void TearDown() override { headless.reset(); }

    virtual engine::Size frame() const { return {designWidth, designHeight}; }

    // Start-up as the host runs it, then the 1.5 s of the launch scene.
    LevelEditor* launch() { return headless->launch(); }

    static void tick(double seconds, double step = frameSeconds) { advanceStage(seconds, step); }

    enginetest::CapturedLog log;
    enginetest::TempDirectory scratch;
    std::optional<HeadlessGame> headless;
    engine::headless::RecordingAudio* audio = nullptr;
    GameApplication* app = nullptr;
};

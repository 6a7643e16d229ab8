// A fresh headless game for each test: a stage with the given frame, the
// recording audio output, a key-value store in a scratch file, a fixed
// random seed and an empty host journal. `launch` plays the start-up until
// the game scene has taken over from the launch scene.
#pragma once

#include "support/CapturedLog.h"
#include "support/TempDirectory.h"

#include "app/GameApplication.h"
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

#include <memory>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Stage::instance().reset();
        audio = &engine::headless::install(frame());
        engine::KeyValueStore::instance().open(scratch / "settings.db");
        engine::seedRandom(1);
        desktophost::clearCalls();
        desktophost::answers() = {};
    }
    void TearDown() override
    {
        engine::Stage::instance().reset();
        engine::KeyValueStore::instance().close();
        engine::FrameCache::instance().clear();
        engine::TextureCache::instance().clear();
    }

    virtual engine::Size frame() const { return {640, 1136}; }

    // Start-up as the host runs it, then the 1.5 s of the launch scene.
    LevelEditor* launch()
    {
        app = std::make_unique<GameApplication>();
        app->applicationDidFinishLaunching();
        tick(1.5);
        return LevelEditor::getInstance();
    }

    static void tick(double seconds, double step = 1.0 / 60)
    {
        for (double t = 0; t < seconds - 1e-9; t += step) engine::Stage::instance().tick(step);
    }

    enginetest::CapturedLog log;
    enginetest::TempDirectory scratch;
    engine::headless::RecordingAudio* audio = nullptr;
    std::unique_ptr<GameApplication> app;
};

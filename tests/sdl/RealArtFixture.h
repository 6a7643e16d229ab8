// A launched game that draws with the real resources: the test's scratch
// folder first (for the level files a test writes), then the generated art
// and sounds, the project's resources and its level files, with the software
// canvas's font metrics; all put away after each test, the fonts either
// renderer opened among them.
#pragma once

#include "game/GameFixture.h"

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/gles/TrueTypeFonts.h"
#include "engine/sdl/Fonts.h"

#include <string>

namespace sdltest {

class RealArtTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::Files::instance().setSearchPaths({scratch.path().string(), UPSTAIRS_GENERATED_RESOURCES,
                                                  UPSTAIRS_RESOURCES, std::string(UPSTAIRS_RESOURCES) + "/levels"});
        engine::sdl::installFontMetrics();
    }
    void TearDown() override
    {
        engine::FontMetrics::install(nullptr);
        engine::sdl::FontLibrary::instance().closeAll();
        engine::gles::TrueTypeFonts::instance().closeAll();
        engine::Files::instance().setSearchPaths({});
        GameTest::TearDown();
    }
};

} // namespace sdltest

// Common ground for the tests of the visual nodes: a headless stage, a
// scratch directory as the only search path, empty texture and frame caches,
// and the log captured (and muted) for the test's duration.
#pragma once

#include "support/CapturedLog.h"
#include "support/PngBytes.h"
#include "support/TempDirectory.h"

#include "engine/Counted.h"
#include "engine/Files.h"
#include "engine/FrameCache.h"
#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace enginetest {

class VisualTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::headless::install({640, 1136});
        savedSearchPaths_ = engine::Files::instance().getSearchPaths();
        engine::Files::instance().setSearchPaths({dir.path().string()});
    }
    void TearDown() override
    {
        engine::Stage::instance().reset();
        engine::FrameCache::instance().clear();
        engine::TextureCache::instance().clear();
        engine::PendingReleases::drain();
        engine::Files::instance().setSearchPaths(savedSearchPaths_);
    }

    std::string writePng(const std::string& name, std::uint32_t width, std::uint32_t height)
    {
        return dir.write(name, pngBytes(width, height));
    }

    // How many captured log lines contain the fragment.
    static long logCount(const std::string& fragment)
    {
        const auto& lines = engine::logcapture::lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

    CapturedLog log;
    TempDirectory dir;

private:
    std::vector<std::string> savedSearchPaths_;
};

} // namespace enginetest

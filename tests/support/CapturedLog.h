// The engine's log captured for as long as a test fixture lives, muted so
// that the lines a test provokes on purpose do not clutter its output (a test
// of stderr itself unmutes).
#pragma once

#include "engine/Log.h"

namespace enginetest {

class CapturedLog {
public:
    CapturedLog()
    {
        engine::logcapture::start();
        engine::logcapture::setMuted(true);
    }
    ~CapturedLog()
    {
        engine::logcapture::stop();
        engine::logcapture::setMuted(false);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
};

} // namespace enginetest

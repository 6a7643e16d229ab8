// The application object: fixes the design resolution at launch, shows the
// launch scene, and pauses and resumes the frame loop and the engine's audio
// around trips to the background. It holds no state of its own.
#pragma once

#include "engine/AppBase.h"

class GameApplication : public engine::AppBase {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

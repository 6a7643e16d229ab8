// The launch picture: the main-menu background and the game logo fade in,
// and 1.5 s after it appears the scene hands over to the game scene.
#pragma once

#include "engine/Scene.h"

class LaunchScene : public engine::Layer {
public:
    void onExit() override;
    bool init() override;

    // A scene holding one launch layer (or none, when the layer failed).
    static engine::Scene* scene();
    static LaunchScene* create();
    void callMainMenu();
};

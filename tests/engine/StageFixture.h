// A fresh headless stage with a running scene for each engine test.
#pragma once

#include "engine/Counted.h"
#include "engine/Headless.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ActionRunner.h"
#include "engine/Scheduler.h"
#include "engine/Stage.h"
#include "engine/View.h"

#include <gtest/gtest.h>

class StageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::headless::install({640, 1136});
        engine::Stage::instance().getView()->setDesignResolution({640, 1136}, engine::FitPolicy::ShowAll);
        scene = engine::Scene::create();
        engine::Stage::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Stage::instance().reset(); }

    // A node already on stage, so its actions and scheduled calls advance.
    engine::Node* nodeOnStage()
    {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
    static void tick(double dt, int times = 1)
    {
        for (int i = 0; i < times; ++i) engine::Stage::instance().tick(dt);
    }

    engine::Scene* scene = nullptr;
};

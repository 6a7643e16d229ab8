// A launched game waiting in its main menu, with taps sent through the
// engine's real touch dispatch at a node's place on the screen, a count of
// the touches that reach the scene's own listener (priority 12), and the
// host's journal and the played effects at hand. Web pages are recorded,
// never opened.
#pragma once

#include "GameFixture.h"

#include "app/General.h"
#include "ui/Windows.h"
#include "widgets/TouchableSprite.h"

#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <string>
#include <vector>

class MenuFixture : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        desktophost::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        desktophost::setUrlOpener(nullptr);
        GameTest::TearDown();
    }

    // Any floor but 1 skips the intro: the menu starts to fade in 2.75 s
    // after the scene entered and shows 0.5 s later.
    LevelEditor* launchToMenu(int floor = 2, bool waitForMenu = true)
    {
        engine::KeyValueStore::instance().setInt("curLevel", floor);
        game = launch();
        if (!game) return nullptr;
        countSceneTouches();
        if (waitForMenu) tick(3.25 + frameTime);
        return game;
    }

    void countSceneTouches()
    {
        auto original = game->touchListener->onTouchBegan;
        game->touchListener->onTouchBegan = [this, original](engine::Touch* touch, engine::TouchEvent* event) {
            ++sceneTouches;
            return original(touch, event);
        };
    }

    static engine::Vec2 screenPoint(engine::Node* node) { return node->convertToWorldSpaceAR({}); }
    // A tap on the node's anchor, then one frame for the deferred call-back.
    static void tap(engine::Node* node) { pressButton(node); }
    static void tapAt(engine::Vec2 world)
    {
        tapView({world.x, General::windowSize.height - world.y});
        tick(frameTime);
    }

    // The menu button showing `frame`, null when the menu has none.
    TouchableSprite* menuItem(const std::string& frame) const { return mainMenuButton(*game, frame); }
    // The main menu's play, then the floor card's play.
    void startFloor()
    {
        tap(menuPlayButton(*game));
        tick(0.3);
        tap(game->playButton);
    }
    // The HUD's pause button.
    TouchableSprite* pauseButton() const
    {
        for (engine::Node* child : game->getChildren())
            if (auto* button = dynamic_cast<TouchableSprite*>(child);
                button && std::string(button->getNormalTextureName()) == "pause_button_off.png")
                return button;
        return nullptr;
    }
    static engine::Node* hotSpot(engine::Node* image, std::size_t index)
    {
        std::vector<engine::Node*> spots;
        for (engine::Node* child : image->getChildren())
            if (child->getTag() == hotSpotTag) spots.push_back(child);
        return index < spots.size() ? spots[index] : nullptr;
    }

    std::vector<std::string> hostCalls() const
    {
        std::vector<std::string> names;
        for (const desktophost::Call& call : desktophost::calls()) names.push_back(call.name);
        return names;
    }
    long taps(bool audibleOnly = false) const
    {
        const std::vector<std::string> played = audio->playedEffects(audibleOnly);
        return std::count(played.begin(), played.end(), "tap.mp3");
    }

    static constexpr double frameTime = 1.0 / 60;
    LevelEditor* game = nullptr;
    int sceneTouches = 0;
    std::vector<std::string> opened;
};

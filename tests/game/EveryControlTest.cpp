// Every control a player can see answers a press. The game is walked to each
// screen a player reaches (intro, main menu, its windows, floor card,
// tutorial windows, the HUD in play, pause, game over, next floor, extras,
// rewarded-video windows, the level browser, the ending), with the generated
// art so that controls have their real sizes and places. On each screen
// every touchable node that is shown, opaque enough to take touches and
// not covered by a later-drawn picture or control is pressed at its centre
// through the touch dispatch, each press on a fresh game brought to that
// screen the same way. A press counts when the
// game afterwards differs from the same game left alone for the same time:
// its flags, the host's journal, the sounds, the settings, or any node outside
// the pressed control (the control's own lit flash is no answer).
#include "MenuFixture.h"

#include "platform/PlatformCalls.h"
#include "widgets/SlidingLayer.h"

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The presses that may leave no trace. The desktop host ignores none: every
// service call goes into its journal and web pages to its opener, so each
// host-bound control shows there. What remains are pictures that only
// swallow the touches they cover, by design without a handler: the main
// menu's background, the HUD bar (a tap on it drops no mine) and the window
// images under their hot-spots.
const std::set<std::string> touchShields = {
    "main_background.png", "ingame_plashka.png", "pause_window.png",  "reset_window.png",    "about_window.png",
    "extras_window.png",   "extras_window_0.png", "ad_video_window.png", "available_after.png",
    "level browser list",
};

// The small floors the walk plays. Floor 3 is won with one step right (the
// exit door opens as soon as the hero stands beside the exit cell); floor 6
// is lost with one step left, into a hole; on floor 18 the hero picks up two
// mines on his way up and turns into (5, 2), where the z-mine window opens.
struct FloorFile {
    int floor;
    const char* xml;
};
const FloorFile floorFiles[] = {
    {1, R"(<hero x="1" y="1"/>)"},
    {2, R"(<hero x="1" y="1"/>)"},
    {3, R"(<hero x="1" y="1"/><exit x="2" y="1"/><doors><d x="3" y="1" type="0" direction="2"/></doors>)"},
    {4, R"(<hero x="1" y="1"/>)"},
    {6, R"(<hero x="1" y="1"/><holes><h x="0" y="1"/></holes>)"},
    {18, R"(<hero x="4" y="0"/><walls><w x="5" y="1"/></walls>
            <bombs><b x="4" y="0" type="2"/><b x="4" y="1" type="2"/></bombs>)"},
    {20, R"(<hero x="1" y="1"/>)"},
    {100, R"(<hero x="7" y="10"/>)"},
};

// A touchable node as the walk found it: where to press it and what to call it.
struct Control {
    engine::Node* node;
    engine::Vec2 centre; // world space
    std::string name;
};

// A shown node in drawing order, and the inverted clip it is drawn through
// (nothing of it shows where that clip's stencil is), if any.
struct Drawn {
    engine::Node* node;
    const engine::ClippingNode* clipper; // the inverted clip it is drawn through, if any
};

// The floor's look cycles through four tile sets by a count that lasts as
// long as the program, so a fresh game's floor gets the look that follows
// the games before it: the pictures of a look are seen without its number.
std::string anyLook(std::string frame)
{
    const std::string::size_type at = frame.find("tileset");
    if (at != std::string::npos && at + 7 < frame.size()) frame[at + 7] = '#';
    return frame;
}

bool isDescendant(const engine::Node* node, const engine::Node* ancestor)
{
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// The order the renderer draws shown nodes in: children below z-order 0,
// the node, then the rest of its children.
void drawOrder(engine::Node* node, const engine::ClippingNode* clipper, std::vector<Drawn>& out)
{
    if (!node->isShown()) return;
    if (const auto* clip = dynamic_cast<const engine::ClippingNode*>(node); clip && clip->isInverted()) clipper = clip;
    const engine::CountedList<engine::Node>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawOrder(children[i], clipper, out);
    out.push_back({node, clipper});
    for (; i < children.size(); ++i) drawOrder(children[i], clipper, out);
}

// A picture drawn at full opacity over the point; an inverted clip shows
// nothing where its stencil is.
bool hides(const Drawn& drawn, engine::Vec2 point)
{
    const bool picture = dynamic_cast<engine::Sprite*>(drawn.node) || dynamic_cast<engine::ColorLayer*>(drawn.node);
    if (!picture || drawn.node->getDisplayedOpacity() < 250 || !drawn.node->getWorldBoundingBox().contains(point)) return false;
    if (drawn.clipper && drawn.clipper->getStencil()) {
        const engine::Node* stencil = drawn.clipper->getStencil();
        const engine::Vec2 inClip = drawn.clipper->convertToNodeSpace(point);
        if (stencil->getBoundingBox().contains(inClip)) return false;
    }
    return true;
}

bool takesTouchAt(engine::Node* node, engine::Vec2 point)
{
    if (auto* button = dynamic_cast<TouchableSprite*>(node))
        return button->isRunning() && button->isVisible() &&
               button->rect().contains(button->convertToNodeSpaceAR(point));
    if (auto* item = dynamic_cast<engine::MenuLabelItem*>(node))
        return item->isRunning() && item->isEnabled() && item->getWorldBoundingBox().contains(point);
    // While the level browser shows it takes every touch on the screen, not
    // only on its list: a drag anywhere scrolls it.
    if (auto* list = dynamic_cast<SlidingLayer*>(node))
        return list->isRunning() && list == LevelEditor::getInstance()->fileListLayer;
    return false;
}

std::string controlName(engine::Node* node)
{
    if (auto* item = dynamic_cast<engine::MenuLabelItem*>(node))
        return "list item " + (item->getLabel() ? item->getLabel()->getString() : std::string("?"));
    if (dynamic_cast<SlidingLayer*>(node)) return "level browser list";
    auto* button = dynamic_cast<TouchableSprite*>(node);
    if (!button) return "?";
    if (node->getTag() != hotSpotTag) return button->getNormalTextureName();
    int index = 0;
    for (engine::Node* sibling : node->getParent()->getChildren()) {
        if (sibling == node) break;
        if (sibling->getTag() == hotSpotTag) ++index;
    }
    auto* image = dynamic_cast<TouchableSprite*>(node->getParent());
    return std::string(image ? image->getNormalTextureName() : "window") + " hot-spot " + std::to_string(index);
}

class EveryControl : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        for (const FloorFile& f : floorFiles) {
            char name[32];
            std::snprintf(name, sizeof name, "Level_%03d.xml", f.floor);
            scratch.write(name, f.xml);
        }
        // The browser lists the folder of this picture: the walk's floors.
        std::filesystem::create_symlink(std::filesystem::path(UPSTAIRS_GENERATED_RESOURCES) / "gamefield_tileset1.png",
                                        scratch / "gamefield_tileset1.png");
    }

    struct Start {
        int floor = 2;
        int mines = 0;
        bool extrasOpen = false;
    };

    // A fresh game on fresh settings, launched into its main menu.
    void freshGame(const Start& start)
    {
        HeadlessSetup setup;
        setup.frame = frame();
        setup.searchPaths = {scratch.path().string(), UPSTAIRS_GENERATED_RESOURCES};
        // Beside, not among, the level files: the browser lists their folder.
        std::filesystem::create_directories(scratch.path() / "settings");
        setup.settingsFile = scratch.path() / "settings" / (std::to_string(++games) + ".db");
        startFresh(setup);
        opened.clear();
        PlatformCalls::setBombsCount(start.mines);
        if (start.extrasOpen) PlatformCalls::unblockExtras();
        launchToMenu(start.floor, start.floor != 1);
    }

    static bool waitFor(const std::function<bool()>& ready, double seconds)
    {
        for (double t = 0; t < seconds && !ready(); t += frameTime) tick(frameTime);
        return ready();
    }
    static void press(engine::Vec2 world)
    {
        const engine::Vec2 view(world.x, General::windowSize.height - world.y);
        engine::Stage::instance().touches().touchBegan(7, view);
        engine::Stage::instance().touches().touchEnded(7, view);
    }
    // A press at the centre of a control, as a step on the way to a screen.
    static bool pressAndWait(engine::Node* node, double seconds)
    {
        if (!node) return false;
        const engine::Size size = node->getContentSize();
        press(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        tick(seconds);
        return true;
    }
    static void swipe(int dirX, int dirY)
    {
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        const engine::Vec2 from(320, 700);
        const engine::Vec2 along(static_cast<float>(dirX), static_cast<float>(-dirY));
        touches.touchBegan(8, from);
        touches.touchMoved(8, from + along * 20);
        touches.touchMoved(8, from + along * 60);
        touches.touchEnded(8, from + along * 60);
    }

    // Steps shared by several screens.
    bool floorCard()
    {
        return pressAndWait(menuPlayButton(*game), 0.1) &&
               waitFor([this] { return !game->inputBlocked && game->playButton->getOpacity() == 255; }, 1);
    }
    bool playing()
    {
        return floorCard() && pressAndWait(game->playButton, 0.6) && !game->playLocked;
    }
    bool pauseWindow()
    {
        return playing() && pressAndWait(hudButton("pause_button_off.png"), 0.1) &&
               waitFor([this] { return !game->inputBlocked; }, 1) && game->windowOpen;
    }
    TouchableSprite* hudButton(const std::string& frame) const
    {
        for (engine::Node* child : game->getChildren())
            if (auto* button = dynamic_cast<TouchableSprite*>(child); button && button->getNormalTextureName() == frame)
                return button;
        return nullptr;
    }

    // The controls in front on the screen now, in drawing order.
    std::vector<Control> controlsInFront() const
    {
        std::vector<Drawn> drawn;
        drawOrder(engine::Stage::instance().getRunningScene(), nullptr, drawn);
        const engine::Size screen = General::windowSize;
        std::vector<Control> found;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            engine::Node* node = drawn[i].node;
            const engine::Size size = node->getContentSize();
            const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
            if (!takesTouchAt(node, centre)) continue;
            if (centre.x < 0 || centre.x > screen.width || centre.y < 0 || centre.y > screen.height) continue;
            bool covered = false;
            for (std::size_t j = i + 1; j < drawn.size() && !covered; ++j)
                covered = !isDescendant(drawn[j].node, node) &&
                          (hides(drawn[j], centre) || takesTouchAt(drawn[j].node, centre));
            if (!covered) found.push_back({node, centre, controlName(node)});
        }
        return found;
    }

    // Everything a press may change, outside the nodes left out.
    std::string observe(const engine::Node* leftOut) const
    {
        std::ostringstream out;
        const LevelEditor& g = *game;
        out << "flags " << g.inMainMenu << g.editorActive << g.playLocked << g.windowOpen << g.inputBlocked
            << g.heroCaught << g.tutorialShowing << g.mineTutorialShowing << g.gameCompleted << g.minesLocked
            << " floor " << g.floor << " mines " << g.minesOwned << "+" << g.minesFoundThisFloor << " placed "
            << g.placedMineSprites.size() << " hero " << g.heroCol << "," << g.heroRow << "\n";
        out << "stored " << PlatformCalls::getCurLevel() << " " << PlatformCalls::getBombsCount() << " "
            << PlatformCalls::isEffectVolume() << PlatformCalls::isMusicVolume() << PlatformCalls::isExtrasUnblocked()
            << "\n";
        for (const desktophost::Call& call : desktophost::calls()) out << "host " << call.name << "\n";
        for (const std::string& url : opened) out << "url " << url << "\n";
        for (const engine::headless::AudioCall& call : audio->calls())
            out << "audio " << static_cast<int>(call.kind) << " " << call.file << " " << call.volume << "\n";
        describe(engine::Stage::instance().getRunningScene(), leftOut, 0, out);
        return out.str();
    }
    static void describe(const engine::Node* node, const engine::Node* leftOut, int depth, std::ostringstream& out)
    {
        if (node == leftOut) return;
        out << std::string(static_cast<std::size_t>(depth), ' ') << node->isShown() << " "
            << static_cast<int>(node->getOpacity()) << " " << std::lround(node->getPositionX()) << ","
            << std::lround(node->getPositionY()) << " " << node->getLocalZOrder();
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node))
            out << " " << anyLook(sprite->getFrameName());
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) out << " '" << label->getString() << "'";
        out << "\n";
        for (const engine::Node* child : node->getChildren()) describe(child, leftOut, depth + 1, out);
    }

    int games = 0;
};

} // namespace

TEST_F(EveryControl, EveryControlThatShowsAnswersAPress)
{
    struct Screen {
        const char* name;
        Start start;
        std::function<bool()> reach;
        // Controls the screen must offer, so that a walk that finds too
        // little fails too.
        std::vector<std::string> offers;
    };
    const double settle = 0.5;
    const Screen screens[] = {
        {"intro", {1}, [] { tick(2); return true; }, {}},
        {"main menu", {}, [] { return true; },
         {"main_play_text.png", "main_rank_text.png", "main_extras_text.png", "main_share_text.png",
          "main_about_text.png", "main_reset_text.png"}},
        {"about window", {}, [this] { return pressAndWait(menuItem("main_about_text.png"), 0.8); },
         {"about_window.png hot-spot 0"}},
        {"reset window", {}, [this] { return pressAndWait(game->resetButton, 0.8); },
         {"reset_window.png hot-spot 0", "reset_window.png hot-spot 1"}},
        {"extras notice over the menu", {}, [this] { return pressAndWait(menuItem("main_extras_text.png"), 0.8); },
         {"available_after.png hot-spot 0"}},
        {"video offer over the menu", {2, 0, true},
         [this] { return pressAndWait(menuItem("main_extras_text.png"), 0.8); },
         {"ad_video_window.png hot-spot 0", "ad_video_window.png hot-spot 1"}},
        {"floor card", {3}, [this] { return floorCard(); }, {"nextlevel_play_text.png", "universal_menu_text.png"}},
        {"tutorial window", {2}, [this] { return floorCard() && pressAndWait(game->playButton, 3.6); },
         {"play_button.png"}},
        {"HUD in play", {3, 1}, [this] { return playing(); }, {"pause_button_off.png", "tnt_out.png"}},
        {"HUD with no mine left", {20}, [this] { return playing(); }, {"pause_button_off.png", "tnt_out.png"}},
        {"pause window", {3}, [this] { return pauseWindow(); },
         {"pause_window.png hot-spot 0", "pause_window.png hot-spot 1", "pause_window.png hot-spot 2",
          "pause_window.png hot-spot 3", "pause_sound_on.png", "pause_music_on.png"}},
        {"extras notice over the pause window", {3},
         [this] { return pauseWindow() && pressAndWait(hotSpot(windowImage(game->pauseWindow), 2), 0.8); },
         {"available_after.png hot-spot 0"}},
        {"video offer over the pause window", {3, 0, true},
         [this] { return pauseWindow() && pressAndWait(hotSpot(windowImage(game->pauseWindow), 2), 0.8); },
         {"ad_video_window.png hot-spot 0", "ad_video_window.png hot-spot 1"}},
        {"game over", {6},
         [this] {
             if (!playing()) return false;
             swipe(-1, 0);
             return waitFor([this] { return game->restartButton->getOpacity() == 255; }, 4);
         },
         {"gameover_restart_text.png", "universal_menu_text.png"}},
        {"next floor", {3},
         [this] {
             if (!playing()) return false;
             swipe(1, 0);
             return waitFor([this] { return game->floor == 4 && game->playButton->getOpacity() == 255; }, 4);
         },
         {"nextlevel_play_text.png", "universal_menu_text.png"}},
        {"z-mine window", {18},
         [this] {
             if (!floorCard() || !pressAndWait(game->playButton, 3.6) || !pressAndWait(game->tutorialPlayButton, 0.6))
                 return false;
             swipe(0, 1);
             tick(0.2);
             swipe(1, 0);
             return waitFor([this] { return game->mineTutorialShowing; }, 3) &&
                    waitFor([this] { return !game->inputBlocked; }, 2);
         },
         {"tnt_out.png"}},
        // No screen opens the browser; the desktop's F2 key calls loadPressed.
        {"level browser", {}, [this] { game->loadPressed(); tick(0.1); return game->fileListLayer->isVisible(); },
         {"list item Level_001", "list item Level_003"}},
        {"ending", {100},
         [this] { return floorCard() && pressAndWait(game->playButton, 9) && game->gameCompleted; }, {}},
    };

    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        freshGame(screen.start);
        ASSERT_TRUE(screen.reach()) << "the walk did not reach the screen";
        const std::vector<Control> controls = controlsInFront();
        std::vector<std::string> names;
        for (const Control& control : controls) names.push_back(control.name);
        for (const std::string& offered : screen.offers)
            EXPECT_NE(std::find(names.begin(), names.end(), offered), names.end()) << "no " << offered << " in front";

        // The same game left alone, seen without each control in turn.
        std::vector<std::string> alone;
        tick(settle);
        for (const Control& control : controls) alone.push_back(observe(control.node));

        for (std::size_t k = 0; k < names.size(); ++k) {
            freshGame(screen.start);
            ASSERT_TRUE(screen.reach());
            const std::vector<Control> again = controlsInFront();
            ASSERT_EQ(again.size(), names.size());
            ASSERT_EQ(again[k].name, names[k]);
            press(again[k].centre);
            tick(settle);
            if (touchShields.count(names[k])) continue;
            EXPECT_TRUE(observe(again[k].node) != alone[k]) << names[k] << " did nothing when pressed";
        }
    }
}

// The level-file browser: a dimmed, scrolling list of the level files that
// lie next to the game's pictures; tapping a name loads that floor and
// starts it, whatever floor the player has reached. Only names of the
// loader's scheme "Level_%03d.xml" for the floors of the building (1 to 100)
// are listed, so every item's text carries a real floor number at positions
// 6 to 8, and only such a number is ever stored as progress. The list is rebuilt from the
// directory each time it opens; a directory that cannot be read keeps the
// list there was. It opens over paused play: a floor under the list is not
// played on unseen.
#include "authoring/LevelBrowser.h"

#include "app/General.h"
#include "app/LevelEditor.h"

#include "platform/PlatformCalls.h"
#include "ui/Layout.h"
#include "ui/ZOrderTable.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The picture whose folder holds the level files.
const char* const levelDirectoryProbe = "gamefield_tileset1.png";
constexpr float itemGap = 20;
constexpr float itemPitch = 60;
constexpr float itemFontSize = 35;
constexpr int firstFloor = 1;
constexpr int lastFloor = 100;

bool isFloor(int n) { return n >= firstFloor && n <= lastFloor; }

// The three characters at positions 6 to 8 read as a decimal integer
// (leading blanks skipped, one sign, up to the first non-digit; 0 without
// digits).
int floorNumber(const std::string& text)
{
    const std::string digits = text.size() > 6 ? text.substr(6, 3) : std::string();
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
}

// "Level_" followed by three digits that name a floor of the building, with
// the extension "xml" exactly.
bool isLevelFileName(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos || name.compare(dot + 1, std::string::npos, "xml") != 0) return false;
    if (dot != 9 || name.compare(0, 6, "Level_") != 0) return false;
    for (std::string::size_type i = 6; i < 9; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return isFloor(floorNumber(name));
}

// Up to, not including, the last "/"; the whole path when it has none.
std::string directoryOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

} // namespace

bool levelBrowserShown(const LevelEditor& game)
{
    // Built lists keep their menu visible inside the hidden layer, so only
    // both together count as shown.
    return game.fileListMenu && game.fileListMenu->isVisible() && game.fileListLayer &&
           game.fileListLayer->isVisible();
}

std::vector<engine::MenuLabelItem*> levelBrowserItems(const LevelEditor& game)
{
    std::vector<engine::MenuLabelItem*> items;
    if (game.fileListMenu)
        for (engine::Node* child : game.fileListMenu->getChildren())
            if (auto* item = dynamic_cast<engine::MenuLabelItem*>(child)) items.push_back(item);
    return items;
}

void LevelEditor::loadPressed()
{
    // An empty list that was not shown is looked for again at the next press.
    const bool shown = levelBrowserShown(*this);
    if (!shown) {
        loadFileList();
        if (fileListMenu && fileListMenu->getChildrenCount() == 0) {
            engine::log("No level files.");
            return;
        }
        // Only a floor in play pauses; pausePressed refuses every other moment.
        if (fileListMenu && !inMainMenu) pausePressed();
    }
    if (!fileListMenu) return;
    fileListMenu->setVisible(!shown);
    if (fileListLayer) fileListLayer->setVisible(!shown);
}

void LevelEditor::loadFileList()
{
    engine::Files& files = engine::Files::instance();
    // Where the probe was once found is remembered; it must still be there.
    const std::string probe = files.fullPathForName(levelDirectoryProbe);
    const std::string directory = files.isRegularFile(probe) ? directoryOf(probe) : std::string();
    if (!files.isDirectory(directory)) {
        engine::log("Error. Could not open directory.");
        return;
    }
    const std::vector<std::string> entries = files.listDirectory(directory);

    if (fileListMenu) {
        fileListMenu->removeAllChildren();
        fileListMenu->removeFromParent();
        fileListMenu = nullptr;
    }
    if (fileListLayer) {
        fileListLayer->removeFromParent();
        fileListLayer = nullptr;
    }

    // The game layer stands lifted; the list's layer measures its window
    // in screen space, so it stands in a holder that cancels the lift.
    if (!fileListHolder) {
        fileListHolder = engine::Node::create();
        fileListHolder->setPosition(0, layerLift());
        addChild(fileListHolder, zorder::levelBrowser);
        fileListHolder->addChild(createLevelBrowserTouches(*this));
    }
    const float width = General::windowSize.width;
    const float height = General::windowSize.height;
    SlidingLayer* layer =
        SlidingLayer::create(SlidingLayer::vertical, width, 1, engine::Rect(0, 0, width, height), 0, 0, 0, 150);
    if (!layer) {
        engine::log("Error. Could not create the level file list.");
        return;
    }
    fileListLayer = layer;
    fileListLayer->setVisible(false);
    fileListHolder->addChild(fileListLayer);

    engine::Menu* menu = engine::Menu::create(std::vector<engine::MenuLabelItem*>());
    fileListMenu = menu;
    int items = 0;
    for (const std::string& name : entries) {
        if (!isLevelFileName(name)) continue;
        engine::Label* label =
            engine::Label::createWithSystemFont(name.substr(0, name.rfind('.')), "Arial", itemFontSize);
        label->setAlignment(engine::TextAlignment::Center);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(0, 0);
        menu->addItem(engine::MenuLabelItem::create(label, [this](engine::MenuLabelItem* item) { loadLevel2(item); }));
        ++items;
    }

    menu->alignItemsVertically(itemGap);
    menu->setVisible(true);
    // The items stand centred on the menu's origin; their band is as tall as
    // they are (a name of a big font is taller than the pitch allows), so the
    // first name shows whole at the top.
    float itemsHeight = 0;
    for (engine::Node* child : menu->getChildren()) itemsHeight += child->getContentSize().height + itemGap;
    const float band = std::max(itemPitch * static_cast<float>(items), itemsHeight);
    fileListLayer->addChildWithSize(menu, engine::Size(width, band), SlidingLayer::alignBottom);
}

void LevelEditor::loadLevel2(engine::Node* item)
{
    auto* entry = dynamic_cast<engine::MenuLabelItem*>(item);
    if (!entry || !entry->getLabel()) {
        engine::log("Level file list: no item given.");
        return;
    }
    const int n = floorNumber(entry->getLabel()->getString());
    if (!isFloor(n)) {
        engine::log("Level file list: \"%.40s\" is no floor of the building; ignored.",
                    entry->getLabel()->getString().c_str());
        return;
    }
    // A file that does not load leaves the previous floor standing: then
    // nothing is stored and the list stays, so no floor is reached unplayed.
    const int previousFloor = floor;
    const bool previousKeepTheme = keepTheme;
    keepTheme = false;
    floor = n;
    if (!loadLevel(n)) {
        floor = previousFloor;
        keepTheme = previousKeepTheme;
        engine::log("Level file list: floor %d could not be loaded; nothing stored.", n);
        return;
    }
    inMainMenu = false;
    PlatformCalls::setCurLevel(n);

    editorMode();

    if (fileListMenu) fileListMenu->setVisible(false);
    if (fileListLayer) fileListLayer->setVisible(false);

    // The main menu and the end-of-floor screens vanish at once.
    if (mainMenu)
        for (engine::Node* child : mainMenu->getChildren()) child->setOpacity(0);
    for (engine::Node* node :
         std::vector<engine::Node*>{restartButton, menuButton, gameOverBackground, nextFloorBackground,
                                    nextFloorNumberLabel, playButton})
        if (node) {
            node->stopAllActions();
            node->setOpacity(0);
        }

    playTapSound();
}

// The desktop program's resources as a phone's single asset folder: with the
// search paths the program sets itself, the level browser finds the shipped
// floors in the folder of gamefield_tileset1.png, each listed file leads to
// its source in resources/levels (where an author's save must land), and a
// chosen name starts that floor.
#include "window/SearchPaths.h"

#include "game/GameFixture.h"

#include "platform/PlatformCalls.h"
#include "widgets/SlidingLayer.h"

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using LevelFolder = GameTest;

TEST_F(LevelFolder, BrowserListsTheShippedFloorsBesideTheArtAndStartsOne)
{
    engine::Files::instance().setSearchPaths(desktop::resourceSearchPaths());
    PlatformCalls::setCurLevel(3);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    tick(4);

    const std::filesystem::path levels = std::filesystem::path(UPSTAIRS_RESOURCES) / "levels";
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(levels))
        if (entry.path().extension() == ".xml") shipped.insert(entry.path().stem().string());
    ASSERT_FALSE(shipped.empty());

    const std::filesystem::path folder =
        std::filesystem::path(engine::Files::instance().fullPathForName("gamefield_tileset1.png")).parent_path();
    auto leadsTo = [](const std::filesystem::path& path) {
        std::error_code missing;
        return std::filesystem::canonical(path, missing);
    };
    for (const std::string& name : shipped)
        EXPECT_EQ(leadsTo(folder / (name + ".xml")), leadsTo(levels / (name + ".xml")))
            << name << " is not beside the art, or does not lead to its source";

    engine::logcapture::start();
    game->loadPressed();
    EXPECT_FALSE(engine::logcapture::contains("No level files."));
    ASSERT_NE(game->fileListLayer, nullptr);
    EXPECT_TRUE(game->fileListLayer->isVisible());
    std::set<std::string> listed;
    engine::MenuLabelItem* twelve = nullptr;
    for (engine::Node* child : game->fileListMenu->getChildren())
        if (auto* item = dynamic_cast<engine::MenuLabelItem*>(child)) {
            listed.insert(item->getLabel()->getString());
            if (item->getLabel()->getString() == "Level_012") twelve = item;
        }
    EXPECT_EQ(listed, shipped);

    ASSERT_NE(twelve, nullptr);
    twelve->activate();
    tick(0.5);
    EXPECT_EQ(game->floor, 12);
    EXPECT_EQ(PlatformCalls::getCurLevel(), 12);
    EXPECT_FALSE(game->fileListLayer->isVisible());
}

} // namespace

// The level-file browser on a launched game whose level folder is a scratch
// directory: which names are listed and in what order, opening, closing and
// rebuilding, the two failures, and a tapped name starting its floor.
// Items are tapped and the list dragged through the real touch dispatch.
#include "FloorFixture.h"

#include "app/General.h"
#include "platform/PlatformCalls.h"
#include "ui/Windows.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"

#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/TouchDispatcher.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The browser needs this file to find the level folder: with it removed, a press reports that the
// directory could not be opened. Its content does not matter, so the tests write it empty.
const char* const probe = "gamefield_tileset1.png";

// Tests press through loadPressed and then read the menu and layer the game holds. Both pointers
// are null until a press has read the folder, and closing hides the objects without removing them.
class LevelBrowser : public FloorTest {
protected:
    void SetUp() override
    {
        FloorTest::SetUp();
        scratch.write(probe, "");
    }

    // Writes a floor with nothing but a hero. The column is the one thing that differs between
    // files, so heroStartCol tells which file was loaded.
    void writeLevel(int n, int heroCol = 2) { writeFloor(n, "<hero x=\"" + std::to_string(heroCol) + "\" y=\"3\"/>"); }

    // Returns the texts in child order, so comparing with a vector checks the order of the list as
    // well as its content. No menu yet counts as an empty list.
    std::vector<std::string> listed() const
    {
        std::vector<std::string> texts;
        if (!game->fileListMenu) return texts;
        for (engine::Node* child : game->fileListMenu->getChildren())
            if (auto* item = dynamic_cast<engine::MenuLabelItem*>(child)) texts.push_back(item->getLabel()->getString());
        return texts;
    }
    // Menu and layer are separate objects and have to be visible together. The null checks come
    // first because a failed first press creates neither.
    bool shown() const
    {
        return game->fileListMenu && game->fileListMenu->isVisible() && game->fileListLayer &&
               game->fileListLayer->isVisible();
    }
    // Sliding layers anywhere under the game scene: old lists must be gone.
    static int listsUnder(const engine::Node* node)
    {
        // A match does not end the descent, so a list nested inside another would be counted as
        // well.
        int count = dynamic_cast<const SlidingLayer*>(node) ? 1 : 0;
        for (const engine::Node* child : node->getChildren()) count += listsUnder(child);
        return count;
    }
    // Finds the entry with exactly this text, or null. Unlike listed() it does not check the menu
    // pointer, so the list must have been opened before.
    engine::MenuLabelItem* item(const std::string& text) const
    {
        for (engine::Node* child : game->fileListMenu->getChildren())
            if (auto* entry = dynamic_cast<engine::MenuLabelItem*>(child))
                if (entry->getLabel()->getString() == text) return entry;
        return nullptr;
    }
    // World y grows upwards from the bottom edge, view y downwards from the top. In a window 480
    // high, world y 100 becomes view y 380; x stays.
    static engine::Vec2 toView(engine::Vec2 world) { return {world.x, General::windowSize.height - world.y}; }
    // The middle is taken in the node's own space and then converted through its parents, so the
    // scroll offset of the list is included.
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Both events carry the same touch id and the same point, so the finger never moves and the
    // touch cannot pass for a drag. Whatever takes touches at that point receives it, not
    // necessarily the intended item.
    static void tap(engine::Vec2 world)
    {
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        touches.touchBegan(1, toView(world));
        touches.touchEnded(1, toView(world));
    }
};

} // namespace

TEST_F(LevelBrowser, ListsOnlyLevelFilesOfTheLoaderSchemeInListingOrder)
{
    // Written out of order so that the expected order cannot come from the order of creation. With
    // three padded digits, order by name and order by number agree: 002 before 010 before 100.
    for (int n : {2, 10, 1, 100}) writeLevel(n);
    // Names outside the scheme, and files of floors the building does not have.
    for (const char* other : {"tiles.plist", "notes.XML", "Level_003.XML", "Level_7.xml", "readme.xml",
                              "Level_abc.xml", "Level_0050.xml", "Level_004.xml.bak", "Level_005.xmlx",
                              "Level_000.xml", "Level_101.xml", "Level_999.xml"})
        scratch.write(other, "<hero x=\"2\" y=\"3\"/>");

    // The names above each miss one condition: lower-case .xml at the very end, exactly three
    // digits after the prefix, and a number from 1 to 100.
    game->loadPressed();
    EXPECT_TRUE(shown());
    EXPECT_EQ(listed(), (std::vector<std::string>{"Level_001", "Level_002", "Level_010", "Level_100"}));
}

TEST_F(LevelBrowser, PressingOpensAndClosesAndEachOpeningRebuildsTheList)
{
    writeLevel(1);
    game->loadPressed();
    EXPECT_TRUE(shown());
    game->loadPressed();
    EXPECT_FALSE(game->fileListLayer->isVisible());
    EXPECT_FALSE(game->fileListMenu->isVisible());

    // Added while the list is closed. It can only appear if the next press reads the folder again
    // instead of showing the hidden list.
    writeLevel(2);
    game->loadPressed();
    EXPECT_TRUE(shown());
    EXPECT_EQ(listed(), (std::vector<std::string>{"Level_001", "Level_002"}));
    // The rebuilt list has to replace the old layer. If it were just added on top, two would be
    // found here.
    EXPECT_EQ(listsUnder(game), 1);
}

TEST_F(LevelBrowser, WithoutLevelFilesNothingShowsAndTheNextPressLooksAgain)
{
    // The probe file is in place, so the folder can be read and simply holds no levels. This is a
    // different outcome from the unreadable folder, with its own message.
    scratch.write("tiles.plist", "");
    game->loadPressed();
    EXPECT_TRUE(engine::logcapture::contains("No level files."));
    // The layer exists even though there was nothing to list, so it is hidden rather than null.
    EXPECT_FALSE(game->fileListLayer->isVisible());

    writeLevel(1);
    // As nothing was showing, this press opens a list; it does not count as the closing half of a
    // pair.
    game->loadPressed();
    EXPECT_TRUE(shown());
    EXPECT_EQ(listed(), std::vector<std::string>{"Level_001"});
}

TEST_F(LevelBrowser, AnUnreadableDirectoryKeepsTheListThereWas)
{
    writeLevel(1);
    // From here the folder cannot be found, though the level file is still in it. On a first press
    // there is no older list to fall back on, so both pointers stay null.
    std::filesystem::remove(scratch / probe);
    game->loadPressed();
    EXPECT_TRUE(engine::logcapture::contains("Error. Could not open directory."));
    EXPECT_EQ(game->fileListMenu, nullptr);
    EXPECT_EQ(game->fileListLayer, nullptr);

    scratch.write(probe, "");
    // One press opens and the next closes, which leaves a hidden list holding Level_001 for the
    // second failure.
    game->loadPressed();
    game->loadPressed();
    ASSERT_FALSE(shown());

    std::filesystem::remove(scratch / probe);
    // The new file tells an old list from a rebuilt one: had the folder been read, Level_002 would
    // be listed too.
    writeLevel(2);
    game->loadPressed();
    EXPECT_TRUE(shown()) << "the old list opens";
    EXPECT_EQ(listed(), std::vector<std::string>{"Level_001"});
}

TEST_F(LevelBrowser, ATappedNameStartsItsFloor)
{
    struct Case {
        int floor;
        int heroCol; // tells the floors' files apart
        bool tutorial;
    };
    const Case cases[] = {{50, 4, true}, {3, 6, false}};
    // Both files exist before the first pass, so each list offers both names and the tap has to
    // pick the right one.
    for (const Case& c : cases) writeLevel(c.floor, c.heroCol);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        // Both flags are raised in each pass so that the checks after the tap see them being
        // lowered, not merely still false.
        game->keepTheme = true;
        game->inMainMenu = true;
        audio->clear();
        game->loadPressed();
        ASSERT_TRUE(shown());
        // Nine characters and the terminator fit in 16, for example "Level_050".
        char text[16];
        std::snprintf(text, sizeof text, "Level_%03d", c.floor);
        engine::MenuLabelItem* entry = item(text);
        ASSERT_NE(entry, nullptr);

        tap(centreOf(entry));
        EXPECT_EQ(game->floor, c.floor);
        EXPECT_EQ(PlatformCalls::getCurLevel(), c.floor);
        // The column comes from the file, so this proves the right file was loaded, not only that
        // the number was stored.
        EXPECT_EQ(game->heroStartCol, c.heroCol);
        EXPECT_EQ(game->tutorialShowing, c.tutorial);
        EXPECT_EQ(game->playLocked, c.tutorial) << "without a tutorial play starts at once";
        EXPECT_FALSE(game->inMainMenu);
        EXPECT_FALSE(game->keepTheme);
        EXPECT_FALSE(game->fileListLayer->isVisible());
        EXPECT_FALSE(game->fileListMenu->isVisible());
        if (game->mainMenu) {
            for (engine::Node* child : game->mainMenu->getChildren()) EXPECT_EQ(child->getOpacity(), 0);
        }
        for (engine::Node* node : std::vector<engine::Node*>{game->playButton, game->restartButton, game->menuButton,
                                                             game->nextFloorBackground})
            EXPECT_EQ(node->getOpacity(), 0);
        // Exactly one sound for opening the list and tapping a name together, since the record was
        // cleared before the press.
        EXPECT_EQ(audio->playedEffects(), std::vector<std::string>{"tap.mp3"});
    }
}

// An item whose text names no floor (the list never makes one) stores
// nothing and leaves the game where it was.
TEST_F(LevelBrowser, AnItemOfNoFloorIsIgnored)
{
    PlatformCalls::setCurLevel(7);
    game->floor = 7;
    for (const char* text : {"Level_000", "Level_101", "Level_999", "Level_-01", "Level"}) {
        SCOPED_TRACE(text);
        // The handler is called directly with a hand-made item, so the item's own callback stays
        // empty and its text is all that counts.
        game->loadLevel2(engine::MenuLabelItem::create(engine::Label::createWithSystemFont(text, "Arial", 35),
                                                       [](engine::MenuLabelItem*) {}));
        EXPECT_EQ(PlatformCalls::getCurLevel(), 7);
        // The stored value is read as well as the current one. The default of -1 would show up if
        // nothing had ever been stored.
        EXPECT_EQ(engine::KeyValueStore::instance().getInt("curLevel", -1), 7);
        EXPECT_EQ(game->floor, 7);
        EXPECT_TRUE(engine::logcapture::contains("is no floor of the building"));
    }
}

TEST_F(LevelBrowser, TheEndOfALongListScrollsIntoViewAndCanBeChosen)
{
    for (int n = 1; n <= 30; ++n) writeLevel(n);
    // In play the main menu's buttons are faded out and let touches through.
    if (game->mainMenu)
        for (engine::Node* child : game->mainMenu->getChildren()) child->setOpacity(0);
    game->loadPressed();
    ASSERT_TRUE(shown());
    // Precondition for the rest: a list that fits the window would show its last name without any
    // scrolling.
    ASSERT_GT(game->fileListLayer->getContentSize().height, General::windowSize.height);

    // Push the list up well past its end, beside the names, and let it settle.
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    // Ten steps of 200 carry the finger from y 300 to 2300, far beyond the window. The tick after
    // each move lets the game run a frame, and the five seconds after release let the list come to
    // rest.
    engine::Vec2 finger(60, 300);
    touches.touchBegan(1, toView(finger));
    for (int i = 0; i < 10; ++i) {
        finger += engine::Vec2(0, 200);
        touches.touchMoved(1, toView(finger));
        tick(1.0 / 60);
    }
    touches.touchEnded(1, toView(finger));
    tick(5);

    engine::MenuLabelItem* last = item("Level_030");
    ASSERT_NE(last, nullptr);
    // Measured after the list has settled, because the position changes while it moves. The tap
    // then works only if the item takes touches where it is drawn.
    const engine::Vec2 centre = centreOf(last);
    EXPECT_GT(centre.y, 0);
    EXPECT_LT(centre.y, General::windowSize.height);
    tap(centre);
    EXPECT_EQ(game->floor, 30);
}

// A listed file that does not load stores nothing, keeps the floor that was
// there and leaves the list up to choose another.
TEST_F(LevelBrowser, AFileThatDoesNotLoadStoresNothing)
{
    PlatformCalls::setCurLevel(7);
    game->floor = 7;
    game->inMainMenu = true;
    for (const char* bytes : {"<hero x=\"1\"", ""}) {
        SCOPED_TRACE(bytes);
        // The same file name is used for both contents, a cut-off tag and an empty file, so the
        // second pass overwrites the first.
        scratch.write("Level_012.xml", bytes);
        game->loadPressed();
        ASSERT_TRUE(shown());
        engine::MenuLabelItem* entry = item("Level_012");
        ASSERT_NE(entry, nullptr);

        tap(centreOf(entry));
        EXPECT_EQ(PlatformCalls::getCurLevel(), 7);
        EXPECT_EQ(engine::KeyValueStore::instance().getInt("curLevel", -1), 7);
        EXPECT_EQ(game->floor, 7);
        EXPECT_TRUE(game->inMainMenu);
        EXPECT_TRUE(shown());
        EXPECT_TRUE(engine::logcapture::contains("floor 12 could not be loaded; nothing stored"));
        // The list is still open after the failed load, so this press closes it. Without it the
        // press at the start of the next pass would close the list instead of opening it.
        game->loadPressed();
    }
}

// Opened during play, the list pauses the floor first: nothing moves under
// it, and no touch on it reaches the pause window or the field beneath.
// Closed again, the pause window is there to resume from.
TEST_F(LevelBrowser, OpensOverPausedPlayAndNothingUnderItTakesATouch)
{
    writeLevel(2);
    play(3, "<hero x=\"2\" y=\"3\"/>\n<zombies><zombie x=\"14\" y=\"17\" type=\"2\" direction=\"0\"/></zombies>");
    tick(1.5);
    ASSERT_FALSE(game->playLocked);
    ASSERT_FALSE(game->windowOpen);
    ASSERT_FALSE(game->zombieGroups.empty());
    const TaggedSprite* hunter = game->zombieGroups[0][0];

    game->loadPressed();
    ASSERT_TRUE(shown());
    EXPECT_TRUE(game->windowOpen) << "play paused first";
    tick(0.5);
    const engine::Vec2 hunterAt = hunter->getPosition();
    const engine::Vec2 heroAt = game->heroSprite->getPosition();
    tick(2);
    EXPECT_EQ(hunter->getPosition(), hunterAt) << "the hunter walked under the list";
    EXPECT_EQ(game->heroSprite->getPosition(), heroAt);

    // Taps on the pause window's buttons (the two names stand higher up)
    // and a swipe over the field.
    engine::Node* pause = windowImage(game->pauseWindow);
    ASSERT_NE(pause, nullptr);
    for (engine::Node* child : pause->getChildren())
        if (child->getTag() == hotSpotTag) tap(child->convertToWorldSpaceAR({}));
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    touches.touchBegan(1, toView({20, 500}));
    touches.touchMoved(1, toView({200, 500}));
    touches.touchEnded(1, toView({200, 500}));
    tick(0.5);
    EXPECT_TRUE(game->windowOpen) << "a touch on the list reached the pause window";
    EXPECT_EQ(hunter->getPosition(), hunterAt);

    game->loadPressed();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(game->windowOpen) << "closing the list leaves play paused";
    game->resumePressed();
    tick(1);
    EXPECT_FALSE(game->windowOpen);
}

// A drag that starts on a name scrolls the list as one beside the names
// does, and chooses nothing; a tap on the name afterwards chooses it.
TEST_F(LevelBrowser, ADragStartingOnANameScrollsAndChoosesNothing)
{
    for (int n = 1; n <= 30; ++n) writeLevel(n);
    game->floor = 7;
    game->inMainMenu = true;
    game->loadPressed();
    ASSERT_TRUE(shown());
    const float before = game->fileListLayer->getPositionY();

    engine::MenuLabelItem* fifth = item("Level_005");
    ASSERT_NE(fifth, nullptr);
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    engine::Vec2 finger = centreOf(fifth);
    touches.touchBegan(1, toView(finger));
    for (int i = 0; i < 5; ++i) {
        finger += engine::Vec2(0, 40);
        touches.touchMoved(1, toView(finger));
        tick(1.0 / 60);
    }
    touches.touchEnded(1, toView(finger));
    EXPECT_GE(game->fileListLayer->getPositionY(), before + 150) << "the list did not follow the drag";
    EXPECT_EQ(game->floor, 7) << "a drag chose a floor";
    EXPECT_TRUE(shown());

    tick(3);
    tap(centreOf(fifth));
    EXPECT_EQ(game->floor, 5);
}

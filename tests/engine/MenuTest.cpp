// Menus: vertical layout, which touches a menu claims and swallows, when an
// item is activated, and call-backs that tear the menu down.
#include "support/VisualFixture.h"

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace {

using engine::Label;
using engine::Menu;
using engine::MenuLabelItem;
using engine::Stage;
using engine::Vec2;

// view() mirrors y at this height, so it must match the stage's, or touches land on the wrong row.
// World y 610 becomes view y 526.
constexpr float kWinHeight = 1136;

// World (y up) to view (y down).
Vec2 view(Vec2 world) { return {world.x, kWinHeight - world.y}; }

// Puts a counting listener behind the menus under test: a touch that a menu swallows leaves
// belowBegan alone, one that it lets through raises it.
class MenuTest : public enginetest::VisualTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it already use the stage.
        VisualTest::SetUp();
        scene = engine::Scene::create();
        Stage::instance().runWithScene(scene);
        below = engine::TouchListener::create();
        below->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
            ++belowBegan;
            return true;
        };
        // Lower priorities are asked first, so 100 places this listener after a menu that keeps
        // its default priority.
        Stage::instance().touches().addListener(below, 100);
    }

    // A label of `size` points: 0.55·size wide per letter and 1.2·size high.
    MenuLabelItem* item(const std::string& text, float size = 20)
    {
        // Records the item passed to the call-back, so a test can check which items were activated
        // and in what order.
        return MenuLabelItem::create(Label::createWithSystemFont(text, "Arial", size),
                                     [this](MenuLabelItem* chosen) { activated.push_back(chosen); });
    }

    void tap(Vec2 world) { press(world, world); }
    // Plays one finger through a whole touch. It starts at `from` but both moves and ends at `to`,
    // so a press with two different points is a slide.
    void press(Vec2 from, Vec2 to)
    {
        Stage::instance().touches().touchBegan(1, view(from));
        Stage::instance().touches().touchMoved(1, view(to));
        Stage::instance().touches().touchEnded(1, view(to));
    }

    engine::Scene* scene = nullptr;
    engine::TouchListener* below = nullptr;
    int belowBegan = 0;
    std::vector<MenuLabelItem*> activated;
};

struct AlignCase {
    const char* label;
    // Holds one entry per item; `scales` and `expectedY` need the same length, since the test
    // reads them with the same index.
    std::vector<float> fontSizes;
    std::vector<float> scales;
    float padding;
    std::vector<float> expectedY;
};

class MenuAlignTest : public MenuTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(MenuAlignTest, StacksItemsFromTheTopCentredOnTheOrigin)
{
    const AlignCase& c = GetParam();
    Menu* menu = Menu::create({});
    for (std::size_t i = 0; i < c.fontSizes.size(); ++i) {
        MenuLabelItem* entry = item("Level_00" + std::to_string(i), c.fontSizes[i]);
        // Scaling has to come before the layout, which stacks scaled heights. Two 12 high items
        // with scales 2 and 1 take 24 + 12 = 36, from y 18 down to −18, so their centres are 6 and
        // −12.
        entry->setScale(c.scales[i]);
        menu->addItem(entry);
    }

    // Padding goes between items only, so a single item stays at 0 with a padding of 5. With no
    // items the call must simply do nothing.
    menu->alignItemsVertically(c.padding);

    // Stops the test on a wrong count, before the loop below indexes the children.
    ASSERT_EQ(menu->getChildrenCount(), c.expectedY.size());
    for (std::size_t i = 0; i < c.expectedY.size(); ++i) {
        EXPECT_FLOAT_EQ(menu->getChildren()[i]->getPositionX(), 0) << i;
        EXPECT_NEAR(menu->getChildren()[i]->getPositionY(), c.expectedY[i], 1e-4) << i;
    }
}

// Heights 12, 24 and 36 with padding 20 stack to 112: centres 50, 12, −38.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MenuAlignTest,
    testing::Values(AlignCase{"three_heights", {10, 20, 30}, {1, 1, 1}, 20, {50, 12, -38}},
                    AlignCase{"one_item", {20}, {1}, 5, {0}},
                    AlignCase{"scale_counts", {10, 10}, {2, 1}, 0, {6, -12}},
                    AlignCase{"no_items", {}, {}, 20, {}}),
    [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.label); });

TEST_F(MenuTest, AnItemTakesItsLabelsSizeAndCentre)
{
    MenuLabelItem* entry = item("Level_012", 35);

    EXPECT_EQ(entry->getLabel()->getParent(), entry);
    EXPECT_EQ(entry->getContentSize(), entry->getLabel()->getContentSize());
    EXPECT_EQ(entry->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Equal corners in the world, on top of equal sizes, mean that the label covers its item
    // exactly.
    EXPECT_EQ(entry->getLabel()->convertToWorldSpace(Vec2()), entry->convertToWorldSpace(Vec2()));
}

TEST_F(MenuTest, NullItemsAndLabelsAreRefusedWithALogLine)
{
    EXPECT_EQ(MenuLabelItem::create(nullptr, nullptr), nullptr);
    // A list of one null item: the menu is still made, but stays empty.
    Menu* menu = Menu::create({nullptr});
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    EXPECT_EQ(logCount("no label given"), 1);
    EXPECT_EQ(logCount("no item given"), 1);
}

// Items 110 × 24 at (0, 12) and (0, −12) of a menu at (320, 568) scaled by 2:
// in the world the upper item spans x 210..430, y 568..616.
class MenuTouchTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // Both texts have ten letters, so at size 20 each item is 10 × 11 = 110 wide and 24 high.
        first = item("Play_Again");
        second = item("Level_File");
        menu = Menu::create({first, second});
        // The layout works in the menu's own space, so the position and scale set afterwards move
        // and enlarge the finished stack.
        menu->alignItemsVertically(0);
        menu->setPosition(320, 568);
        menu->setScale(2);
        scene->addChild(menu);
    }

    MenuLabelItem* first = nullptr;
    MenuLabelItem* second = nullptr;
    Menu* menu = nullptr;
};

TEST_F(MenuTouchTest, ATapOnAnItemActivatesItAndIsSwallowed)
{
    // Unscaled, the item would end at x 320 + 55 = 375 and y 568 + 24 = 592.
    tap({425, 610}); // inside only because the menu is scaled

    ASSERT_EQ(activated, std::vector<MenuLabelItem*>{first});
    EXPECT_EQ(belowBegan, 0);

    // The lower item spans y 520 to 568 in the world.
    tap({320, 540});
    EXPECT_EQ(activated, (std::vector<MenuLabelItem*>{first, second}));
}

TEST_F(MenuTouchTest, TouchesThatMissOrSlideOffActivateNothing)
{
    tap({440, 610}); // right of the items
    EXPECT_EQ(belowBegan, 1);

    // The item under the finger at the start and at the end must be the same. Both slides begin on
    // an item, so the menu claims them and belowBegan stays at 1.
    press({320, 600}, {320, 540}); // from the upper item to the lower one
    press({320, 600}, {600, 900});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(belowBegan, 1);

    Stage::instance().touches().touchBegan(1, view({320, 600}));
    // A cancelled touch activates nothing, even though it is still over the item it began on.
    Stage::instance().touches().touchCancelled(1, view({320, 600}));
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTouchTest, OneTouchAtATime)
{
    Stage::instance().touches().touchBegan(1, view({320, 600}));
    // While the menu holds touch 1 it doesn't claim touch 2, which goes on to the listener below.
    // Ending touch 2 on the lower item therefore activates nothing, and touch 1 still activates
    // the upper one.
    Stage::instance().touches().touchBegan(2, view({320, 540}));
    Stage::instance().touches().touchEnded(2, view({320, 540}));
    Stage::instance().touches().touchEnded(1, view({320, 600}));

    EXPECT_EQ(activated, std::vector<MenuLabelItem*>{first});
    EXPECT_EQ(belowBegan, 1);
}

struct InertCase {
    const char* label;
    // A plain function pointer, so the cases can use only lambdas without captures and get what
    // they change as arguments.
    void (*makeInert)(engine::Scene*, Menu*, MenuLabelItem*);
};

class InertMenuTest : public MenuTouchTest, public testing::WithParamInterface<InertCase> {};

TEST_P(InertMenuTest, LetsTheTouchThrough)
{
    GetParam().makeInert(scene, menu, first);

    tap({320, 600});

    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(belowBegan, 1);
}

INSTANTIATE_TEST_SUITE_P(
    States, InertMenuTest,
    testing::Values(InertCase{"item_disabled", [](engine::Scene*, Menu*, MenuLabelItem* i) { i->setEnabled(false); }},
                    InertCase{"item_hidden", [](engine::Scene*, Menu*, MenuLabelItem* i) { i->setVisible(false); }},
                    InertCase{"menu_hidden", [](engine::Scene*, Menu* m, MenuLabelItem*) { m->setVisible(false); }},
                    InertCase{"parent_hidden", [](engine::Scene* s, Menu*, MenuLabelItem*) { s->setVisible(false); }},
                    InertCase{"off_stage",
                              [](engine::Scene*, Menu* m, MenuLabelItem*) {
                                  // This reference keeps the menu alive through its removal;
                                  // autorelease then gives it up later, not at once.
                                  m->retain();
                                  m->removeFromParent();
                                  m->autorelease();
                              }}),
    [](const testing::TestParamInfo<InertCase>& info) { return std::string(info.param.label); });

TEST_F(MenuTouchTest, ListensOnlyWhileOnStageAtItsPriority)
{
    engine::TouchDispatcher& touches = Stage::instance().touches();
    // The menu and `below`.
    EXPECT_EQ(touches.listenerCount(), 2u);

    menu->retain();
    menu->removeFromParent();
    EXPECT_EQ(touches.listenerCount(), 1u);

    // Behind the other listener now: it claims and swallows first.
    menu->setTouchPriority(200);
    // Without this the touch would go on from `below` to the menu and activate the item.
    below->setSwallowTouches(true);
    scene->addChild(menu);
    // The scene holds the menu by now, so the reference taken before the removal can go.
    menu->release();
    EXPECT_EQ(touches.listenerCount(), 2u);
    tap({320, 600});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(belowBegan, 1);
}

TEST_F(MenuTouchTest, ACallBackMayRemoveTheMenuItRunsIn)
{
    MenuLabelItem* quit = MenuLabelItem::create(Label::createWithSystemFont("Quit", "Arial", 20),
                                                [this](MenuLabelItem*) {
                                                    // The item is removed while its own call-back runs.
                                                    // The push_back after it still reads the captured
                                                    // `this`, so the running call-back must outlive its
                                                    // item.
                                                    menu->removeAllChildren();
                                                    menu->removeFromParent();
                                                    activated.push_back(nullptr);
                                                });
    // With the menu's scale of 2, y 100 in the menu is 568 + 200 = 768 in the world.
    quit->setPosition(0, 100);
    menu->addItem(quit);
    engine::PendingReleases::drain(); // the menu's only owner is the scene now

    tap({320, 768});

    // The null entry is written last in the call-back, so it shows that the call-back ran to its
    // end, and just once.
    EXPECT_EQ(activated, std::vector<MenuLabelItem*>{nullptr});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Stage::instance().touches().listenerCount(), 1u);
    // The same spot is empty now: the tap reaches `below`, which the first one didn't.
    tap({320, 768});
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_EQ(belowBegan, 1);
}

} // namespace

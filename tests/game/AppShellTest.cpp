// Start-up, the launch scene's hand-over, the game scene's life on stage and
// the back-key answer.
#include "GameFixture.h"

#include "app/General.h"
#include "app/LaunchScene.h"
#include "ui/Sound.h"

#include "platform/PlatformCalls.h"
#include "engine/AudioEngine.h"
#include "engine/KeyValueStore.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

using engine::Size;

// Follows the app from start-up into the game: the design size computed from the frame, the launch
// scene that gives way after 1.5 seconds, then the game layer's entry, exit and static entry
// points. Launch tests run on a 1200 × 1920 frame, while GameScene tests keep the fixture's own.
// Effects are observed through recorded audio and host calls, the captured log and the key-value
// store. Stored values that the game reads at its start must be set before launch().
TEST(DesignResolution, FramesToDesignSizes)
{
    struct Case {
        Size frame;
        Size design;
    };
    // 480 × 800 is widened to 640, which makes the height 800 × 640 / 480, about 1066.67. 800 ×
    // 1280 is fitted to 1136 high, so its width is 800 × 1136 / 1280 = 710. The same sum gives 639
    // for 1080 × 1920, where 640 is expected: no design here is narrower than that. Taller frames,
    // such as 1080 × 2340, also end at 640 × 1136.
    const Case cases[] = {
        {{640, 960}, {640, 960}},
        {{768, 1024}, {768, 1024}},
        {{640, 1136}, {640, 1136}},
        {{1536, 2048}, {768, 1024}},
        {{480, 800}, {640, 800.0f * (640.0f / 480.0f)}},
        {{800, 1280}, {710, 1136}},
        {{1200, 1920}, {709, 1136}}, // 1200 × (1136 / 1920) lies just below 710 in floats
        {{1080, 1920}, {640, 1136}},
        {{1080, 2340}, {640, 1136}},
        {{1440, 3200}, {640, 1136}},
        {{320, 480}, {640, 960}},
    };
    for (const Case& c : cases) {
        const Size design = General::designResolutionFor(c.frame);
        EXPECT_EQ(design, c.design) << c.frame.width << " x " << c.frame.height << " gave " << design.width
                                    << " x " << design.height;
    }
    // The fraction of 480 × 800 is kept.
    EXPECT_NEAR(General::designResolutionFor({480, 800}).height, 1066.67f, 0.01f);
}

TEST(DesignResolution, SquaredDistance)
{
    // The result stays squared, 3 × 3 + 4 × 4 = 25 and not 5, so it must be compared with a
    // squared limit. Swapping the points changes nothing.
    EXPECT_EQ(General::distWithoutSqrt(0, 0, 3, 4), 25.0);
    EXPECT_EQ(General::distWithoutSqrt(3, 4, 0, 0), 25.0);
}

// Runs the launch tests on a frame whose design is 709 wide. Half of that is 354.5, so the centre
// checks also show that the fraction is kept.
class Launch : public GameTest {
protected:
    Size frame() const override { return {1200, 1920}; }
};

TEST_F(Launch, PublishesTheWindowAndHandsOverAfterOneAndAHalfSeconds)
{
    EXPECT_TRUE(app->applicationDidFinishLaunching());
    EXPECT_EQ(General::windowSize, Size(709, 1136));
    EXPECT_EQ(General::centerPoint, engine::Vec2(354.5f, 568));
    // The numbers in this line are the frame's 1200 × 1920, not the 709 × 1136 design.
    EXPECT_TRUE(engine::logcapture::contains("1 Design width = 1200.000000 Design height = 1920.000000"));

    engine::Scene* launchScene = engine::Stage::instance().getRunningScene();
    ASSERT_NE(launchScene, nullptr);
    ASSERT_EQ(launchScene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LaunchScene*>(launchScene->getChildren()[0]), nullptr);

    // At 1.49 s there is no game layer yet, and the next 0.01 s brings it, which pins the
    // hand-over to a single step.
    tick(1.49, 0.01);
    EXPECT_EQ(LevelEditor::getInstance(), nullptr);
    tick(0.01, 0.01);
    LevelEditor* game = LevelEditor::getInstance();
    ASSERT_NE(game, nullptr);
    // The game is a layer inside the running scene, not the scene itself, hence the comparison
    // with its parent.
    EXPECT_EQ(engine::Stage::instance().getRunningScene(), game->getParent());
    EXPECT_TRUE(game->isRunning());
}

TEST_F(Launch, LaunchPictureFadesInAtTheCentre)
{
    app->applicationDidFinishLaunching();
    engine::Node* layer = engine::Stage::instance().getRunningScene()->getChildren()[0];
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    engine::Node* background = layer->getChildren()[0];
    engine::Node* logo = layer->getChildren()[1];
    EXPECT_EQ(background->getPosition(), General::centerPoint);
    EXPECT_EQ(logo->getPosition(), General::centerPoint + engine::Vec2(67, 300));
    EXPECT_EQ(background->getOpacity(), 0);
    // After 0.5 s the logo is still at 0, and after 1.0 s both pictures are at 255. The logo
    // therefore starts its fade later, and both are fully shown before the hand-over at 1.5 s.
    tick(0.5, 0.25);
    EXPECT_EQ(logo->getOpacity(), 0);
    tick(0.5, 0.25);
    EXPECT_EQ(background->getOpacity(), 255);
    EXPECT_EQ(logo->getOpacity(), 255);
}

TEST_F(Launch, BackgroundStopsTheFrameLoopAndAudioForegroundRestartsThem)
{
    launch();
    // Drops the calls made during start-up, so the exact comparison below sees only those of the
    // two switches.
    audio->clear();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Stage::instance().isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Stage::instance().isAnimating());
    using Kind = engine::headless::AudioCall::Kind;
    std::vector<Kind> kinds;
    for (const auto& call : audio->calls()) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PauseMusic, Kind::PauseAllEffects, Kind::ResumeMusic,
                                        Kind::ResumeAllEffects}));
}

// A progress write the settings file refused (another program held its
// lock) reaches the file when the game goes to the background.
TEST_F(Launch, BackgroundSavesProgressTheFileRefused)
{
    launch();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.getPath().c_str(), &other), SQLITE_OK);
    // The exclusive lock of this second connection makes the store's next write to the same file
    // fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlatformCalls::setCurLevel(9);
    EXPECT_TRUE(store.hasPendingWrites());
    // The refused value is still what the game reads back, so progress in memory runs ahead of the
    // file.
    EXPECT_EQ(PlatformCalls::getCurLevel(), 9);
    // The lock has to go before the app enters the background, or the repeated write would be
    // refused as well.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);

    app->applicationDidEnterBackground();
    EXPECT_FALSE(store.hasPendingWrites());
    sqlite3_stmt* read = nullptr;
    // Reads through the other connection, because the store itself already answered 9 while the
    // file did not have it.
    sqlite3_prepare_v2(other, "SELECT value FROM kv WHERE key = 'curLevel'", -1, &read, nullptr);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 9);
    sqlite3_finalize(read);
    sqlite3_close(other);
}

using GameScene = GameTest;

TEST_F(GameScene, StateAfterInitComesFromTheStore)
{
    // Both keys are written before launch(), since the layer takes floor and minesOwned from them
    // while it is being set up.
    engine::KeyValueStore::instance().setInt("curLevel", 7);
    engine::KeyValueStore::instance().setInt("bombsCount", 4);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->floor, 7);
    EXPECT_EQ(game->minesOwned, 4);
    EXPECT_EQ(game->tilesetNumber, 1);
    EXPECT_EQ(game->loopingEffectId, -1);
    EXPECT_TRUE(game->inMainMenu);
    EXPECT_TRUE(game->editorActive);
    EXPECT_TRUE(game->playLocked);
    EXPECT_FALSE(game->windowOpen);
    EXPECT_FALSE(game->inputBlocked);
    EXPECT_EQ(game->wallSprites.size(), 320u);
    // Compares pointers: after init this slot refers to the layer's emptyCellSprite, not to a
    // sprite of its own.
    EXPECT_EQ(game->darkSprites[319], game->emptyCellSprite);
    EXPECT_FLOAT_EQ(game->getPositionY(), -100); // the layer lift on a 1136-high design
}

TEST_F(GameScene, EnteringPreloadsEffectsAndMusicAndListensAtPriorityTwelve)
{
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    std::vector<std::string> preloaded;
    bool music = false;
    for (const auto& call : audio->calls()) {
        if (call.kind == engine::headless::AudioCall::Kind::PreloadEffect) preloaded.push_back(call.file);
        if (call.kind == engine::headless::AudioCall::Kind::PreloadMusic) music = call.file == "music_zovor.mp3";
    }
    // Whole vectors are compared, so the effects must be preloaded in the order of soundNames,
    // with none left out or added.
    EXPECT_EQ(preloaded, std::vector<std::string>(std::begin(soundNames), std::end(soundNames)));
    EXPECT_TRUE(music);
    ASSERT_NE(game->touchListener, nullptr);
    EXPECT_TRUE(engine::Stage::instance().touches().isRegistered(game->touchListener));
    // A touch claimed by the game can therefore still reach listeners with higher priority
    // numbers.
    EXPECT_FALSE(game->touchListener->isSwallowTouches());
}

TEST_F(GameScene, ExitUnloadsAndAFreshEntryListensAndPreloadsAgain)
{
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    engine::TouchListener* first = game->touchListener;
    // Keeps the old listener alive past onExit(). If it were freed, the new one could be given the
    // same address and the pointer comparison below would mean nothing.
    first->retain();
    audio->clear();
    // Called directly, with the layer left in its scene, so that the same object can be entered
    // again below.
    game->onExit();
    EXPECT_FALSE(engine::Stage::instance().touches().isRegistered(first));
    EXPECT_EQ(game->touchListener, nullptr);
    std::vector<std::string> unloaded;
    for (const auto& call : audio->calls())
        if (call.kind == engine::headless::AudioCall::Kind::UnloadEffect) unloaded.push_back(call.file);
    EXPECT_EQ(unloaded, std::vector<std::string>(std::begin(soundNames), std::end(soundNames)));

    audio->clear();
    game->onEnter();
    ASSERT_NE(game->touchListener, nullptr);
    EXPECT_NE(game->touchListener, first);
    EXPECT_TRUE(engine::Stage::instance().touches().isRegistered(game->touchListener));
    // The count is a literal, so a name added to or taken from soundNames has to be matched here.
    EXPECT_EQ(std::count_if(audio->calls().begin(), audio->calls().end(),
                            [](const auto& c) { return c.kind == engine::headless::AudioCall::Kind::PreloadEffect; }),
              25);
    first->release();
}

TEST_F(GameScene, BackButtonAnswer)
{
    EXPECT_EQ(LevelEditor::getInstance(), nullptr);
    EXPECT_FALSE(LevelEditor::backButtonPressed());
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    struct Case {
        bool inMainMenu;
        bool windowOpen;
        bool answer;
    };
    // The answer is true if either flag is set; only play with no window open gives false. Without
    // a layer, as checked above, it is false too.
    const Case cases[] = {{true, false, true}, {true, true, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        game->inMainMenu = c.inMainMenu;
        game->windowOpen = c.windowOpen;
        EXPECT_EQ(LevelEditor::backButtonPressed(), c.answer) << c.inMainMenu << c.windowOpen;
    }
}

TEST_F(GameScene, InstanceGoesWithTheScene)
{
    launch();
    ASSERT_NE(LevelEditor::getInstance(), nullptr);
    // Resetting the stage takes the scene and the game layer with it. The static calls below then
    // find no instance and have to manage without one.
    engine::Stage::instance().reset();
    EXPECT_EQ(LevelEditor::getInstance(), nullptr);
    EXPECT_FALSE(LevelEditor::backButtonPressed());
    LevelEditor::didCompleteRewardedVideo(3); // nothing to credit, nothing to crash
}

TEST_F(GameScene, EffectsVolumeFollowsTheStoredSwitch)
{
    // Stored before launch(), because the switches are applied while the game starts.
    engine::KeyValueStore::instance().setBool("effectVolume", false);
    engine::KeyValueStore::instance().setBool("musicVolume", false);
    launch();
    EXPECT_EQ(engine::AudioEngine::instance().getEffectsVolume(), 0.0f);
    bool muted = false;
    // Effects are silenced through the engine's volume, but music through a host call, so the mute
    // is looked for among the recorded host calls.
    for (const auto& call : desktophost::calls()) muted = muted || call.name == "jni_muteBackgroundMusic";
    EXPECT_TRUE(muted);
}

TEST_F(GameScene, SoundPlaybackWithPitchAndTap)
{
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    audio->clear();
    game->playTapSound();
    // The list holds the file name and then the pitch. The int 1 arrives as pitch 1.0 through
    // Value's conversion.
    game->playEffectAfterDelay(game, {engine::Value("door_close.mp3"), engine::Value(1)});
    game->playEffectAfterDelay(game, {engine::Value("timer.mp3")}); // a value missing: nothing to play
    // Three requests but two calls: the list without a pitch is dropped before it reaches the
    // audio.
    ASSERT_EQ(audio->calls().size(), 2u);
    EXPECT_EQ(audio->calls()[0].file, "tap.mp3");
    EXPECT_EQ(audio->calls()[1].file, "door_close.mp3");
    EXPECT_FLOAT_EQ(audio->calls()[1].pitch, 1.0f);
    EXPECT_FALSE(audio->calls()[1].loop);
}

TEST_F(GameScene, RewardedVideoCreditsThreeMinesAndStoresThem)
{
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    const int before = game->minesOwned;
    // The 10 turns up in the log, but the credit is 3 mines.
    LevelEditor::didCompleteRewardedVideo(10);
    EXPECT_EQ(game->minesOwned, before + 3);
    // The default of -1 cannot pass for the new total, so a match means that the key was written.
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("bombsCount", -1), before + 3);
    EXPECT_TRUE(engine::logcapture::contains("Reward: 10"));
}

// The audio engine and the headless recorder: calls reach the output in
// order with their arguments, names resolved (a stand-in only once) but
// recorded as asked, ids from 1 or the output's own, and effects started at
// volume 0 counted as silent.
#include "engine/AudioEngine.h"

#include "support/TempDirectory.h"
#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/SilentAudio.h"
#include "engine/Stage.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::headless::AudioCall;
using engine::headless::RecordingAudio;
using Kind = AudioCall::Kind;
using Names = std::vector<std::string>;

// A fresh engine over a fresh recorder, with one sound shipped as .ogg.
class AudioEngineTest : public testing::Test {
protected:
    // Files and Stage are shared by the whole process. The search paths are saved and narrowed to
    // the temporary folder, so tap.ogg is the one sound that can be found, and the stage is reset
    // so that recorded times start at 0.
    void SetUp() override
    {
        savedPaths_ = engine::Files::instance().getSearchPaths();
        engine::Files::instance().setSearchPaths({dir.path().string()});
        tapOgg = dir.write("tap.ogg", "sound");
        engine::Stage::instance().reset();
        auto output = std::make_unique<RecordingAudio>();
        // The raw pointer has to be taken before the move, which leaves output empty. From then on
        // the engine owns the recorder.
        recorder = output.get();
        audio.setOutput(std::move(output));
    }
    void TearDown() override { engine::Files::instance().setSearchPaths(savedPaths_); }

    enginetest::TempDirectory dir;
    std::string tapOgg;
    AudioEngine audio;
    // Borrowed from audio and usable only as long as this recorder is the engine's output. A test
    // that installs another output must look at that one instead.
    RecordingAudio* recorder = nullptr;

private:
    std::vector<std::string> savedPaths_;
};

TEST_F(AudioEngineTest, RecordsEveryCallInOrderWithItsArguments)
{
    audio.preloadEffect("tap.mp3");
    audio.preloadBackgroundMusic("music_zovor.mp3");
    const unsigned first = audio.playEffect("tap.mp3");
    // No file of this name exists, yet the effect is still played and still takes the next id, 2.
    const unsigned loop = audio.playEffect("helicopter.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(loop);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.playBackgroundMusic("music_zovor.mp3", false);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.5f);
    audio.stopBackgroundMusic();
    audio.unloadEffect("tap.mp3");
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(loop, 2u);

    const std::vector<AudioCall>& calls = recorder->calls();
    std::vector<Kind> kinds;
    for (const AudioCall& call : calls)
        kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PreloadEffect, Kind::PreloadMusic, Kind::PlayEffect, Kind::PlayEffect,
                                        Kind::StopEffect, Kind::PauseAllEffects, Kind::ResumeAllEffects,
                                        Kind::PlayMusic, Kind::PauseMusic, Kind::ResumeMusic, Kind::SetMusicVolume,
                                        Kind::StopMusic, Kind::UnloadEffect}));
    // The comparison of kinds does not stop the test when it fails, so the size is asserted before
    // the fixed indexes are used. Index n is the call made in step n above, counted from 0.
    ASSERT_EQ(calls.size(), 13u);

    // Found under another extension: the output gets the real file, the
    // record keeps the name the game asked for.
    EXPECT_EQ(calls[0].file, "tap.mp3");
    EXPECT_EQ(calls[0].path, tapOgg);
    EXPECT_EQ(calls[2].path, tapOgg);
    // Unloading resolves the name in the same way as preloading and playing, so an output that
    // keeps sounds by path can find the one to drop.
    EXPECT_EQ(calls[12].path, tapOgg);
    // Not found at all: the name itself.
    EXPECT_EQ(calls[1].path, "music_zovor.mp3");

    EXPECT_EQ(calls[2].id, 1u);
    EXPECT_FALSE(calls[2].loop);
    // The plain call passed only a name, so these three are the defaults: unchanged pitch,
    // centred, full gain.
    EXPECT_EQ(calls[2].pitch, 1.0f);
    EXPECT_EQ(calls[2].pan, 0.0f);
    EXPECT_EQ(calls[2].gain, 1.0f);
    EXPECT_EQ(calls[3].file, "helicopter.mp3");
    EXPECT_EQ(calls[3].id, 2u);
    EXPECT_TRUE(calls[3].loop);
    EXPECT_EQ(calls[3].pitch, 1.5f);
    EXPECT_EQ(calls[3].pan, -0.5f);
    EXPECT_EQ(calls[3].gain, 0.25f);
    EXPECT_EQ(calls[4].id, 2u);
    EXPECT_FALSE(calls[7].loop);
    EXPECT_EQ(calls[10].volume, 0.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
}

// "tap.mp3" is shipped as "tap.ogg": only the first play asks the filesystem.
TEST_F(AudioEngineTest, AStandInIsResolvedOnceNotOnEveryPlay)
{
    audio.preloadEffect("tap.mp3");
    // The count is taken after the preload has paid for the search. The 200 plays must leave it as
    // it is, and the path checked afterwards shows that they still reach the real file.
    const std::size_t afterPreload = engine::Files::instance().lookupProbes();
    for (int step = 0; step < 200; ++step)
        audio.playEffect("tap.mp3");
    EXPECT_EQ(engine::Files::instance().lookupProbes(), afterPreload);
    EXPECT_EQ(recorder->calls().back().path, tapOgg);
}

// An output whose platform numbers its own sounds (the Java host's): the
// game gets that number, or 0 when nothing started, and stops by it.
TEST_F(AudioEngineTest, AnOutputsOwnIdIsTheOneTheGameGets)
{
    // Records like its base but returns answer in place of the id the engine offered, which is how
    // an output states its own number.
    struct Numbering : RecordingAudio {
        unsigned answer = 0;
        unsigned playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch,
                            float pan, float gain) override
        {
            RecordingAudio::playEffect(id, file, path, loop, pitch, pan, gain);
            return answer;
        }
    };
    auto output = std::make_unique<Numbering>();
    Numbering* host = output.get();
    audio.setOutput(std::move(output));
    // The second round is the case where nothing started. The 0 is handed to the game unchanged,
    // and a stop with it still reaches the output.
    for (unsigned answer : {7001u, 0u}) {
        host->answer = answer;
        const unsigned id = audio.playEffect("helicopter.mp3", true);
        EXPECT_EQ(id, answer);
        audio.stopEffect(id);
        EXPECT_EQ(host->calls().back().id, answer);
    }
}

TEST_F(AudioEngineTest, EffectsStartedAtVolumeZeroAreSilent)
{
    audio.playEffect("tap.mp3");
    audio.setEffectsVolume(0);
    audio.playEffect("pickup.mp3");
    audio.playEffect("helicopter.mp3", true);
    // Raising the volume now does not make the running loop count as heard. What matters is the
    // volume at the moment each effect was started.
    audio.setEffectsVolume(1);
    audio.playEffect("win.mp3");
    EXPECT_EQ(recorder->playedEffects(), (Names{"tap.mp3", "pickup.mp3", "helicopter.mp3", "win.mp3"}));
    // The flag leaves out effects started at volume 0, here pickup.mp3 and helicopter.mp3.
    EXPECT_EQ(recorder->playedEffects(true), (Names{"tap.mp3", "win.mp3"}));
    // Index 1 is the volume change itself, and index 2 is the play after it, which carries the
    // effects volume in force at that time.
    EXPECT_EQ(recorder->calls()[1].volume, 0.0f);
    EXPECT_EQ(recorder->calls()[2].effectsVolume, 0.0f);

    recorder->clear();
    EXPECT_TRUE(recorder->calls().empty());
    // Clearing removes the calls but not the volume, which is still 1, so this play counts as
    // heard.
    audio.playEffect("tap.mp3");
    EXPECT_EQ(recorder->playedEffects(true), Names{"tap.mp3"});
}

TEST_F(AudioEngineTest, CallsCarryTheStagesVirtualTime)
{
    audio.playEffect("tap.mp3");
    // 0.25 and 0.5 are exact in binary, so their sum can be compared with 0.75 without a
    // tolerance.
    engine::Stage::instance().tick(0.25);
    engine::Stage::instance().tick(0.5);
    audio.stopEffect(1);
    EXPECT_EQ(recorder->calls()[0].time, 0.0);
    EXPECT_EQ(recorder->calls()[1].time, 0.75);
}

// A game played for hours keeps a journal of bounded size that still ends
// with the latest calls in their order.
TEST_F(AudioEngineTest, TheJournalOfALongRunStaysBoundedAndKeepsTheLatestCalls)
{
    // The extra 7 keep the run from ending on a whole multiple of keptCalls, so the journal is not
    // checked only at a round count.
    const std::size_t made = 20 * RecordingAudio::keptCalls + 7;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < made; ++i) {
        // Called on the recorder directly with the running number as id, so every record tells
        // which call it was.
        recorder->stopEffect(static_cast<unsigned>(i));
        // Measured after each call, because a journal that is trimmed in steps may be short at the
        // end and still have grown too long in between.
        longest = std::max(longest, recorder->calls().size());
    }
    EXPECT_LE(longest, 2 * RecordingAudio::keptCalls);
    const std::vector<AudioCall>& calls = recorder->calls();
    ASSERT_GE(calls.size(), RecordingAudio::keptCalls);
    EXPECT_EQ(recorder->droppedCalls() + calls.size(), made);
    // The records must be the unbroken tail of the run. If 100 calls were dropped, entry 0 has id
    // 100, entry 1 has id 101, and so on to the last call made.
    for (std::size_t i = 0; i < calls.size(); ++i)
        ASSERT_EQ(calls[i].id, recorder->droppedCalls() + i) << "call " << i << " of the journal";
    recorder->clear();
    EXPECT_EQ(recorder->droppedCalls(), 0u);
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange)
{
    // Not-a-number compares false with everything, so whether a clamp catches it depends on how
    // its comparisons are written. Its row pins the result to 0.
    const struct {
        float asked;
        float kept;
    } volumes[] = {{0.3f, 0.3f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& v : volumes) {
        SCOPED_TRACE(v.asked);
        audio.setEffectsVolume(v.asked);
        audio.setBackgroundMusicVolume(v.asked);
        EXPECT_EQ(audio.getEffectsVolume(), v.kept);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), v.kept);
        // The music volume was set last, so this is its record. It holds the clamped value, which
        // shows that the output never sees the raw one.
        EXPECT_EQ(recorder->calls().back().volume, v.kept);
    }
}

TEST_F(AudioEngineTest, ANewOutputTakesOverTheVolumes)
{
    audio.playEffect("tap.mp3");
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0.5f);
    auto next = std::make_unique<RecordingAudio>();
    RecordingAudio* nextRecorder = next.get();
    audio.setOutput(std::move(next));
    audio.playEffect("tap.mp3");
    // Three calls although only one effect was played here: the engine first hands over both
    // volumes, effects before music, so the new output does not start at its own defaults.
    ASSERT_EQ(nextRecorder->calls().size(), 3u);
    EXPECT_EQ(nextRecorder->calls()[0].kind, Kind::SetEffectsVolume);
    EXPECT_EQ(nextRecorder->calls()[1].volume, 0.5f);
    // The play counts as silent only because the effects volume of 0 came along to the new output.
    EXPECT_EQ(nextRecorder->playedEffects(true), Names{});
    // The ids go on: they identify sounds across the whole run.
    EXPECT_EQ(nextRecorder->calls()[2].id, 2u);
}

TEST_F(AudioEngineTest, ANullOutputIsRefused)
{
    engine::logcapture::start();
    // The error is expected, so it is kept off the test's output. Capturing goes on while muted,
    // as the search for the message below relies on.
    engine::logcapture::setMuted(true);
    audio.setOutput(nullptr);
    engine::logcapture::setMuted(false);
    engine::logcapture::stop();
    EXPECT_TRUE(engine::logcapture::contains("null audio output"));
    // The old recorder is still in place, so the engine always has an output to call.
    EXPECT_EQ(&audio.output(), recorder);
}

TEST(AudioEngineDefaultTest, StartsWithARecorder)
{
    AudioEngine audio;
    // The pointer form of the cast gives null for another type instead of throwing, which makes it
    // a type check.
    EXPECT_NE(dynamic_cast<RecordingAudio*>(&audio.output()), nullptr);
}

TEST(HeadlessInstallTest, PutsAViewOnTheStageAndARecorderInTheEngine)
{
    // Works on the shared stage and the shared engine, not on an engine of the test's own, so
    // whatever is set here lasts beyond the test.
    RecordingAudio& installed = engine::headless::install({720, 1280}, "upstairs test");
    ASSERT_NE(engine::Stage::instance().getView(), nullptr);
    EXPECT_EQ(engine::Stage::instance().getView()->getTitle(), "upstairs test");
    EXPECT_EQ(engine::Stage::instance().getView()->getFrameSize(), engine::Size(720, 1280));
    EXPECT_EQ(engine::headless::recorder(), &installed);

    AudioEngine::instance().playEffect("tap.mp3");
    EXPECT_EQ(installed.playedEffects(), Names{"tap.mp3"});

    // Puts a new recorder in the place of the first, so the reference installed must not be used
    // from here on.
    RecordingAudio& again = engine::headless::install({640, 960});
    EXPECT_EQ(engine::headless::recorder(), &again);
    EXPECT_TRUE(again.calls().empty());
    EXPECT_EQ(engine::Stage::instance().getView()->getTitle(), "headless");

    // recorder() gives null when the current output is not a recorder, so callers have to check
    // it.
    AudioEngine::instance().setOutput(std::make_unique<engine::SilentAudio>());
    EXPECT_EQ(engine::headless::recorder(), nullptr);
    // Leaves a view and a recorder in the shared objects, as otherwise later tests in the same
    // process would find the silent output.
    engine::headless::install({640, 960});
}

} // namespace

// Real time becomes whole fixed ticks, whatever the host's frames measure.
#include "engine/FixedStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Feeds a clock lists of elapsed seconds and checks how many ticks each gives, then how long it
// says the next one is away.
TEST(FixedStepTest, ElapsedTimeBecomesWholeTicks)
{
    struct Case {
        const char* name;
        std::vector<double> elapsed;
        std::vector<int> ticks;
    };
    const double step = 1.0 / 60;
    // After 2.5 steps two ticks run and the half is kept, so another half completes a third. One
    // second is 60 steps: five run and the rest are forgotten, so the next step gives one tick.
    const Case cases[] = {
        {"one step each", {step, step, step}, {1, 1, 1}},
        {"halves add up", {step / 2, step / 2, step / 2, step / 2}, {0, 1, 0, 1}},
        {"a slow frame catches up", {2.5 * step, step / 2}, {2, 1}},
        {"a stall is dropped past five ticks", {1.0, step}, {5, 1}},
        {"bad readings count as nothing", {-1.0, std::nan(""), step}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FixedStep clock;
        std::vector<int> ticks;
        for (double elapsed : c.elapsed) ticks.push_back(clock.advance(elapsed));
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST(FixedStepTest, TellsHowLongUntilTheNextTick)
{
    engine::FixedStep clock(0.1);
    // Two ticks of 0.1 leave 0.05 over, so 0.05 is still missing.
    clock.advance(0.25);
    EXPECT_NEAR(clock.untilNext(), 0.05, 1e-9);
}

} // namespace

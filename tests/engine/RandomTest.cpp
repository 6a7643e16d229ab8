// The random source: a seed fixes the whole sequence.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> draw(int count)
{
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(engine::random32());
    return values;
}

TEST(RandomTest, SameSeedReplaysTheSequence)
{
    engine::seedRandom(1234);
    const std::vector<std::uint32_t> first = draw(100);
    engine::seedRandom(1234);
    EXPECT_EQ(draw(100), first);
    engine::seedRandom(1235);
    EXPECT_NE(draw(100), first);
}

TEST(RandomTest, IsTheStandardThirtyTwoBitTwister)
{
    // Pinned so that recorded replays stay valid: the 10000th draw after the
    // standard seed is the value the C++ standard fixes for mt19937.
    engine::seedRandom(5489);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = engine::random32();
    EXPECT_EQ(value, 4123659995u);
}

} // namespace

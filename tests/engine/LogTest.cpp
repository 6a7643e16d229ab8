// The log: one line per call on stderr, the newline added only when missing;
// the capture keeps lines without it; the platform log puts priority and tag
// in front.
#include "support/CapturedLog.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogPriority;
namespace logcapture = engine::logcapture;

class LogTest : public testing::Test {
protected:
    enginetest::CapturedLog log;
};

TEST_F(LogTest, WritesOneNewlinePerLineToStderr)
{
    logcapture::setMuted(false);
    testing::internal::CaptureStderr();
    engine::log("first %d", 1);
    engine::log("second %s\n", "two");
    engine::log("%s", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "first 1\nsecond two\n\n");
    EXPECT_EQ(logcapture::lines(), (std::vector<std::string>{"first 1", "second two", ""}));
}

TEST_F(LogTest, PlatformLogPutsPriorityAndTagInFront)
{
    engine::platformLog(LogPriority::Debug, "main", "started %s", "up");
    engine::platformLog(LogPriority::Info, "net", "online");
    engine::platformLog(LogPriority::Warning, "ads", "slow");
    engine::platformLog(LogPriority::Error, "gl", "lost context\n");
    engine::platformLog(LogPriority::Error, nullptr, "untagged");
    EXPECT_EQ(logcapture::lines(), (std::vector<std::string>{"D/main: started up", "I/net: online", "W/ads: slow",
                                                             "E/gl: lost context", "E/: untagged"}));
}

TEST_F(LogTest, LongLinesAreNotCut)
{
    const std::string text(10000, 'x');
    engine::log("%s!", text.c_str());
    ASSERT_EQ(logcapture::lines().size(), 1u);
    EXPECT_EQ(logcapture::lines()[0], text + "!");
}

TEST_F(LogTest, CaptureRunsFromStartToStopAndStartClearsIt)
{
    engine::log("old line");
    logcapture::start();
    engine::log("kept line");
    logcapture::stop();
    engine::log("after stop");
    EXPECT_EQ(logcapture::lines(), std::vector<std::string>{"kept line"});
    EXPECT_TRUE(logcapture::contains("kept"));
    EXPECT_FALSE(logcapture::contains("old"));
    EXPECT_FALSE(logcapture::contains("after"));
}

TEST_F(LogTest, MutedLinesAreCapturedButNotWritten)
{
    testing::internal::CaptureStderr();
    engine::log("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(logcapture::contains("quiet"));
}

} // namespace

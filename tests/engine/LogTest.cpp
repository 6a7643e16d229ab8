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

// A line of megabytes (a host's string) is cut at 16 KiB, never inside a
// character, and says how much is missing, in the log and on stderr alike.
TEST_F(LogTest, OverlongLinesAreCutAtACharacterBoundary)
{
    struct Case {
        std::string text;
        std::string keptEnd;
        std::size_t kept;
    };
    const std::string huge(8'000'000, 'n');
    // "ж" is two bytes: the bound falls between them.
    const std::string cyrillic = std::string(16383, 'a') + "\xd0\xb6" + std::string(10, 'b');
    const Case cases[] = {
        {huge, "n [... 7983616 more bytes]", 16384},
        {cyrillic, "a [... 12 more bytes]", 16383},
        {std::string(16384, 'e'), "e", 16384},
    };
    logcapture::setMuted(false);
    for (const Case& c : cases) {
        logcapture::start();
        testing::internal::CaptureStderr();
        engine::log("%s", c.text.c_str());
        const std::string written = testing::internal::GetCapturedStderr();
        ASSERT_EQ(logcapture::lines().size(), 1u);
        const std::string& line = logcapture::lines()[0];
        EXPECT_EQ(line.compare(0, c.kept, c.text, 0, c.kept), 0);
        EXPECT_EQ(line.substr(c.kept - 1), c.keptEnd);
        EXPECT_EQ(written, line + "\n");
    }
    logcapture::start();
    engine::platformLog(LogPriority::Info, "host", "%s", huge.c_str());
    EXPECT_EQ(logcapture::lines()[0].substr(16383), "n [... 7983624 more bytes]");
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

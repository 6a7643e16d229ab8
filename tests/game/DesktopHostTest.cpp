// The desktop host: which URLs reach the opener, music through the audio
// engine, the language code from the environment, and answers that stay
// valid after the call.
#include "host/DesktopHost.h"

#include "engine/Headless.h"
#include "support/CapturedLog.h"
#include "support/TempDirectory.h"
#include "engine/Log.h"
#include "platform/HostServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using desktophost::Call;
using engine::headless::AudioCall;
namespace logcapture = engine::logcapture;

// The journal, the answers and the URL opener belong to desktophost, not to a test object, so each
// test must find them reset and leave them reset. The order of the tests then does not matter.
class DesktopHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        desktophost::clearCalls();
        desktophost::answers() = {};
        desktophost::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // A null opener brings back the real one and drops the lambda that points into this
        // fixture.
        desktophost::setUrlOpener(nullptr);
        desktophost::clearCalls();
        desktophost::answers() = {};
    }

    enginetest::CapturedLog log;
    std::vector<std::string> opened;
};

TEST_F(DesktopHostTest, OnlyWebPagesReachTheOpener)
{
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://play.example.org/store/apps?id=1", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"https:/one-slash", false},
        {" https://leading.space", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        // A null argument is journalled as "(null)", so one string serves both as the trace label
        // and as the expected journal entry.
        const std::string shown = c.url ? c.url : "(null)";
        SCOPED_TRACE(shown);
        opened.clear();
        desktophost::clearCalls();
        logcapture::start();
        jni_openURL(c.url);
        // The journal holds the call whether or not the URL is then opened; a refusal shows only
        // in the opener's list and in the log.
        const std::vector<Call> journal = {{"jni_openURL", {shown}}};
        EXPECT_EQ(desktophost::calls(), journal);
        if (c.opens) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(logcapture::contains("openURL: refusing")) << "a refusal is logged";
        }
    }
}

// The real opener, with a stand-in "xdg-open" first on PATH that writes its
// arguments to a file: the URL arrives as one argument, and nothing in it
// is run by a shell.
TEST_F(DesktopHostTest, DefaultOpenerPassesTheUrlAsOneArgument)
{
    enginetest::TempDirectory dir;
    const std::string argsFile = dir / "args";
    // printf repeats its format for each argument, so the file holds the argument count and then
    // every argument, each ended by a bar. Writing to a .tmp name and renaming it means the
    // waiting loop below cannot find a half-written file.
    const std::string script = dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + argsFile +
                                                             ".tmp\" && mv \"" + argsFile + ".tmp\" \"" + argsFile + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied before setenv runs, because the pointer from getenv may no longer be good once the
    // variable changes.
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", ((dir / "bin") + ":" + savedPath).c_str(), 1);
    desktophost::setUrlOpener(nullptr);

    // Command substitution, a semicolon, spaces and quotes: a shell would create the file "ran" or
    // split the text into several arguments.
    const std::string url = "https://example.org/?q=$(touch " + (dir / "ran") + ") ; x 'y'";
    jni_openURL(url.c_str());
    setenv("PATH", savedPath.c_str(), 1);

    // The script runs in a process of its own, so its result is polled for, at most 500 times 10
    // ms, or five seconds. If it never comes, the stream below reads nothing and the comparison
    // fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(argsFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(argsFile);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "1|" + url + "|");
    // A shell would expand the substitution before starting xdg-open, so once the argument file
    // exists, a missing "ran" is real proof and not just early.
    EXPECT_FALSE(std::filesystem::exists(dir / "ran"));
}

TEST_F(DesktopHostTest, MusicGoesThroughTheAudioEngine)
{
    engine::headless::RecordingAudio* audio = engine::headless::recorder();
    ASSERT_NE(audio, nullptr);
    audio->clear();

    jni_playBackgroundMusic();
    jni_muteBackgroundMusic();
    jni_unmuteBackgroundMusic();
    jni_stopBackgroundMusic();

    const std::vector<AudioCall>& calls = audio->calls();
    // Must be an ASSERT, since the lines below index into the list. Exactly four calls also means
    // that muting neither stops nor restarts the music: it sets the volume to 0, and unmuting sets
    // it to 1.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PlayMusic);
    EXPECT_EQ(calls[0].file, "music_zovor.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::SetMusicVolume);
    EXPECT_EQ(calls[1].volume, 0.0f);
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::SetMusicVolume);
    EXPECT_EQ(calls[2].volume, 1.0f);
    EXPECT_EQ(calls[3].kind, AudioCall::Kind::StopMusic);
}

TEST_F(DesktopHostTest, NoAdvertisementsUnlessATestSaysSo)
{
    EXPECT_FALSE(jni_showFlurry());
    EXPECT_FALSE(jni_isRewardedVideoAvailable());
    EXPECT_FALSE(jni_showRewardedVideo());
    EXPECT_FALSE(jni_isAdcolonyVideoAvailable());
    EXPECT_FALSE(jni_showAdcolonyVideo());
    EXPECT_FALSE(jni_isPromoVersion());
    EXPECT_FALSE(jni_isLoggedIn());
    // The answers are read at the time of the call, so a change made here shows at once in the
    // next one. TearDown puts the default back.
    desktophost::answers().showFlurry = true;
    EXPECT_TRUE(jni_showFlurry());
}

TEST_F(DesktopHostTest, JournalKeepsCallsInOrderWithTheirArguments)
{
    jni_loginFacebook(true);
    // The largest unsigned 64-bit value, 2^64 - 1; formatted as a signed number it would be
    // journalled as -1.
    jni_deleteRequestByID(18446744073709551615ull);
    jni_giveKey(nullptr, -1);
    jni_updateTopScoreLeaderboard(77);
    const std::vector<Call> expected = {
        {"jni_loginFacebook", {"true"}},
        {"jni_deleteRequestByID", {"18446744073709551615"}},
        {"jni_giveKey", {"(null)", "-1"}},
        {"jni_updateTopScoreLeaderboard", {"77"}},
    };
    EXPECT_EQ(desktophost::calls(), expected);
    EXPECT_TRUE(logcapture::contains("jni_loginFacebook"));
}

// Sets the three locale variables for one test and restores them afterwards.
class LocaleEnvironment {
public:
    // A null argument unsets the variable, which is not the same as setting it to an empty string.
    LocaleEnvironment(const char* all, const char* messages, const char* lang)
    {
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    ~LocaleEnvironment()
    {
        // A variable that was unset before is unset again, not left behind empty.
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    // A copy would restore the environment a second time, at the wrong moment.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // The old value is stored as a string of its own before the variable is changed, since the
        // change may invalidate what getenv returned.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DesktopHostTest, LanguageComesFromTheLocaleVariables)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL wins over LC_MESSAGES, and that over LANG: es_ES, fr_FR and ru_RU together give "ES".
    // The part before the territory, encoding or modifier is put in capitals, so "ca_ES@valencia"
    // gives "CA". C, POSIX and a code with a digit, such as "r2", fall back to "EN".
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "RU"},
        {nullptr, nullptr, "de", "DE"},
        {nullptr, nullptr, "ca_ES@valencia", "CA"},
        {nullptr, nullptr, "fil_PH", "FIL"},
        {nullptr, "fr_FR.UTF-8", "ru_RU.UTF-8", "FR"},
        {"es_ES", "fr_FR", "ru_RU", "ES"},
        {"", nullptr, "ru_RU", "RU"}, // an empty variable counts as unset
        {nullptr, nullptr, nullptr, "EN"},
        {nullptr, nullptr, "C", "EN"},
        {nullptr, nullptr, "C.UTF-8", "EN"},
        {nullptr, nullptr, "POSIX", "EN"},
        {nullptr, nullptr, "r2_D2", "EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " / " + (c.messages ? c.messages : "-") + " / " +
                     (c.lang ? c.lang : "-"));
        LocaleEnvironment environment(c.all, c.messages, c.lang);
        EXPECT_STREQ(jni_getLocalizationStr("LANGUAGE_ISO"), c.expected);
    }
}

TEST_F(DesktopHostTest, LocalizedStringsStayValidAfterTheCall)
{
    const char* english = nullptr;
    {
        LocaleEnvironment environment(nullptr, nullptr, "en_GB");
        english = jni_getLocalizationStr("LANGUAGE_ISO");
    }
    std::string key = "PLAY_BUTTON";
    const char* text = jni_getLocalizationStr(key.c_str());
    // The longer text overwrites or moves the key's buffer, so an answer that merely pointed into
    // the caller's string would no longer read "PLAY_BUTTON".
    key.assign("SOMETHING ELSE ENTIRELY, LONG ENOUGH TO MOVE THE BUFFER");
    {
        LocaleEnvironment environment(nullptr, nullptr, "ru_RU");
        // A second language answer must not overwrite the first: with one shared buffer, english
        // would now read "RU".
        EXPECT_STREQ(jni_getLocalizationStr("LANGUAGE_ISO"), "RU");
    }
    EXPECT_STREQ(english, "EN");
    EXPECT_STREQ(text, "PLAY_BUTTON"); // other keys answer themselves
    // A null key gives an empty string, so the caller always has text to read here.
    EXPECT_STREQ(jni_getLocalizationStr(nullptr), "");
}

} // namespace

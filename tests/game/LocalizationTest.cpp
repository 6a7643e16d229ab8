// The language checks compare the host's code exactly, and a missing answer
// reads as empty text.
#include "platform/Localization.h"

#include "host/DesktopHost.h"

#include <gtest/gtest.h>

namespace {

class LocalizationTest : public testing::Test {
protected:
    // The answers outlive a single test, so they are emptied here to keep one test's language code
    // from reaching the next.
    void TearDown() override { desktophost::answers() = {}; }
};

TEST_F(LocalizationTest, LanguageChecksCompareTheHostCodeExactly)
{
    struct Case {
        const char* code;
        bool english;
        bool russian;
    };
    // The lower-case codes rule out a comparison that ignores case, and ENG rules out a match on
    // the first two letters. Codes other than the two exact ones make both checks false.
    const Case cases[] = {
        {"EN", true, false}, {"RU", false, true}, {"en", false, false}, {"ru", false, false},
        {"ENG", false, false}, {"", false, false}, {"DE", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        desktophost::answers().strings["LANGUAGE_ISO"] = c.code;
        EXPECT_EQ(Localization::isEnglishLanguage(), c.english);
        EXPECT_EQ(Localization::isRussianLanguage(), c.russian);
    }
}

TEST_F(LocalizationTest, GetStringPassesTheHostTextThrough)
{
    desktophost::answers().strings["TITLE"] = "Наверх";
    EXPECT_STREQ(Localization::getString("TITLE"), "Наверх");
    // A null key is accepted and also reads as empty text.
    EXPECT_STREQ(Localization::getString(nullptr), "");
    EXPECT_FALSE(Localization::isIphone4());
}

} // namespace

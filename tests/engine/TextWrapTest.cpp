// Wrapping on the headless estimate (0.55 em a code point): at size 10 and
// width 55 a line holds ten characters.
#include "engine/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WrapCase {
    const char* text;
    // The expected lines, without their line breaks.
    std::vector<std::string> lines;
};

TEST(TextWrap, BreaksBetweenWordsKeepsBreaksAndCutsWordsTooLong)
{
    const engine::TextFont font{"Arial", 10, true};
    // "one two three" would be 13 characters, so the break falls after "two", while "three four"
    // fills a line exactly. A cut word's last piece shares its line: "uvwxyz end" is ten. Twelve
    // two-byte letters split as ten and two, which shows that code points are counted and not
    // bytes. Empty text gives one empty line.
    const WrapCase cases[] = {
        {"short", {"short"}},
        {"ten chars!", {"ten chars!"}},
        {"one two three four", {"one two", "three four"}},
        {"kept\nbreak here too", {"kept", "break here", "too"}},
        {"abcdefghijklmnopqrstuvwxyz end", {"abcdefghij", "klmnopqrst", "uvwxyz end"}},
        {"a  b", {"a b"}},
        {"", {""}},
        {"line\n\nafter a gap", {"line", "", "after a", "gap"}},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::wrapLines(c.text, font, 55), c.lines);
    }
    // wrapText gives the same lines joined by line breaks.
    EXPECT_EQ(engine::wrapText("one two three four", font, 55), "one two\nthree four");
}

} // namespace

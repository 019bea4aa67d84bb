#include "common/db/WideText.h"

#include <gtest/gtest.h>

#include <string>

using tarvo::db::AssignUtf8;
using tarvo::db::ToUtf16;
using tarvo::db::ToUtf8;

// UTF-16 from the driver back to the program's UTF-8: every length of sequence, surrogate
// pairs, and lone surrogates (which become U+FFFD).
TEST(WideTextTest, Utf16ToUtf8)
{
    struct Case {
        std::u16string wide;
        std::string utf8;
    };
    const Case cases[] = {
        {u"", ""},
        {u"Lemn de fag", "Lemn de fag"},
        {u"ăâîșțĂÂÎȘȚ", "ăâîșțĂÂÎȘȚ"},
        {u"€ 1.234,50", "€ 1.234,50"},
        {u"\U0001F332 brad", "\xF0\x9F\x8C\xB2 brad"},
        {std::u16string(u"a") + char16_t(0xD800) + u"b", "a\xEF\xBF\xBD" "b"},
        {std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},
        {std::u16string(1, char16_t(0xD83C)), "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUtf8(c.wide), c.utf8);
        // Into a string that held a longer text: nothing of it stays.
        std::string reused(300, 'x');
        AssignUtf8(reused, c.wide.data(), c.wide.size());
        EXPECT_EQ(reused, c.utf8);
        // Without a lone surrogate the way back gives the same units.
        if (c.utf8.find("\xEF\xBF\xBD") == std::string::npos) {
            EXPECT_EQ(ToUtf16(c.utf8), c.wide);
        }
    }
}

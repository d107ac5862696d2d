#include "platform/services/text.h"

#include <gtest/gtest.h>

#include <string>

using platform::quotedName;

namespace {

TEST(QuotedName, EscapesControlBytesOnly) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"ui/play.png", "\"ui/play.png\""},
        {"two\nlines", "\"two\\x0alines\""},
        {std::string("nul\0end", 7), "\"nul\\x00end\""},
        {"\x1f\x7f\t\r", "\"\\x1f\\x7f\\x09\\x0d\""},
        {"h\xc3\xa9te", "\"h\xc3\xa9te\""},     // UTF-8 is kept.
        {"\x80\xff", "\"\x80\xff\""},           // So are bytes that are not UTF-8.
        {"say \"hi\" \\", "\"say \"hi\" \\\""}, // Quotes and backslashes are not control bytes.
    };
    for (const Case& c : cases)
        EXPECT_EQ(quotedName(c.text), c.shown);
}

} // namespace

#include "platform/services/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using platform::parseNumber;
using platform::quotedName;

namespace {

TEST(QuotedName, EscapesControlBytesOnly) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The NUL row gives its length, 7, because a string built from the plain literal would end
    // after "nul". Expected texts double the backslash: a newline must come out as the four
    // characters \x0a.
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

// Each text is read as all three types; nullopt where that type must refuse it.
TEST(ParseNumber, AcceptsOnlyAWholeNumberThatFits) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> int32;
        std::optional<std::int64_t> int64;
        std::optional<double> real;
    };
    const Case cases[] = {
        {"0", 0, 0, 0.0},
        {"-12", -12, -12, -12.0},
        {"-0", 0, 0, -0.0},
        {"007", 7, 7, 7.0},
        {"2147483647", INT32_MAX, INT32_MAX, 2147483647.0},
        {"-2147483648", INT32_MIN, INT32_MIN, -2147483648.0},
        {"2147483648", std::nullopt, 2147483648ll, 2147483648.0},
        {"-2147483649", std::nullopt, -2147483649ll, -2147483649.0},
        {"9223372036854775807", std::nullopt, INT64_MAX, 9223372036854775807.0},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {"-.5", std::nullopt, std::nullopt, -0.5},
        {"1e3", std::nullopt, std::nullopt, 1000.0},
        {"1e400", std::nullopt, std::nullopt, std::nullopt},  // Beyond a double.
        {"1e-400", std::nullopt, std::nullopt, std::nullopt}, // Below its smallest step.
        {"1e-310", std::nullopt, std::nullopt, 1e-310},       // Subnormal, still a double.
        {"0e-999", std::nullopt, std::nullopt, 0.0},
        {"-0.000e400", std::nullopt, std::nullopt, -0.0},
        // Nothing but the number: no sign '+', no spaces, nothing left over.
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"1.", std::nullopt, std::nullopt, 1.0},
        {"1.5.2", std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
        {"On", std::nullopt, std::nullopt, std::nullopt},
        {std::string_view("1\0", 2), std::nullopt, std::nullopt, std::nullopt},
        // Not finite.
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"-infinity", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseNumber<std::int32_t>(c.text), c.int32) << c.text;
        EXPECT_EQ(parseNumber<std::int64_t>(c.text), c.int64) << c.text;
        EXPECT_EQ(parseNumber<double>(c.text), c.real) << c.text;
        // The reader for standard libraries without a floating-point from_chars agrees.
        EXPECT_EQ(platform::detail::parseDouble(c.text), c.real) << c.text;
    }
}

TEST(ParseNumber, RangeFollowsTheType) {
    EXPECT_EQ(parseNumber<std::uint8_t>("255"), 255);
    EXPECT_EQ(parseNumber<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(parseNumber<std::uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(parseNumber<std::uint32_t>("4294967295"), UINT32_MAX);
    // Each fits a double, not a float.
    for (const char* text : {"3.5e38", "-3.5e38", "1e-46"}) {
        EXPECT_EQ(parseNumber<float>(text), std::nullopt) << text;
        EXPECT_EQ(platform::detail::parseFloat(text), std::nullopt) << text;
    }
    EXPECT_EQ(parseNumber<float>("0.25"), 0.25f);
    EXPECT_EQ(platform::detail::parseFloat("0.25"), 0.25f);
}

} // namespace

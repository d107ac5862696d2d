/*
 * Checks which addresses DeviceServices will open and how its seeded random numbers behave. The
 * address tests first pin down isWebAddress on its own, then send addresses through openUrl and
 * look at both ends: what reached the recording device and what was written to the diagnostics.
 * The random tests get their services from makeServices with fixed seeds, so a failure repeats on
 * each run.
 */
#include "platform/services/device.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using platform::DeviceServices;
using platform::isWebAddress;
using platform::RecordingDiagnostics;

namespace {

// Stands in for the real device: an address is stored instead of opened, so a test can tell a
// forwarded address from a refused one.
class RecordingDevice final : public platform::Device {
public:
    void vibrate() override {}
    void openUrl(const std::string& url) override { opened.push_back(url); }
    void setKeepScreenOn(bool) override {}
    std::vector<std::string> opened;
};

TEST(IsWebAddress, AcceptsOnlyHttpAndHttpsWithAHost) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // The accepted rows show that the scheme's case is ignored and that user, port and IPv6
    // literal may surround a host. The refused rows include authorities with only a user, a port
    // or empty brackets. The row with the embedded NUL passes its length, 19 + 1 + 5 = 25; without
    // it the string would end at the NUL and become a valid address.
    const Case cases[] = {
        {"https://example.com/store/apps/details?id=app", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/", true},
        {"hTtP://host:8080/path#top", true},
        {"https://user@host/x", true},
        {"https://[::1]:443/", true},
        {"https://h\xc3\xa9te.example/", true}, // Non-ASCII bytes are not control characters.
        {"", false},
        {"http://", false},
        {"https://", false},
        {"http:///path", false},
        {"https://?q=1", false},
        {"https://user@/x", false},
        {"https://:80/", false},
        {"https://[]/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"market://details?id=app", false},
        {"ftp://example.com", false},
        {"http:example.com", false},
        {"//example.com", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\tpath", false},
        {"https://example.com/\npath", false},
        {"https://example.com\\@evil.com", false},
        {std::string("https://example.com\0.evil", 25), false},
        {"https://example.com/\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWebAddress(c.url), c.accepted) << '"' << c.url << '"';
}

TEST(DeviceServices, OpensWebAddressesThroughTheBackend) {
    RecordingDevice device;
    RecordingDiagnostics diagnostics;
    DeviceServices services(device, diagnostics, 1);
    EXPECT_TRUE(services.openUrl("https://example.com/apps?id=7"));
    EXPECT_EQ(device.opened, (std::vector<std::string>{"https://example.com/apps?id=7"}));
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST(DeviceServices, RefusesOtherAddressesWithOneDiagnosticLine) {
    const std::string refused[] = {
        "javascript:alert(1)",        "file:///etc/passwd", "intent://x", "http://", "",
        "https://a.com/\nforged line"};
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        // A new device and new diagnostics for each address, so the single line counted below
        // belongs to this one.
        RecordingDevice device;
        RecordingDiagnostics diagnostics;
        DeviceServices services(device, diagnostics, 1);
        EXPECT_FALSE(services.openUrl(url));
        EXPECT_TRUE(device.opened.empty());
        // Fatal, because lines[0] is read below.
        ASSERT_EQ(diagnostics.lines.size(), 1u);
        EXPECT_TRUE(diagnostics.contains("only http and https addresses are opened"));
        // The last address contains a newline; if it were copied raw into the message, one refusal
        // would read as two lines.
        EXPECT_EQ(diagnostics.lines[0].find('\n'), std::string::npos);
    }
}

DeviceServices makeServices(std::uint32_t seed) {
    // Static because the services keep using both objects after this function returns. Every
    // service made here shares them, but the random tests read neither.
    static RecordingDevice device;
    static RecordingDiagnostics diagnostics;
    return DeviceServices(device, diagnostics, seed);
}

TEST(RandomRange, DrawsBothValuesOfATwoValueRangeEvenly) {
    DeviceServices services = makeServices(12345);
    std::array<int, 2> counts{};
    constexpr int kDraws = 10000;
    for (int n = 0; n < kDraws; ++n) {
        const std::int32_t value = services.randomRange(1, 3);
        // The upper bound is exclusive, so 3 must not appear. Fatal, since value - 1 indexes a
        // two-element array.
        ASSERT_TRUE(value == 1 || value == 2) << value;
        ++counts[static_cast<std::size_t>(value - 1)];
    }
    // The standard deviation of either count is 50; 300 is six of them.
    EXPECT_NEAR(counts[0], kDraws / 2, 300);
    EXPECT_NEAR(counts[1], kDraws / 2, 300);
}

TEST(RandomRange, SameSeedGivesSameSequence) {
    const auto sequence = [](DeviceServices& services) {
        std::vector<std::int32_t> values;
        for (int n = 0; n < 50; ++n)
            values.push_back(services.randomRange(-1000, 1000));
        return values;
    };
    DeviceServices a = makeServices(7);
    DeviceServices b = makeServices(7);
    DeviceServices c = makeServices(8);
    const auto first = sequence(a);
    EXPECT_EQ(first, sequence(b));
    EXPECT_NE(first, sequence(c));
    // By now a has made 50 draws, so the sequence matches only if reseeding starts the generator
    // afresh.
    a.reseed(7);
    EXPECT_EQ(first, sequence(a));
}

// The mapping from the generator is our own, so a seed gives the same values with every
// standard library (desktop and phone): std::mt19937's first output for its default seed 5489
// is 3499211612, fixed by the C++ standard, and 3499211612 mod (2^31 - 1) = 1351727965.
TEST(RandomRange, ValuesDoNotDependOnTheStandardLibrary) {
    DeviceServices services = makeServices(5489);
    // The exclusive maximum makes the width 2147483647, and 3499211612 - 2147483647 = 1351727965;
    // a minimum of 0 adds nothing.
    EXPECT_EQ(services.randomRange(0, std::numeric_limits<std::int32_t>::max()), 1351727965);
}

TEST(RandomRange, EmptyRangesGiveTheMinimumAndWideRangesStayInside) {
    DeviceServices services = makeServices(3);
    EXPECT_EQ(services.randomRange(5, 5), 5);
    // A reversed range counts as empty, whereas -3 to -2 below holds exactly one value.
    EXPECT_EQ(services.randomRange(5, 4), 5);
    EXPECT_EQ(services.randomRange(-3, -2), -3);
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    bool sawNegative = false, sawPositive = false;
    for (int n = 0; n < 1000; ++n) {
        // This range is 4294967295 wide, more than an int32_t can hold. Seeing both signs shows
        // that the draws are not confined to one half.
        const std::int32_t value = services.randomRange(kMin, kMax);
        ASSERT_LT(value, kMax);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

} // namespace

#include <gtest/gtest.h>

#include "app/command_line.h"

using app::Options;
using app::parseCommandLine;

namespace {

TEST(CommandLine, AcceptsEveryOption) {
    auto r =
        parseCommandLine({"--data-dir", "/tmp/d", "--assets", "a", "--seed", "4294967295",
                          "--headless", "--frames", "10", "--level", "7", "--window", "450x875",
                          "--automation", "/tmp/s", "--stats", "--no-ads", "--log"});
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_EQ(o.mode, Options::Mode::Play);
    EXPECT_EQ(*o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.assets, "a");
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_EQ(*o.level, 7);
    EXPECT_EQ(*o.window, std::make_pair(450, 875));
    EXPECT_EQ(*o.automation, "/tmp/s");
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.noAds);
    EXPECT_TRUE(o.log);
    EXPECT_FALSE(parseCommandLine({}).options->log) << "the log is off unless asked for";
}

TEST(CommandLine, MadeChoosesALevelOfYourOwn) {
    auto r = parseCommandLine({"--made", "3", "--headless"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(*r.options->made, 3);
    EXPECT_FALSE(r.options->level);
}

TEST(CommandLine, PrefsCommands) {
    auto set = parseCommandLine({"prefs", "set", "Level", "12", "--data-dir", "d"});
    ASSERT_TRUE(set.options) << set.error;
    EXPECT_EQ(set.options->mode, Options::Mode::PrefsSet);
    EXPECT_EQ(set.options->prefsKey, "Level");
    EXPECT_EQ(set.options->prefsValue, "12");
    EXPECT_EQ(*set.options->dataDir, "d");
    EXPECT_EQ(parseCommandLine({"prefs", "list"}).options->mode, Options::Mode::PrefsList);
    auto listed = parseCommandLine({"prefs", "list", "--data-dir", "d"});
    ASSERT_TRUE(listed.options) << listed.error;
    EXPECT_EQ(*listed.options->dataDir, "d");
    auto before = parseCommandLine({"--data-dir", "e", "prefs", "get", "Level"});
    ASSERT_TRUE(before.options) << before.error;
    EXPECT_EQ(*before.options->dataDir, "e");
    EXPECT_EQ(before.options->mode, Options::Mode::PrefsGet);
    EXPECT_EQ(parseCommandLine({"prefs", "get", "Sound"}).options->prefsKey, "Sound");
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> refused = {
        {"--frobnicate"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "12abc"},
        {"--frames", "0"},
        {"--frames", "x"},
        {"--level"},
        {"--level", "2.5"},
        {"--level", "99999999999"},
        {"--made"},
        {"--made", "0"},
        {"--made", "x"},
        {"--window", "450"},
        {"--window", "0x0"},
        {"--window", "4097x800"},
        {"--window", "800x16384"},
        {"--window", "63x800"},
        {"--window", "axb"},
        {"--data-dir"},
        {"--assets", ""},
        {"prefs"},
        {"prefs", "get"},
        {"prefs", "set", "k"},
        {"prefs", "list", "extra"},
        {"prefs", "get", ""},
    };
    for (const auto& args : refused) {
        auto r = parseCommandLine(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_FALSE(r.options) << joined;
        EXPECT_FALSE(r.error.empty()) << joined;
    }
}

// Where each grammar refuses, and what it says: the first fault in the line is the one named.
TEST(CommandLine, RefusalsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--level", "1", "--bogus"}, "unknown argument '--bogus'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--automation"}, "--automation needs a path"},
        // Not a prefs command: --data-dir takes "prefs" as its folder.
        {{"--data-dir", "prefs", "list"}, "unknown argument 'list'"},
        {{"--seed", "1", "prefs", "list"}, "unknown argument 'prefs'"},
        {{"prefs", "remove", "k"}, "prefs takes 'list', 'get KEY' or 'set KEY VALUE'"},
        {{"prefs", "--data-dir", "d", "list"}, "prefs takes 'list', 'get KEY' or 'set KEY VALUE'"},
        {{"--data-dir", "", "prefs", "list"}, "--data-dir needs a folder"},
        {{"--data-dir", "", "prefs", "bogus"}, "--data-dir needs a folder"},
        {{"--data-dir", "d", "prefs"}, "prefs takes 'list', 'get KEY' or 'set KEY VALUE'"},
        {{"prefs", "list", "--data-dir"}, "--data-dir needs a folder"},
        {{"prefs", "list", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"prefs", "set", "k", "v", "--seed", "1"}, "unexpected argument '--seed'"},
        {{"prefs", "get", "", "--level"}, "unexpected argument '--level'"},
        {{"prefs", "set", "", "v"}, "a key cannot be empty"},
        {{"--level", "99999999999"}, "--level 99999999999 is out of range"},
        {{"--level", "-99999999999999999999999"},
         "--level -99999999999999999999999 is out of range"},
        {{"--level", "7x"}, "--level needs a level number"},
        {{"--window", "16384x16384"},
         "--window 16384x16384 is out of range: each side is 64 to 4096 pixels"},
    };
    for (const Case& c : cases) {
        auto r = parseCommandLine(c.args);
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_FALSE(r.options) << joined;
        EXPECT_EQ(r.error, c.error) << joined;
    }
    const auto largest = parseCommandLine({"--window", "4096x64"});
    ASSERT_TRUE(largest.options) << largest.error;
    EXPECT_EQ(*largest.options->window, std::make_pair(4096, 64));
}

TEST(CommandLine, DataDirMayComeBeforeOrAfterAPrefsCommandAndTheLastOneHolds) {
    auto both = parseCommandLine({"--data-dir", "a", "prefs", "list", "--data-dir", "b"});
    ASSERT_TRUE(both.options) << both.error;
    EXPECT_EQ(*both.options->dataDir, "b");
    auto twice = parseCommandLine({"--data-dir", "a", "--data-dir", "b"});
    ASSERT_TRUE(twice.options) << twice.error;
    EXPECT_EQ(twice.options->mode, Options::Mode::Play);
    EXPECT_EQ(*twice.options->dataDir, "b");
}

TEST(CommandLine, Int32ParsingIsWholeAndBounded) {
    EXPECT_EQ(app::parseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(app::parseInt32("2147483647"), INT32_MAX);
    EXPECT_EQ(app::parseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(app::parseInt32(" 1"), std::nullopt);
    EXPECT_EQ(app::parseInt32("1 "), std::nullopt);
    EXPECT_EQ(app::parseInt32("On"), std::nullopt);
    EXPECT_EQ(app::parseInt32(""), std::nullopt);
}

} // namespace

// The build's advert settings: the "ads" section of config.json, its faults, and what is
// installed into an engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "app/ad_setup.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/ads_system.h"
#include "support/png_fixture.h"
#include "support/temp_folder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct AdSetupTest : ::testing::Test {
    test_support::TempFolder folder{"ad-setup"};
    RecordingDiagnostics diagnostics;

    app::AdConfig read(const std::string& text) {
        test_support::writeText(folder.path() / "config.json", text);
        return app::readAdConfig(folder.path() / "config.json", diagnostics);
    }
};

TEST_F(AdSetupTest, ReadsTheUnitsTheHouseSettingsAndTheStorePage) {
    const app::AdConfig c = read(R"({"rateUrl": "https://store.example/app",
        "ads": {"units": {"rewardedInterstitial": "p/0000000001", "interstitial": "p/0000000002",
                          "rewardedVideo": "p/0000000003", "banner": 42},
                "house": {"fillRate": 0.25, "videoSeconds": 8}}})");
    EXPECT_TRUE(diagnostics.lines.empty());
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.units[static_cast<int>(AdFormat::RewardedInterstitial)], "p/0000000001");
    EXPECT_EQ(c.units[static_cast<int>(AdFormat::RewardedVideo)], "p/0000000003");
    EXPECT_EQ(c.units[static_cast<int>(AdFormat::Banner)], "42") << "refused later, by name";
    EXPECT_FLOAT_EQ(c.house.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(c.house.videoSeconds, 8.0f);
    EXPECT_FLOAT_EQ(c.house.latencySeconds, HouseAdSettings{}.latencySeconds);
    EXPECT_EQ(c.house.storeUrl, "https://store.example/app");
}

TEST_F(AdSetupTest, AMissingOrBrokenSectionIsOneLineAndAdvertsOff) {
    struct Case {
        const char* text;
        const char* line;
    };
    for (const Case& c : {
             Case{"[1, 2]", "config.json is not a JSON object: adverts are off"},
             Case{"{", "config.json is not a JSON object: adverts are off"},
             Case{R"({"rateUrl": "x"})", "config.json has no \"ads\" section: adverts are off"},
             Case{R"({"ads": {"enabled": "yes", "units": {}}})",
                  "config.json \"ads\".\"enabled\" is not true or false: adverts are off"},
             Case{R"({"ads": {"units": []}})",
                  "config.json \"ads\" has no \"units\" object: adverts are off"},
             Case{R"({"ads": {"units": {}, "house": {"fillRate": 1.5}}})",
                  "config.json \"ads\".\"house\".\"fillRate\" is not a number from 0 to 1: "
                  "adverts are off"},
         }) {
        diagnostics.lines.clear();
        EXPECT_FALSE(read(c.text).enabled) << c.text;
        EXPECT_EQ(diagnostics.lines, std::vector<std::string>{c.line}) << c.text;
    }
    diagnostics.lines.clear();
    EXPECT_FALSE(app::readAdConfig(folder.path() / "missing.json", diagnostics).enabled);
    EXPECT_EQ(diagnostics.lines,
              std::vector<std::string>{"there is no missing.json in the assets: adverts are off"});
}

// A config.json that is no regular file, or far larger than any real one, is read the one checked
// way: one line and adverts off, never an exception (a folder) or a start that waits forever (a
// FIFO with no writer).
TEST_F(AdSetupTest, AConfigFileThatCannotBeReadIsOneLineAndAdvertsOff) {
    const fs::path file = folder.path() / "config.json";
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); },
         "it is not a regular file"},
#ifndef __EMSCRIPTEN__ // node's file system under emscripten has no FIFOs
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "it is not a regular file"},
#endif
        {"too large",
         [](const fs::path& f) {
             test_support::writeText(f, std::string(kMaxDataFileBytes + 1, ' ') + "{}");
         },
         "bytes, more than the 1 MiB it may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make(file);
        diagnostics.lines.clear();
        EXPECT_FALSE(app::readAdConfig(file, diagnostics).enabled);
        ASSERT_EQ(diagnostics.lines.size(), 1u);
        EXPECT_EQ(diagnostics.lines[0].rfind("cannot read config.json: it is ", 0), 0u)
            << diagnostics.lines[0];
        EXPECT_NE(diagnostics.lines[0].find(c.reason), std::string::npos) << diagnostics.lines[0];
        EXPECT_NE(diagnostics.lines[0].find("; adverts are off"), std::string::npos);
    }
}

TEST_F(AdSetupTest, TurnedOffInTheFileGivesNoProviderAndNoLine) {
    const app::AdConfig off = read(R"({"ads": {"enabled": false, "units": {}}})");
    EXPECT_TRUE(diagnostics.lines.empty());
    HeadlessGame game;
    app::installAdverts(game.engine(), off, 1);
    EXPECT_EQ(adsOf(game.engine()).provider(), nullptr);

    app::AdConfig on = off;
    on.enabled = true;
    on.units[static_cast<int>(AdFormat::Banner)] = "p/0000000004";
    app::installAdverts(game.engine(), on, 1);
    EXPECT_NE(dynamic_cast<HouseAds*>(adsOf(game.engine()).provider()), nullptr);
    EXPECT_EQ(adsOf(game.engine()).unitId(AdFormat::Banner), "p/0000000004");
}

} // namespace

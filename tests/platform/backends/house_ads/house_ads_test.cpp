// The house adverts on the headless backend: loads that take their time and fill by chance,
// the three full-screen adverts clicked through the interface as a player does, the back key,
// the banner along the real bottom edge of screens of several shapes, and adverts that outlive
// the object that asked for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/house_ads/house_ads.h"
#include "platform/core/ads_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "support/png_fixture.h"
#include "support/temp_folder.h"

using namespace platform;
using test_support::TempFolder;

namespace {

constexpr const char* kUnit = "pub-1/0123456789";
constexpr const char* kFullScreen = "/HouseAds/FullScreen";
constexpr const char* kClose = "/HouseAds/FullScreen/Close";
constexpr const char* kSkip = "/HouseAds/FullScreen/Card/Skip";

struct HouseTest : ::testing::Test {
    // Declared before the game, so the pictures' folder is removed only after the game has been
    // destroyed.
    TempFolder folder{"house-ads"};
    std::unique_ptr<HeadlessGame> game;
    HouseAdSettings settings;

    HouseTest() {
        for (int level = 1; level <= 3; ++level)
            test_support::writePngHeader(folder.path() / "bg" / (std::to_string(level) + ".png"),
                                         1440, 1400);
        for (const char* ui : {"button_round_secondary", "button_secondary", "icon_close"})
            test_support::writePngHeader(folder.path() / "ui" / (std::string(ui) + ".png"), 64, 64);
        settings.latencySeconds = 1.0f;
        settings.videoSeconds = 3.0f;
        settings.introSeconds = 1.0f;
        settings.closeDelaySeconds = 1.0f;
    }
    void open(int width = 720, int height = 1400) {
        HeadlessOptions o;
        o.assets = folder.path();
        o.screenWidth = width;
        o.screenHeight = height;
        game = std::make_unique<HeadlessGame>(o);
        game->engine().setBuildScenes({[](Scene&) {}});
        game->engine().loadScene(0);
        adsOf(game->engine()).setProvider(std::make_unique<HouseAds>(game->engine(), settings));
    }
    void SetUp() override { open(); }

    Ads& ads() { return adsOf(game->engine()); }
    SceneObject* find(const char* path) { return game->scene().find(path); }
    Rect rect(const char* path) { return find(path)->get<RectTransform>()->screenRect(); }
    void click(const char* path) {
        ASSERT_NE(find(path), nullptr) << path;
        const Rect r = rect(path);
        game->tap({r.x + r.width / 2, r.y + r.height / 2});
        game->step(2); // The close comes at the next frame's fixed point.
    }
    std::shared_ptr<RewardedAd> loadedVideo() {
        auto video = ads().createRewarded(kUnit);
        video->load({});
        game->run(1.5f);
        EXPECT_TRUE(video->isLoaded());
        return video;
    }
};

TEST_F(HouseTest, ALoadTakesItsLatencyAndFillsAsOftenAsTheFillRateSays) {
    auto interstitial = ads().createInterstitial(kUnit);
    interstitial->load({});
    game->run(0.7f); // At least three quarters of the latency.
    EXPECT_FALSE(interstitial->isLoaded());
    // The two runs make 1.3 seconds in all, just past the longest latency of 1.25.
    game->run(0.6f); // At most five quarters.
    EXPECT_TRUE(interstitial->isLoaded());

    settings.fillRate = 0;
    open();
    auto never = ads().createInterstitial(kUnit);
    never->load({});
    game->run(2.0f);
    EXPECT_FALSE(never->isLoaded());
    // One failure, as open() has started the count anew and the advert that filled before it is
    // not in it.
    EXPECT_EQ(ads().stats(AdFormat::Interstitial).failed, 1u);
}

TEST_F(HouseTest, TheSameSeedFillsTheSameLoads) {
    settings.fillRate = 0.5f;
    const auto pattern = [&](std::uint32_t seed) {
        settings.seed = seed;
        open();
        // Holds on to all the adverts, so that each one still exists when its load ends and can be
        // asked for the result.
        std::vector<std::shared_ptr<InterstitialAd>> adverts;
        for (int k = 0; k < 24; ++k) {
            adverts.push_back(ads().createInterstitial(kUnit));
            adverts.back()->load({});
        }
        game->run(2.0f);
        std::string filled;
        for (const auto& a : adverts)
            filled += a->isLoaded() ? '1' : '0';
        return filled;
    };
    const std::string first = pattern(7);
    EXPECT_EQ(pattern(7), first);
    // At a fill rate of one half both results must occur; with all loads filled or all failed,
    // equal patterns would say nothing about the seed.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(HouseTest, AnInterstitialCoversTheGameAndClosesAfterItsDelay) {
    auto interstitial = ads().createInterstitial(kUnit);
    interstitial->load({});
    game->run(1.5f);
    interstitial->show();
    game->step();
    ASSERT_NE(find(kFullScreen), nullptr);
    EXPECT_TRUE(ads().coversScreen());
    EXPECT_EQ(find("/HouseAds/FullScreen/Tag/Text")->get<Text>()->text, "TEST ADVERT");
    EXPECT_NE(find("/HouseAds/FullScreen/Card/Picture"), nullptr) << "it promotes a level";
    EXPECT_EQ(find(kClose), nullptr) << "no close button at first";
    // Taken while the advert is up. The close button still appears after its delay of one second,
    // so that delay cannot be counted in game time.
    const double gameTime = game->engine().time().time;
    game->run(1.1f);
    EXPECT_EQ(game->engine().time().time, gameTime) << "game time stands still";
    click(kClose);
    EXPECT_EQ(find(kFullScreen), nullptr);
    EXPECT_FALSE(ads().coversScreen());
    EXPECT_EQ(ads().stats(AdFormat::Interstitial).shows, 1u);
    interstitial->show(); // Used up.
    game->step();
    EXPECT_EQ(find(kFullScreen), nullptr);
}

TEST_F(HouseTest, ARewardedInterstitialSkippedGivesNothingAndWatchedGivesItsReward) {
    std::vector<std::string> seen;
    // Loads, subscribes and shows one advert. The load's callback writes to a local variable, so
    // the load must have ended before this returns; 1.5 seconds are enough for that.
    const auto showOne = [&] {
        std::shared_ptr<RewardedInterstitialAd> ad;
        ads().loadRewardedInterstitial(kUnit, {}, [&](auto a, auto) { ad = a; });
        game->run(1.5f);
        EXPECT_NE(ad, nullptr);
        ad->adDidPresent.subscribe([&] { seen.push_back("presented"); });
        ad->paidEvent.subscribe([&](const AdValue&) { seen.push_back("paid"); });
        ad->adDidDismiss.subscribe([&] { seen.push_back("dismissed"); });
        ad->show([&](const AdReward&) { seen.push_back("reward"); });
        game->step(2);
        return ad;
    };
    auto skipped = showOne();
    EXPECT_EQ(find(kClose), nullptr);
    click(kSkip);
    game->step();
    // The advert is paid for once it is shown, even when it is skipped; only the reward is
    // missing.
    EXPECT_EQ(seen, (std::vector<std::string>{"presented", "paid", "dismissed"}));

    seen.clear();
    auto watched = showOne();
    game->run(1.1f); // The introduction ends: no skipping, no closing during the countdown.
    EXPECT_EQ(find(kSkip), nullptr);
    EXPECT_EQ(find(kClose), nullptr);
    // Together with the 1.1 seconds above this is 4.1, just past the introduction of 1 second and
    // the video of 3, so the reward is given and the close button is there.
    game->run(3.0f);
    click(kClose);
    game->step();
    EXPECT_EQ(seen, (std::vector<std::string>{"presented", "paid", "reward", "dismissed"}));
}

// The back key closes only what a button would: not an interstitial before its close button
// appears, nor a rewarded interstitial during its countdown (no skip, no close then).
TEST_F(HouseTest, TheBackKeyClosesNothingThatCannotCloseYet) {
    auto interstitial = ads().createInterstitial(kUnit);
    interstitial->load({});
    game->run(1.5f);
    interstitial->show();
    game->step();
    ASSERT_TRUE(ads().coversScreen());
    game->backKey();
    game->step(2);
    EXPECT_TRUE(ads().coversScreen()) << "closed before its close button appeared";
    game->run(1.1f);
    game->backKey();
    game->step(2);
    EXPECT_FALSE(ads().coversScreen()) << "closed once its button shows";

    std::shared_ptr<RewardedInterstitialAd> ad;
    ads().loadRewardedInterstitial(kUnit, {}, [&](auto a, auto) { ad = a; });
    game->run(1.5f);
    ASSERT_NE(ad, nullptr);
    int rewards = 0;
    ad->show([&](const AdReward&) { ++rewards; });
    game->run(1.2f); // past the introduction: the countdown runs
    ASSERT_EQ(find(kSkip), nullptr);
    game->backKey();
    game->step(2);
    EXPECT_TRUE(ads().coversScreen()) << "closed during the countdown";
    game->run(3.0f);
    game->backKey();
    game->step(2);
    EXPECT_FALSE(ads().coversScreen());
    EXPECT_EQ(rewards, 1);
}

// Two shows in one frame: the first advert presents, the second is refused, so that neither
// slot waits for an answer that never comes.
TEST_F(HouseTest, ASecondShowInTheSameFrameIsRefusedAndTheFirstPresents) {
    std::vector<std::shared_ptr<RewardedInterstitialAd>> adverts;
    for (int k = 0; k < 2; ++k)
        ads().loadRewardedInterstitial(kUnit, {}, [&](auto a, auto) { adverts.push_back(a); });
    game->run(1.5f);
    ASSERT_EQ(adverts.size(), 2u);
    std::vector<std::string> seen;
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k + 1);
        adverts[k]->adDidPresent.subscribe([&seen, n] { seen.push_back(n + " presented"); });
        adverts[k]->adFailedToPresent.subscribe(
            [&seen, n](const AdError&) { seen.push_back(n + " refused"); });
    }
    adverts[0]->show([](const AdReward&) {});
    adverts[1]->show([](const AdReward&) {});
    game->step(2);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"1 presented", "2 refused"}));
}

// Once dismissed, an advert is gone from the provider too: showing its load again is refused,
// whatever the advert objects above it would allow.
TEST_F(HouseTest, ADismissedAdvertCannotBeShownAgain) {
    auto& house = dynamic_cast<HouseAds&>(*ads().provider());
    constexpr AdTicket kTicket = 9000; // none the adverts above use
    house.load(kTicket, AdFormat::Interstitial, kUnit, {});
    game->run(1.5f);
    house.show(kTicket);
    game->step();
    ASSERT_NE(find(kFullScreen), nullptr);
    game->run(1.1f);
    click(kClose);
    ASSERT_EQ(find(kFullScreen), nullptr);
    house.show(kTicket);
    game->step(2);
    EXPECT_EQ(find(kFullScreen), nullptr) << "a dismissed advert showed again";
    EXPECT_FALSE(ads().coversScreen());
}

TEST_F(HouseTest, TheCardStaysClearOfTheScreensEdgesOnEveryShape) {
    struct Shape {
        int width, height;
    };
    for (const Shape s :
         {Shape{720, 1400}, Shape{1280, 720}, Shape{1080, 2340}, Shape{768, 1024}}) {
        open(s.width, s.height);
        std::shared_ptr<RewardedInterstitialAd> ad;
        ads().loadRewardedInterstitial(kUnit, {}, [&](auto a, auto) { ad = a; });
        game->run(1.5f);
        ASSERT_NE(ad, nullptr);
        ad->show([](const AdReward&) {});
        game->step(2);
        // The margin of 24 is in the canvas's units and grows with the screen, so it is scaled to
        // pixels before it is compared with screen rects.
        const float edge = 24 * Canvas::scaleFactorFor({s.width, s.height}); // Pixels.
        const Rect skip = rect(kSkip), picture = rect("/HouseAds/FullScreen/Card/Picture");
        EXPECT_GE(skip.y, edge) << s.width << "x" << s.height << ": the skip button's bottom";
        EXPECT_LE(picture.y + picture.height, static_cast<float>(s.height) - edge)
            << s.width << "x" << s.height << ": the picture's top";
        EXPECT_GE(picture.x, 0.0f) << s.width;
        EXPECT_LE(picture.x + picture.width, static_cast<float>(s.width)) << s.width;
    }
}

TEST_F(HouseTest, AVideoClosedEarlyGivesNothingAndTheBackKeyClosesItToo) {
    int rewards = 0;
    auto video = loadedVideo();
    video->userEarnedReward.subscribe([&](const AdReward&) { ++rewards; });
    video->show();
    game->run(1.0f);
    const float bar =
        find("/HouseAds/FullScreen/Card/Progress/Fill")->get<RectTransform>()->anchorMax.x;
    // After one of three seconds the bar should stand near a third; the wide limits leave room for
    // the frames around the show.
    EXPECT_GT(bar, 0.2f);
    EXPECT_LT(bar, 0.5f);
    click(kClose);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(ads().coversScreen());

    // The same object can be loaded and shown again, and the subscription made above still counts
    // its rewards.
    video->load({});
    game->run(1.5f);
    video->show();
    // Past the video's three seconds, so the reward is already given before the back key closes
    // the advert.
    game->run(3.5f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(find("/HouseAds/FullScreen/Card/Countdown")->get<Text>()->text, "Reward earned");
    game->backKey();
    game->step(2);
    EXPECT_FALSE(ads().coversScreen());
    EXPECT_EQ(ads().stats(AdFormat::RewardedVideo).rewards, 1u);
}

TEST_F(HouseTest, AnAdvertWhoseObjectWentStaysClosable) {
    auto video = loadedVideo();
    video->show();
    game->step(2);
    // The test lets go of its reference while the advert is on the screen, so closing it must not
    // depend on the object.
    video.reset(); // Its slot went with a reload of the scene.
    game->engine().loadScene(0);
    game->step();
    ASSERT_NE(find(kClose), nullptr) << "the advert is kept across the reload";
    click(kClose);
    EXPECT_EQ(find(kFullScreen), nullptr);
    EXPECT_FALSE(ads().coversScreen());
}

TEST_F(HouseTest, TheBannerRunsAlongTheBottomEdgeOfEveryScreenShapeAndStays) {
    struct Shape {
        int width, height;
    };
    for (const Shape s : {Shape{720, 1400}, Shape{1080, 1920}, Shape{450, 875}, Shape{1400, 720}}) {
        open(s.width, s.height);
        auto banner = ads().createBanner(kUnit, AdSize::FullWidth, AdPosition::Bottom);
        banner->load({});
        game->run(1.5f);
        ASSERT_NE(find("/HouseAds/Banner"), nullptr);
        // Unlike the full-screen adverts' card, the banner keeps no margin: it starts at the
        // corner x = 0, y = 0 and is as wide as the screen.
        const Rect r = rect("/HouseAds/Banner");
        const float k = Canvas::scaleFactorFor({s.width, s.height}); // Pixels per unit.
        EXPECT_FLOAT_EQ(r.x, 0) << s.width;
        EXPECT_FLOAT_EQ(r.width, static_cast<float>(s.width)) << s.width;
        EXPECT_FLOAT_EQ(r.y, 0) << s.width;
        EXPECT_NEAR(r.height, house_ads::kBannerHeight * k, 0.01) << s.width;
        game->engine().loadScene(0);
        game->step();
        EXPECT_NE(find("/HouseAds/Banner"), nullptr) << "kept across reloads";
        // A banner lives as long as the object that asked for it, whereas a full-screen advert
        // stays until it is closed.
        banner.reset();
        game->step();
        EXPECT_EQ(find("/HouseAds/Banner"), nullptr) << "gone with its banner view";
    }
}

} // namespace

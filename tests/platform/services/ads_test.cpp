// The advertising SDK: unit identifiers, loads and notices delivered at the frame's fixed point
// in order, dropped adverts, statistics, and the engine standing still under a full-screen
// advert.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/ads_system.h"
#include "support/scripted_ads.h"

using namespace platform;
using test_support::ScriptedAds;

namespace {

constexpr const char* kUnit = "pub-1234/0123456789";

struct AdsTest : ::testing::Test {
    RecordingDiagnostics diagnostics;
    Ads ads{diagnostics};
    ScriptedAds& network = ScriptedAds::installInto(ads);
};

TEST(AdUnitId, PublisherSlashTenDigits) {
    struct Case {
        const char* id;
        bool valid;
    };
    for (const Case& c : {Case{"pub-1234/0123456789", true}, Case{"A1-b2/9999999999", true},
                          Case{"", false}, Case{"/0123456789", false},
                          Case{"pub-1234/012345678", false}, Case{"pub-1234/01234567890", false},
                          Case{"pub 1234/0123456789", false}, Case{"pub-1234/01234x6789", false},
                          Case{"pub-1234", false}, Case{"pub/12/0123456789", false}})
        EXPECT_EQ(isAdUnitId(c.id), c.valid) << c.id;
}

TEST_F(AdsTest, ACompletionWaitsForTheFramesFixedPoint) {
    auto video = ads.createRewarded(kUnit);
    int loaded = 0;
    video->adLoaded.subscribe([&] { ++loaded; });
    video->load({});
    ASSERT_EQ(network.loads.size(), 1u);
    network.fill(network.loads[0].ticket);
    EXPECT_EQ(loaded, 0) << "nothing reaches the game before deliver()";
    EXPECT_FALSE(video->isLoaded());
    ads.deliver(0.016f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(video->isLoaded());
}

TEST_F(AdsTest, NoticesArriveInTheOrderPostedAndLaterOnesWaitAFrame) {
    std::vector<std::string> seen;
    std::shared_ptr<RewardedInterstitialAd> held;
    ads.loadRewardedInterstitial(kUnit, {}, [&](auto ad, auto error) {
        seen.push_back(error ? "failed" : "loaded");
        held = ad;
        if (ad) {
            ad->adDidPresent.subscribe([&] { seen.push_back("presented"); });
            ad->paidEvent.subscribe([&](const AdValue&) { seen.push_back("paid"); });
            ad->adDidDismiss.subscribe([&] { seen.push_back("dismissed"); });
            ad->show([&](const AdReward&) { seen.push_back("reward"); });
        }
    });
    const AdTicket t = network.loads.at(0).ticket;
    network.fill(t);
    ads.deliver(0);
    ASSERT_EQ(network.shows, std::vector<AdTicket>{t}) << "the show reached the provider at once";
    network.present(t);
    network.pay(t);
    network.reward(t);
    network.dismiss(t);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
    ads.deliver(0);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"loaded", "presented", "paid", "reward", "dismissed"}));
}

TEST_F(AdsTest, ProvidersMayPostFromAnyThread) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    GTEST_SKIP() << "this build has no threads";
#endif
    std::vector<std::shared_ptr<InterstitialAd>> adverts;
    for (int k = 0; k < 3; ++k) {
        adverts.push_back(ads.createInterstitial(kUnit));
        adverts.back()->load({});
    }
    std::thread worker([&] {
        for (const auto& l : network.loads)
            network.fill(l.ticket);
    });
    worker.join();
    ads.deliver(0);
    for (const auto& a : adverts)
        EXPECT_TRUE(a->isLoaded());
    EXPECT_EQ(ads.stats(AdFormat::Interstitial).filled, 3u);
}

TEST_F(AdsTest, AUnitOfTheWrongFormIsSaidOnceAndNeverFills) {
    std::vector<AdErrorCode> errors;
    for (int k = 0; k < 2; ++k)
        ads.loadRewardedInterstitial("not-a-unit", {}, [&](auto ad, auto error) {
            EXPECT_EQ(ad, nullptr);
            errors.push_back(error->code);
        });
    EXPECT_TRUE(network.loads.empty()) << "the network is never asked";
    ads.deliver(0);
    EXPECT_EQ(errors,
              (std::vector<AdErrorCode>{AdErrorCode::InvalidRequest, AdErrorCode::InvalidRequest}));
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("\"not-a-unit\""), std::string::npos);
    const AdStats& s = ads.stats(AdFormat::RewardedInterstitial);
    EXPECT_EQ(s.asked, 2u);
    EXPECT_EQ(s.failed, 2u);
}

TEST(AdsOff, EveryLoadFailsQuietly) {
    RecordingDiagnostics diagnostics;
    Ads ads(diagnostics);
    auto interstitial = ads.createInterstitial(kUnit);
    interstitial->load({});
    bool failed = false;
    ads.loadRewardedInterstitial(
        kUnit, {}, [&](auto, auto error) { failed = error && error->code == AdErrorCode::AdsOff; });
    ads.deliver(0);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->show(); // Nothing to show, nothing breaks.
    // The program with its adverts switched off sets no unit identifiers: that is no fault of
    // the configuration to report.
    auto banner = ads.createBanner("", AdSize::FullWidth, AdPosition::Bottom);
    banner->load({});
    ads.deliver(0);
    EXPECT_TRUE(diagnostics.lines.empty()) << diagnostics.lines.front();
    EXPECT_EQ(ads.stats(AdFormat::Banner).failed, 1u);
    EXPECT_FALSE(ads.coversScreen());
}

TEST_F(AdsTest, TheLaterOfTwoLoadsWinsAndAFailureKeepsTheAdvertHeld) {
    auto video = ads.createRewarded(kUnit);
    video->load({});
    video->load({});
    const AdTicket first = network.loads.at(0).ticket;
    const AdTicket second = network.loads.at(1).ticket;
    network.fill(first);
    network.fill(second);
    ads.deliver(0);
    EXPECT_TRUE(network.wasReleased(first)) << "the replaced advert is forgotten";
    video->load({});
    network.fail(network.loads.at(2).ticket);
    ads.deliver(0);
    EXPECT_TRUE(video->isLoaded()) << "a failed load never hides the advert loaded earlier";
    video->show();
    EXPECT_EQ(network.shows, std::vector<AdTicket>{second});
    EXPECT_FALSE(video->isLoaded()) << "a shown advert is used up";
}

TEST_F(AdsTest, AShowWithoutAnAdvertOrASecondShowFailsToPresent) {
    std::vector<AdErrorCode> failures;
    std::shared_ptr<RewardedInterstitialAd> held;
    ads.loadRewardedInterstitial(kUnit, {}, [&](auto ad, auto) { held = ad; });
    network.fill(network.loads.at(0).ticket);
    ads.deliver(0);
    ASSERT_NE(held, nullptr);
    held->adFailedToPresent.subscribe([&](const AdError& e) { failures.push_back(e.code); });
    held->show(nullptr);
    held->show(nullptr);
    ads.deliver(0);
    EXPECT_EQ(network.shows.size(), 1u);
    EXPECT_EQ(failures, std::vector<AdErrorCode>{AdErrorCode::NotReady});
}

TEST_F(AdsTest, NoticesForADroppedAdvertAreCountedAndRunNothing) {
    int handled = 0;
    auto video = ads.createRewarded(kUnit);
    video->adLoaded.subscribe([&] { ++handled; });
    video->userEarnedReward.subscribe([&](const AdReward&) { ++handled; });
    video->load({});
    const AdTicket t = network.loads.at(0).ticket;
    network.fill(t);
    ads.deliver(0);
    video->show();
    handled = 0;
    video.reset(); // The slot went while its advert was on screen.
    EXPECT_TRUE(network.wasReleased(t));
    network.present(t);
    network.reward(t);
    network.dismiss(t);
    ads.deliver(0);
    EXPECT_EQ(handled, 0);
    const AdStats& s = ads.stats(AdFormat::RewardedVideo);
    EXPECT_EQ(s.asked, 1u);
    EXPECT_EQ(s.filled, 1u);
    EXPECT_EQ(s.shows, 1u);
    EXPECT_EQ(s.rewards, 1u);
}

TEST_F(AdsTest, ACompletionAfterItsReceiverWentLeavesNoAdvertBehind) {
    struct Receiver {
        std::shared_ptr<RewardedInterstitialAd> ad;
    };
    auto receiver = std::make_shared<Receiver>();
    std::weak_ptr<Receiver> weak = receiver;
    ads.loadRewardedInterstitial(kUnit, {}, [weak](auto ad, auto) {
        if (auto r = weak.lock())
            r->ad = ad;
    });
    receiver.reset();
    const AdTicket t = network.loads.at(0).ticket;
    network.fill(t);
    ads.deliver(0);
    EXPECT_TRUE(network.wasReleased(t)) << "the advert nobody took is forgotten at once";
}

TEST_F(AdsTest, AnAdvertOutlivingItsAdsIsHarmless) {
    std::shared_ptr<InterstitialAd> interstitial;
    {
        RecordingDiagnostics d;
        Ads other(d);
        interstitial = other.createInterstitial(kUnit);
        interstitial->load({});
    }
    interstitial->show();
    EXPECT_FALSE(interstitial->isLoaded());
}

// --- the engine under a full-screen advert ----------------------------------------------------

TEST(EngineUnderAnAdvert, GameTimeStandsAndTheGameReadsNoInput) {
    HeadlessGame game;
    ScriptedAds& network = ScriptedAds::installInto(adsOf(game.engine()));
    game.step(1, 0.5f);
    const double before = game.engine().time().time;
    network.covering = true;
    InputState input;
    input.pointerDown = input.pointerHeld = true;
    input.backDown = true;
    input.scrollWheel = 1;
    input.touches.push_back({});
    game.engine().step(0.5f, input);
    const Input& in = game.engine().input();
    EXPECT_EQ(game.engine().time().time, before);
    EXPECT_EQ(game.engine().time().deltaTime, 0.0f);
    EXPECT_EQ(game.engine().time().unscaledDeltaTime, 0.5f) << "real time still passes";
    EXPECT_FALSE(in.getMouseButtonDown(0));
    EXPECT_FALSE(in.backKeyDown());
    EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.state().pointerDown) << "the advert itself still sees the pointer";
    network.covering = false;
    game.engine().step(0.5f, input);
    EXPECT_GT(game.engine().time().time, before);
    EXPECT_TRUE(game.engine().input().backKeyDown());
}

} // namespace

// The advert slots and the end-of-level rotation on the real main scene, headless, with a
// scripted network that answers only when a test says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/banner_show.h"
#include "ads/full_ads.h"
#include "ads/rew_ads.h"
#include "ads/vid_ads.h"
#include "game/controller.h"
#include "platform/core/ads_system.h"
#include "platform/ui/animation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "support/game_fixture.h"
#include "support/scripted_ads.h"

using namespace platform;
using test_support::GameFixture;
using test_support::ScriptedAds;
using Kind = AdFormat;

namespace {

struct SlotsTest : ::testing::Test {
    GameFixture fx;
    ScriptedAds& network = ScriptedAds::installInto(adsOf(fx.engine()));
    Controller* controller = nullptr;

    void SetUp() override {
        Ads& ads = adsOf(fx.engine());
        ads.setUnitId(Kind::RewardedInterstitial, "pub-1/1000000001");
        ads.setUnitId(Kind::Interstitial, "pub-1/1000000002");
        ads.setUnitId(Kind::RewardedVideo, "pub-1/1000000003");
        ads.setUnitId(Kind::Banner, "pub-1/1000000004");
        fx.load();
        startLevel();
    }
    void startLevel(int level = 1) {
        fx.startLevel(level);
        controller = fx.find("Controller")->get<Controller>();
        ASSERT_NE(controller, nullptr);
    }
    /// Leaves the level through the replay button and starts it again.
    void replay() {
        controller->ReplayButton();
        fx.game().step();
        startLevel();
    }

    // Looked up at each call, so after a replay these return the slots of the new scene.
    RewAds& rewAds() { return *fx.find("RewAds")->get<RewAds>(); }
    FullAds& fullAds() { return *fx.find("FullAds")->get<FullAds>(); }
    VidAds& vidAds() { return *fx.find("VidAds")->get<VidAds>(); }

    /// The last load of the end-of-level rotation: the advert the level's result shows.
    AdTicket preparedLoad() {
        for (auto l = network.loads.rbegin(); l != network.loads.rend(); ++l)
            if (l->format == Kind::Interstitial || l->format == Kind::RewardedInterstitial)
                return l->ticket;
        return 0;
    }
    AdTicket lastLoad(Kind format) {
        const auto loads = network.loadsOf(format);
        return loads.empty() ? 0 : loads.back().ticket;
    }
    /// Fills every load asked so far and delivers the fills.
    void fillAll() {
        for (const auto& l : network.loads)
            network.fill(l.ticket);
        fx.game().step();
    }
    void startShowAds() { controller->startSequence("showAds", controller->showAds()); }
    std::vector<std::string> log() { return fx.engine().log().texts(); }
    bool differenceMarked() {
        for (const auto& root : fx.engine().scene().roots())
            if (root->name().starts_with("HintPref1") && !root->destroyed())
                return true;
        return false;
    }
};

// --- the rotation ------------------------------------------------------------------------------

TEST_F(SlotsTest, TheRotationSplitsEquallyAndStoresItsChoiceAfterTheLoad) {
    // 77 is a choice the rotation does not store, so reading it inside onLoad shows that the key
    // had not been written when the load was asked for.
    int beforeWrite = 0;
    network.onLoad = [&](const ScriptedAds::Load&) {
        beforeWrite += fx.store().getInt("AdsToShow") == 77;
    };
    constexpr int kStarts = 400;
    int interstitials = 0;
    for (int k = 0; k < kStarts; ++k) {
        fx.store().setInt("AdsToShow", 77);
        const std::size_t before = network.loads.size();
        controller->AdsTOLoad();
        ASSERT_EQ(network.loads.size(), before + 1) << "one load per level start";
        const bool interstitial = network.loads.back().format == Kind::Interstitial;
        interstitials += interstitial;
        EXPECT_EQ(fx.store().getInt("AdsToShow"), interstitial ? 1 : 2);
    }
    EXPECT_EQ(beforeWrite, kStarts) << "the key is written only after the load was asked for";
    // A fair split of 400 has a standard deviation of 10, so the limits of 160 and 240 lie four
    // deviations from 200 and chance alone hardly ever crosses them.
    EXPECT_GT(interstitials, kStarts * 2 / 5);
    EXPECT_LT(interstitials, kStarts * 3 / 5);
}

TEST_F(SlotsTest, AResultsAdvertComesOneSecondAfterItsButtonsHaveComeIn) {
    // Won, or lost on the clock: either way the advert must not cover buttons still coming in.
    using Decide = void (*)(SlotsTest&);
    const Decide outcomes[] = {
        [](SlotsTest& t) {
            for (int i = 0; i < 5; ++i) {
                const Vec3 s = t.fx.find("Camera1")->get<Camera>()->worldToScreenPoint(
                    t.controller->obj[static_cast<std::size_t>(i)]->position());
                t.fx.tap({s.x, s.y});
            }
            ASSERT_TRUE(t.controller->complete);
        },
        [](SlotsTest& t) {
            t.controller->timer = 119.5f;
            t.fx.game().step();
            ASSERT_TRUE(t.controller->gameOver);
        },
    };
    for (Decide decide : outcomes) {
        replay();
        fillAll();
        const AdTicket prepared = preparedLoad();
        network.shows.clear();
        decide(*this);
        const char* screen = controller->complete ? "LevelCompleted" : "GameOver";
        auto& next = *fx.findAny(std::string(screen) + "/Panel/box/next")->get<Animator>();
        // Frame by frame until the last button's entrance has played out.
        int frames = 0;
        while ((!next.enabled() || next.playing()) && frames++ < 600) {
            EXPECT_TRUE(network.shows.empty()) << screen << ": shown over its buttons' entrance";
            fx.game().step();
        }
        ASSERT_FALSE(next.playing());
        EXPECT_FLOAT_EQ(next.object().localScale().x, 1.0f);
        fx.game().run(0.95f);
        EXPECT_TRUE(network.shows.empty()) << screen << ": not before the second has passed";
        fx.game().run(0.1f);
        EXPECT_EQ(network.shows, std::vector<AdTicket>{prepared}) << screen;
    }
}

TEST_F(SlotsTest, AnyChoiceButTheInterstitialShowsTheRewardedInterstitial) {
    struct Case {
        std::int32_t stored;
        Kind shown;
    };
    // 0 is what a removed key reads.
    for (const Case c :
         {Case{1, Kind::Interstitial}, Case{2, Kind::RewardedInterstitial},
          Case{0, Kind::RewardedInterstitial}, Case{7, Kind::RewardedInterstitial}}) {
        // Both slots are filled in each round, so the stored value alone decides which advert is
        // shown.
        rewAds().LoadAds();
        fullAds().LoadAds();
        fillAll();
        network.shows.clear();
        // Taken before the show, because the rewarded interstitial asks for its next load when it
        // shows and lastLoad would then name that one.
        const AdTicket expected = lastLoad(c.shown);
        fx.store().setInt("AdsToShow", c.stored);
        startShowAds();
        fx.game().run(1.05f);
        EXPECT_EQ(network.shows, std::vector<AdTicket>{expected}) << c.stored;
    }
}

TEST_F(SlotsTest, TheSecondBeforeTheAdvertStandsWhileTheClockIsStopped) {
    rewAds().LoadAds();
    fillAll();
    fx.store().setInt("AdsToShow", 2);
    startShowAds();
    // The wait counts game time: at scale 0 three seconds of running use up none of it, and the
    // full second is still ahead afterwards.
    fx.engine().time().timeScale = 0.0f;
    fx.game().run(3.0f);
    EXPECT_TRUE(network.shows.empty());
    fx.engine().time().timeScale = 1.0f;
    fx.game().run(1.05f);
    EXPECT_EQ(network.shows.size(), 1u);
}

TEST_F(SlotsTest, LeavingWithinTheSecondShowsNoAdvert) {
    rewAds().LoadAds();
    fillAll();
    startShowAds();
    fx.game().run(0.5f);
    // Half of the one-second wait has passed; leaving ends the sequence, so the two seconds after
    // it show nothing.
    controller->HomeButton();
    fx.game().run(2.0f);
    EXPECT_TRUE(network.shows.empty());
}

// --- the rewarded interstitial ---------------------------------------------------------------

TEST_F(SlotsTest, ShowingWithNothingLoadedStartsExactlyOneLoad) {
    // The level start may already have asked for this format, as the rotation picks at random, so
    // the test compares with a count taken first.
    const std::size_t before = network.loadsOf(Kind::RewardedInterstitial).size();
    rewAds().ShowAds();
    EXPECT_TRUE(network.shows.empty());
    EXPECT_EQ(network.loadsOf(Kind::RewardedInterstitial).size(), before + 1);
}

TEST_F(SlotsTest, TheLaterOfTwoCompletionsIsHeldAndBothAreSubscribed) {
    rewAds().LoadAds();
    rewAds().LoadAds();
    const auto loads = network.loadsOf(Kind::RewardedInterstitial);
    // Counted from the end, since the level start may have added an earlier load.
    const AdTicket first = loads[loads.size() - 2].ticket;
    const AdTicket second = loads.back().ticket;
    std::vector<std::shared_ptr<RewardedInterstitialAd>> seen;
    network.fill(second); // The loads complete in the other order.
    fx.game().step();
    // The shared pointer keeps the first advert alive after the slot has replaced it, so its
    // subscribers can still be counted below.
    seen.push_back(rewAds().heldAdvert());
    network.fill(first);
    fx.game().step();
    seen.push_back(rewAds().heldAdvert());
    ASSERT_NE(seen[0], nullptr);
    ASSERT_NE(seen[1], nullptr);
    EXPECT_NE(seen[0], seen[1]) << "the later completion replaces the advert";
    for (const auto& ad : seen) {
        // Exactly one: none would lose the event's line, and two would write it twice.
        EXPECT_EQ(ad->adFailedToPresent.subscribers(), 1u);
        EXPECT_EQ(ad->adDidPresent.subscribers(), 1u);
        EXPECT_EQ(ad->adDidDismiss.subscribers(), 1u);
        EXPECT_EQ(ad->paidEvent.subscribers(), 1u);
    }
    rewAds().LoadAds();
    network.fail(lastLoad(Kind::RewardedInterstitial));
    fx.game().step();
    EXPECT_EQ(rewAds().heldAdvert(), seen[1]) << "a failed load leaves the advert in place";
}

TEST_F(SlotsTest, AWatchedRewardedInterstitialWritesItsLinesInTheNetworksOrder) {
    rewAds().LoadAds();
    fillAll();
    fx.engine().log().clear();
    rewAds().ShowAds();
    ASSERT_EQ(network.shows.size(), 1u);
    const AdTicket t = network.shows[0];
    network.present(t);
    network.pay(t);
    network.reward(t);
    network.dismiss(t);
    // All four events wait until this step, which delivers them in the order given.
    fx.game().step();
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "Rewarded interstitial ad has presented.",
                         "Rewarded interstitial ad has received a paid event.",
                         "Rewarded interstitial done.",
                         "Rewarded interstitial ad has dismissed presentation.",
                     }));
    // The first show's own load is still unanswered, so the slot holds the used advert.
    fx.engine().log().clear();
    rewAds().ShowAds(); // The held advert was used: the network refuses it.
    fx.game().step();
    EXPECT_EQ(log(), std::vector<std::string>{"Rewarded interstitial ad has failed to present."});
}

TEST_F(SlotsTest, AWatchedRewardedInterstitialGivesOneUseOfExtraTime) {
    fx.store().setInt("MoreTime", 2);
    rewAds().LoadAds();
    fillAll();
    rewAds().ShowAds();
    ASSERT_EQ(network.shows.size(), 1u);
    const AdTicket t = network.shows[0];
    network.present(t);
    network.dismiss(t); // Closed before the end: no reward.
    fx.game().step();
    EXPECT_EQ(fx.store().getInt("MoreTime"), 2);

    rewAds().LoadAds();
    fillAll();
    rewAds().ShowAds();
    ASSERT_EQ(network.shows.size(), 2u);
    network.present(network.shows[1]);
    network.reward(network.shows[1]);
    network.dismiss(network.shows[1]);
    fx.game().step();
    EXPECT_EQ(fx.store().getInt("MoreTime"), 3);

    replay(); // The game screen next shows the new count, and a use adds its 30 seconds.
    EXPECT_EQ(fx.find("MoreTime/Text")->get<Text>()->text, "3");
    controller->MoreTime();
    fx.game().step(1, 0.0f);
    EXPECT_EQ(fx.find("GameTimer")->get<Text>()->text, "02 : 30");
    EXPECT_EQ(fx.store().getInt("MoreTime"), 2);
    SceneObject& added = *fx.find("Header/TimeAdded");
    fx.game().run(0.3f);
    EXPECT_GT(added.get<Text>()->color.a, 0.5f) << "+30 s shows";
    EXPECT_GT(added.get<RectTransform>()->anchoredPosition.y, 24.0f) << "rising from the clock";
    fx.game().run(1.0f);
    EXPECT_FLOAT_EQ(added.get<Text>()->color.a, 0.0f) << "and is gone";
}

TEST_F(SlotsTest, AnAdvertReplacedWhileItPlaysStillWritesItsRewardAndDismissal) {
    rewAds().LoadAds();
    fillAll();
    rewAds().ShowAds();
    ASSERT_EQ(network.shows.size(), 1u);
    const AdTicket t = network.shows[0];
    network.present(t);
    // The load that the show started completes while the advert plays (a second later; the
    // advert lasts longer): the new advert is the one held now.
    network.fill(lastLoad(Kind::RewardedInterstitial));
    fx.game().step();
    ASSERT_TRUE(rewAds().heldAdvert()->isLoaded());
    fx.engine().log().clear();
    // Addressed to the replaced advert: its handlers must outlive its place in the slot.
    network.reward(t);
    network.dismiss(t);
    fx.game().step();
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "Rewarded interstitial done.",
                         "Rewarded interstitial ad has dismissed presentation.",
                     }));
    EXPECT_TRUE(network.wasReleased(t)) << "let go once it was dismissed";
}

TEST_F(SlotsTest, ACompletionAfterAReloadTouchesNothing) {
    rewAds().LoadAds();
    vidAds().LoadAds();
    const AdTicket rewarded = lastLoad(Kind::RewardedInterstitial);
    const AdTicket video = lastLoad(Kind::RewardedVideo);
    // The tickets belong to slots of the scene that this replay drops. The new scene's own loads
    // stay unanswered, so the new slot is empty unless an old answer reaches it.
    replay();
    fx.engine().log().clear();
    network.fill(rewarded);
    network.fill(video);
    network.reward(video);
    fx.game().step();
    EXPECT_EQ(rewAds().heldAdvert(), nullptr) << "the fresh slot holds nothing";
    EXPECT_FALSE(vidAds().video()->isLoaded());
    EXPECT_EQ(controller->hintUsed, 0);
    EXPECT_TRUE(log().empty());
}

// --- the interstitial --------------------------------------------------------------------------

TEST_F(SlotsTest, AnInterstitialNotLoadedByTheEndIsNotShownNorLoadedAgain) {
    fullAds().LoadAds();
    const std::size_t loads = network.loads.size();
    fullAds().ShowAds();
    fx.game().step();
    EXPECT_TRUE(network.shows.empty());
    EXPECT_EQ(network.loads.size(), loads);
    // The same load completes late: it was neither dropped nor repeated, and the next ShowAds can
    // use it.
    network.fill(lastLoad(Kind::Interstitial));
    fx.game().step();
    fullAds().ShowAds();
    EXPECT_EQ(network.shows.size(), 1u);
    EXPECT_EQ(network.loads.size(), loads) << "no reload after showing";
}

// --- the rewarded video and the yes button ---------------------------------------------------

TEST_F(SlotsTest, TheVideoIsAskedForAtTheLevelsStartAndTheFirstYesShowsAFilledOne) {
    ASSERT_EQ(network.loadsOf(Kind::RewardedVideo).size(), 1u) << "asked for as the level starts";
    SceneObject& offer = *fx.findAny("AdPopUpScreen");
    SceneObject& notice = *fx.findAny("NotLoaded");
    network.fill(lastLoad(Kind::RewardedVideo));
    fx.game().step();
    controller->WarchAds();
    controller->YesButton();
    EXPECT_EQ(network.shows, std::vector<AdTicket>{lastLoad(Kind::RewardedVideo)});
    EXPECT_TRUE(offer.activeSelf()) << "the offer stays open while the video plays";
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_TRUE(controller->popUp);
    EXPECT_EQ(network.loadsOf(Kind::RewardedVideo).size(), 1u) << "nothing asked during the show";

    const AdTicket shown = network.shows.back();
    network.reward(shown);
    fx.game().step();
    ASSERT_EQ(network.loadsOf(Kind::RewardedVideo).size(), 2u) << "the next one, after the show";
    EXPECT_EQ(controller->hintUsed, 1);
}

TEST_F(SlotsTest, NoVideoYetOnlyWhenTheProviderHasNotFilled) {
    SceneObject& notice = *fx.findAny("NotLoaded");
    network.fail(lastLoad(Kind::RewardedVideo));
    fx.game().step();
    controller->WarchAds();
    controller->YesButton();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_TRUE(network.shows.empty());
    ASSERT_EQ(network.loadsOf(Kind::RewardedVideo).size(), 2u) << "asked for again";

    network.fill(lastLoad(Kind::RewardedVideo));
    fx.game().step();
    controller->ClosePopUp();
    controller->WarchAds();
    controller->YesButton();
    EXPECT_EQ(network.shows.size(), 1u);
}

TEST_F(SlotsTest, AWatchedVideoClosesTheOfferResumesTheClockAndMarksOneDifference) {
    using Open = void (*)(Controller&);
    // The offer opens in two ways, and both have to end alike.
    const Open opens[] = {[](Controller& c) { c.WarchAds(); }, [](Controller& c) { c.MoreTime(); }};
    for (Open open : opens) {
        replay();
        open(*controller);
        ASSERT_TRUE(controller->popUp);
        // The first yes has no video to show and starts a load; after the fill the offer is opened
        // again and the second yes shows it.
        controller->YesButton();
        network.fill(lastLoad(Kind::RewardedVideo));
        fx.game().step();
        controller->ClosePopUp();
        open(*controller);
        controller->YesButton();
        ASSERT_FALSE(network.shows.empty());
        const AdTicket t = network.shows.back();
        // Read while the offer is open and the clock stands, to compare after the reward.
        const float timer = controller->timer;
        network.present(t);
        network.reward(t);
        fx.game().step();
        // Checked before the dismissal: the reward alone closes the offer and gives the hint.
        EXPECT_FALSE(controller->popUp);
        EXPECT_FALSE(fx.findAny("AdPopUpScreen")->activeSelf());
        EXPECT_EQ(controller->hintUsed, 1);
        EXPECT_TRUE(differenceMarked());
        fx.game().run(0.5f);
        EXPECT_GT(controller->timer, timer) << "the clock runs again";
        network.dismiss(t);
        fx.game().step();
    }
}

TEST_F(SlotsTest, AVideoClosedBeforeItsRewardGivesNothing) {
    controller->WarchAds();
    controller->YesButton();
    network.fill(lastLoad(Kind::RewardedVideo));
    fx.game().step();
    controller->ClosePopUp();
    controller->WarchAds();
    controller->YesButton();
    const AdTicket t = network.shows.at(0);
    network.present(t);
    // Dismissed with no reward in between; the half second after it gives a late effect time to
    // appear.
    network.dismiss(t);
    fx.game().run(0.5f);
    EXPECT_TRUE(controller->popUp);
    EXPECT_TRUE(fx.findAny("AdPopUpScreen")->activeSelf());
    EXPECT_EQ(controller->hintUsed, 0);
    EXPECT_FALSE(differenceMarked());
}

// --- the banner ----------------------------------------------------------------------------------

TEST_F(SlotsTest, OneBannerLivesAcrossReloads) {
    const auto banners = [&] { return network.loadsOf(Kind::Banner).size(); };
    ASSERT_EQ(banners(), 1u);
    // The address is compared after each replay, to show that the object itself survived and was
    // not rebuilt.
    BannerShow* first = BannerShow::i.get();
    ASSERT_NE(first, nullptr);
    for (int k = 0; k < 3; ++k) {
        replay();
        int slots = 0;
        // A second BannerShow added by a reload would be counted here; roots already destroyed are
        // left out.
        for (const auto& root : fx.engine().scene().roots())
            slots += root->name() == "BannerShow" && !root->destroyed();
        EXPECT_EQ(slots, 1) << k;
        EXPECT_EQ(BannerShow::i.get(), first);
    }
    EXPECT_EQ(banners(), 1u);
    EXPECT_FALSE(network.wasReleased(lastLoad(Kind::Banner))) << "the banner is never dropped";
}

} // namespace

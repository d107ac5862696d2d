#include "ads/rew_ads.h"

#include "ads/slot_callback.h"
#include "keys/store_keys.h"
#include "platform/core/ads_system.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

using namespace platform;
using ads::whileAlive;

void RewAds::awake() {
    adUnitId = adsOf(engine()).unitId(AdFormat::RewardedInterstitial);
}

void RewAds::LoadAds() {
    adsOf(engine()).loadRewardedInterstitial(adUnitId, AdRequest{},
                                             whileAlive(*this, &RewAds::adLoadCallback));
}

void RewAds::ShowAds() {
    if (rewardedInterstitial) {
        // Set before show, so that a failure reported during the call clears it and is not
        // overwritten afterwards.
        onScreen_ = rewardedInterstitial;
        rewardedInterstitial->show(whileAlive(*this, &RewAds::userEarnedRewardCallback));
    }
    // Also runs when nothing was held: that show displays nothing, but a later one may find an
    // advert.
    LoadAds();
}

void RewAds::adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad,
                            std::optional<AdError> error) {
    if (error || !ad)
        return; // The advert held before, if any, stays.
    rewardedInterstitial = std::move(ad);
    // Subscriptions belong to one advert object, so each newly loaded one needs its own. They go
    // through the member because `ad` was moved from.
    rewardedInterstitial->adFailedToPresent.subscribe(
        whileAlive(*this, &RewAds::HandleAdFailedToPresent));
    rewardedInterstitial->adDidPresent.subscribe(whileAlive(*this, &RewAds::HandleAdDidPresent));
    rewardedInterstitial->adDidDismiss.subscribe(whileAlive(*this, &RewAds::HandleAdDidDismiss));
    rewardedInterstitial->paidEvent.subscribe(whileAlive(*this, &RewAds::HandlePaidEvent));
}

void RewAds::userEarnedRewardCallback(const AdReward&) {
    log().log("Rewarded interstitial done.");
    store().setInt(keys::kMoreTime, store().getInt(keys::kMoreTime) + 1);
}

void RewAds::HandleAdFailedToPresent(const AdError&) {
    log().log("Rewarded interstitial ad has failed to present.");
    onScreen_.reset(); // The advert in this notice is held by its dispatch until it returns.
}

void RewAds::HandleAdDidPresent() {
    log().log("Rewarded interstitial ad has presented.");
}

void RewAds::HandleAdDidDismiss() {
    log().log("Rewarded interstitial ad has dismissed presentation.");
    onScreen_.reset();
}

void RewAds::HandlePaidEvent(const AdValue&) {
    log().log("Rewarded interstitial ad has received a paid event.");
}

void RewAds::describe(TypeBuilder<RewAds>& t) {
    t.method("LoadAds", &RewAds::LoadAds).method("ShowAds", &RewAds::ShowAds);
}

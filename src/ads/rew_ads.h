// RewAds: the rewarded interstitial slot on the scene object "RewAds", one of the two slots of
// the end-of-level rotation. Its reward is one use of extra time ("MoreTime" + 1, the one way
// the allowance rises); each notification writes one line to the debug log.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/ads.h"

class RewAds : public platform::Behaviour {
public:
    /// The identifier is assigned in the creation step, so the rotation's load in the level's
    /// first frame finds it in place whichever start step runs first.
    void awake() override;

    /// Starts a new, independent load.
    void LoadAds();
    /// Shows the held advert if there is one, then starts a new load in every case.
    void ShowAds();

    void adLoadCallback(std::shared_ptr<platform::RewardedInterstitialAd> ad,
                        std::optional<platform::AdError> error);
    void userEarnedRewardCallback(const platform::AdReward& reward);
    void HandleAdFailedToPresent(const platform::AdError& error);
    void HandleAdDidPresent();
    void HandleAdDidDismiss();
    void HandlePaidEvent(const platform::AdValue& value);

    /// The advert of the last successful load (tests look at it).
    const std::shared_ptr<platform::RewardedInterstitialAd>& heldAdvert() const {
        return rewardedInterstitial;
    }

    static void describe(platform::TypeBuilder<RewAds>& t);

private:
    std::shared_ptr<platform::RewardedInterstitialAd> rewardedInterstitial;
    std::string adUnitId;
    // The advert on screen, held until it is dismissed or fails to present: the load that
    // ShowAds starts replaces `rewardedInterstitial` about a second later, while the advert
    // still plays, and an advert nobody holds hears nothing more (its reward and dismissal).
    std::shared_ptr<platform::RewardedInterstitialAd> onScreen_;
};

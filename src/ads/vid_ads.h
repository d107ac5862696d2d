// VidAds: the rewarded video slot on the scene object "VidAds". The advert dialog of the game
// screen offers it; watching it to its reward closes the dialog and gives one hint.
#pragma once

#include <memory>
#include <string>

#include "game/video_ad_slot.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/ads.h"

class VidAds : public platform::Behaviour, public VideoAdSlot {
public:
    /// The one advert object of this slot, made when the slot starts; loaded again for every
    /// new video.
    std::shared_ptr<platform::RewardedAd> vidAds;

    /// Makes the advert object and subscribes to it; the game screen asks for the first load
    /// when a level starts.
    void awake() override;

    void LoadAds() override;
    /// Shows the video when it is loaded; asks for the next one in either case.
    void ShowAds() override;
    const platform::RewardedAd* video() const override { return vidAds.get(); }

    /// The player watched to the end: the offer closes, one difference is marked and the next
    /// video is asked for.
    void HandleUserEarnedReward(const platform::AdReward& reward);

    static void describe(platform::TypeBuilder<VidAds>& t);

private:
    std::string adUnitId;
};

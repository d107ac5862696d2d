#include "ads/vid_ads.h"

#include "ads/slot_callback.h"
#include "game/controller.h"
#include "game/names.h"
#include "platform/core/ads_system.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

using namespace platform;

void VidAds::awake() {
    Ads& ads = adsOf(engine());
    adUnitId = ads.unitId(AdFormat::RewardedVideo);
    vidAds = ads.createRewarded(adUnitId);
    vidAds->adLoaded.subscribe([] {}); // Nothing to do: the yes button asks whether it loaded.
    vidAds->userEarnedReward.subscribe(ads::whileAlive(*this, &VidAds::HandleUserEarnedReward));
}

void VidAds::LoadAds() {
    if (vidAds)
        vidAds->load(AdRequest{});
}

void VidAds::ShowAds() {
    if (vidAds && vidAds->isLoaded())
        vidAds->show();
    else
        LoadAds();
}

void VidAds::HandleUserEarnedReward(const AdReward&) {
    // The next offer finds the next video. Asked for once this one is spent, not at its show:
    // a fill during the show would replace the advert on screen, and its reward with it.
    LoadAds();
    if (auto* controller = find<Controller>(names::kController))
        controller->ClosePopUp();
    if (auto* controller = find<Controller>(names::kController))
        controller->HintButton();
}

void VidAds::describe(TypeBuilder<VidAds>& t) {
    t.method("LoadAds", &VidAds::LoadAds).method("ShowAds", &VidAds::ShowAds);
}

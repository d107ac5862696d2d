#include "ads/full_ads.h"

#include "platform/core/ads_system.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

using namespace platform;

void FullAds::LoadAds() {
    Ads& ads = adsOf(engine());
    interstitial = ads.createInterstitial(ads.unitId(AdFormat::Interstitial));
    interstitial->load(AdRequest{});
}

void FullAds::ShowAds() {
    if (interstitial && interstitial->isLoaded())
        interstitial->show();
}

void FullAds::describe(TypeBuilder<FullAds>& t) {
    t.method("LoadAds", &FullAds::LoadAds).method("ShowAds", &FullAds::ShowAds);
}

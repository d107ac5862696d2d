// FullAds: the interstitial slot on the scene object "FullAds", one of the two slots of the
// end-of-level rotation. It observes no outcome: a show finds the advert loaded or shows nothing.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/ads.h"

class FullAds : public platform::Behaviour {
public:
    /// The advert object of the last load; none until the first LoadAds().
    std::shared_ptr<platform::InterstitialAd> interstitial;

    /// Drops the advert object held and loads a new one.
    void LoadAds();
    /// Shows the interstitial when it is loaded; otherwise nothing, and no new load.
    void ShowAds();

    static void describe(platform::TypeBuilder<FullAds>& t);
};

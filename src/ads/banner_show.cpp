#include "ads/banner_show.h"

#include "platform/core/ads_system.h"
#include "platform/core/engine.h"

using namespace platform;

void BannerShow::awake() {
    // The banner slot of another engine (a test that made a second game) is not this run's.
    if (BannerShow* live = i.get(); live && &live->engine() == &engine()) {
        destroy(object()); // The copy that came with a reloaded main scene.
        return;
    }
    i = object().getRef<BannerShow>();
    Ads& ads = adsOf(engine());
    banner = ads.createBanner(ads.unitId(AdFormat::Banner), AdSize::FullWidth, AdPosition::Bottom);
    banner->load(AdRequest{});
    engine().scene().keepOnReload(object());
}

/*
 * Ties each slot class to its name in scene files; changing a string breaks scenes that use it.
 */
#include "ads/register.h"

#include "ads/banner_show.h"
#include "ads/full_ads.h"
#include "ads/rew_ads.h"
#include "ads/vid_ads.h"
#include "platform/core/type_registry.h"

void registerAdTypes(platform::TypeRegistry& types) {
    types.add<RewAds>("RewAds");
    types.add<FullAds>("FullAds");
    types.add<VidAds>("VidAds");
    types.add<BannerShow>("BannerShow");
}

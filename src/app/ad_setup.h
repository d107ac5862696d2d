// The adverts of the build. The "ads" section of the asset folder's config.json holds the four
// advert unit identifiers (settings of the advertising account) and the house adverts' settings:
//
//     "ads": {
//         "enabled": true,
//         "units": {"rewardedInterstitial": "pub-…/0123456789", "interstitial": …,
//                   "rewardedVideo": …, "banner": …},
//         "house": {"fillRate": 1.0, "latencySeconds": 1.0, "videoSeconds": 5.0,
//                   "introSeconds": 2.0, "closeDelaySeconds": 2.0}
//     }
//
// A missing file, one that cannot be read (a folder, a FIFO, one larger than
// platform::kMaxDataFileBytes), or a missing or broken section, is one line and adverts off: the
// game plays on without them. A unit of the wrong form is the advertising SDK's business (one line
// when its slot first loads, and that slot never fills).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/backends/house_ads/house_ads.h"
#include "platform/services/ads.h"
#include "platform/services/diagnostics.h"

namespace platform {
class Engine;
}

namespace app {

struct AdConfig {
    bool enabled = false;
    std::array<std::string, platform::kAdFormatCount> units; // By AdFormat.
    platform::HouseAdSettings house;
};

/// Reads the "ads" section of `configFile` (and its "rateUrl", the store page the house
/// adverts show) through platform::readWholeFile.
AdConfig readAdConfig(const std::filesystem::path& configFile, platform::Diagnostics& diagnostics);

/// The same for the file's text; `name` names it in the line that turns adverts off.
AdConfig parseAdConfig(std::string_view text, std::string_view name,
                       platform::Diagnostics& diagnostics);

/// Gives `engine` the unit identifiers and, when adverts are on, the house adverts seeded with
/// `seed`. Call it before the main scene loads: the slots read their identifiers as they wake.
void installAdverts(platform::Engine& engine, const AdConfig& config, std::uint32_t seed);

} // namespace app

// The advert configuration: any text of config.json is read into settings or turned into one
// line and adverts off, and whatever settings it gives, the house adverts installed with them
// load, show, count down and close without a crash, a hang or a leak.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/ad_setup.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/ads_system.h"

namespace {

// Sets the house settings' bounds: what readAdConfig lets through must be what the game takes.
void checkSettings(const app::AdConfig& config) {
    const platform::HouseAdSettings& h = config.house;
    for (float v :
         {h.fillRate, h.latencySeconds, h.videoSeconds, h.introSeconds, h.closeDelaySeconds})
        if (!std::isfinite(v) || v < 0.0f)
            std::abort();
    if (h.fillRate > 1.0f || h.latencySeconds > 60.0f || h.videoSeconds > 600.0f ||
        h.introSeconds > 600.0f || h.closeDelaySeconds > 600.0f)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::RecordingDiagnostics diagnostics;
    const app::AdConfig config = app::parseAdConfig(text, "config.json", diagnostics);
    // Either settings or the one line that turns adverts off.
    if (diagnostics.lines.size() > 1 || (!diagnostics.lines.empty() && config.enabled))
        std::abort();
    checkSettings(config);

    platform::HeadlessGame game; // Memory only, no assets, no scene: the adverts alone.
    platform::Engine& engine = game.engine();
    app::installAdverts(engine, config, 7);
    platform::Ads& ads = platform::adsOf(engine);
    using platform::AdFormat;
    const auto unit = [&](AdFormat f) { return config.units[static_cast<std::size_t>(f)]; };
    auto interstitial = ads.createInterstitial(unit(AdFormat::Interstitial));
    auto rewarded = ads.createRewarded(unit(AdFormat::RewardedVideo));
    auto banner = ads.createBanner(unit(AdFormat::Banner), platform::AdSize::FullWidth,
                                   platform::AdPosition::Bottom);
    std::shared_ptr<platform::RewardedInterstitialAd> rewardedInterstitial;
    ads.loadRewardedInterstitial(unit(AdFormat::RewardedInterstitial), {},
                                 [&](std::shared_ptr<platform::RewardedInterstitialAd> ad, auto) {
                                     rewardedInterstitial = std::move(ad);
                                 });
    interstitial->load({});
    rewarded->load({});
    banner->load({});

    // Long frames walk through every countdown (600 s at most) in a few dozen steps; the back
    // key and a tap in the middle are what a player would try meanwhile.
    for (int round = 0; round < 4; ++round) {
        game.step(8, 0.5f);
        interstitial->show();
        rewarded->show();
        if (rewardedInterstitial)
            rewardedInterstitial->show({});
        game.step(20, 8.0f);
        game.backKey();
        game.tap({360.0f, 700.0f});
        game.step(20, 30.0f);
    }
    return 0;
}

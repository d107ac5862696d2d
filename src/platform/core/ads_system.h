// The adverts as a system of the engine: it owns the advertising SDK (services/ads.h), hands
// out its notifications at the frame's fixed point and covers the game while a full-screen
// advert drawn by the engine is up. installBuiltins installs it; the game reaches it through
// adsOf().
#pragma once

#include "platform/core/engine_system.h"
#include "platform/services/ads.h"

namespace platform {

class Diagnostics;

class AdsSystem final : public EngineSystem {
public:
    explicit AdsSystem(Diagnostics& diagnostics) : ads_(diagnostics) {}

    /// Adverts are off until a provider is installed (Ads::setProvider).
    Ads& ads() { return ads_; }

    /// Delivers the provider's notices, then covers the game (Cover::Overlay) while its
    /// full-screen advert is up.
    void beginFrame(Engine& engine, float realSeconds) override;

private:
    Ads ads_;
};

/// Installs the adverts into `engine`, with no provider.
void installAds(Engine& engine);

/// The adverts of an engine that installBuiltins set up.
Ads& adsOf(Engine& engine);

} // namespace platform

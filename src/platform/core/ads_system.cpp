#include "platform/core/ads_system.h"

#include <cassert>
#include <memory>

#include "platform/core/engine.h"

namespace platform {

void AdsSystem::beginFrame(Engine& engine, float realSeconds) {
    ads_.deliver(realSeconds);
    engine.setCovered(Cover::Overlay, ads_.coversScreen());
}

void installAds(Engine& engine) {
    engine.addSystem(std::make_unique<AdsSystem>(engine.diagnostics()));
}

Ads& adsOf(Engine& engine) {
    AdsSystem* system = engine.system<AdsSystem>();
    assert(system && "installBuiltins installs the adverts into every engine");
    return system->ads();
}

} // namespace platform

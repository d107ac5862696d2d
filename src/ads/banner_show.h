// BannerShow: the banner along the bottom edge. The first one of a run loads the banner and
// survives every reload of the main scene; the copy each reload brings removes itself, so there
// is never a second banner.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/services/ads.h"

class BannerShow : public platform::Behaviour {
public:
    /// The slot that owns the banner; empty until the first one is created.
    static inline platform::Ref<BannerShow> i;
    /// The banner; the provider shows it once loaded, and nothing hides, moves or reloads it.
    std::shared_ptr<platform::BannerView> banner;

    void awake() override;
};

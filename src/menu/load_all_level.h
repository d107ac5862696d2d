// LoadAllLevel: the level catalogue. The first one of a run loads the background picture of
// every level and survives every reload of the main scene; later copies remove themselves, so
// the pictures are loaded once per run. The number of pictures is the number of levels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/services/assets.h"

class LoadAllLevel : public platform::Behaviour {
public:
    /// The live catalogue of this run; empty until the first one is created.
    static inline platform::Ref<LoadAllLevel> i;

    /// Entry k is level k + 1's picture (empty where bg/(k + 1) is missing).
    std::vector<platform::Sprite> bgAll;
    /// The number of levels: the number of sprites under "bg".
    std::int32_t totalLevel = 0;

    void awake() override;
};

// A level of your own made ready to play: its pictures laid out beside its file and mounted in
// the asset lookup, and what the game's controller needs to play it (game/level_source.h).
#pragma once

#include <cstdint>

#include "app/made_levels.h"
#include "game/level_source.h"
#include "platform/base/result.h"
#include "platform/services/assets.h"

namespace app {

/// The level kept under `id`, its pictures mounted in `lookup` under "made/ID"; or the line
/// that says why it cannot be played (no such level, a damaged file, a folder not writable).
platform::Result<MadeLevelPlay> prepareMadeLevel(const MadeLevels& levels, std::int32_t id,
                                                 platform::Assets& lookup);

} // namespace app

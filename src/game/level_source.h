// Where the level to play comes from: a built-in level (its picture "bg/N", its difference
// sprites "obj/N" and its points in the difference table), or a level the player made from a
// photo, which the program hands the engine as a MadeLevelPlay before the main scene starts.
// The controller plays both with the same code; only the source of these three differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace platform {
class Engine;
}

/// A made level to play: its id, the asset prefix its pictures are mounted under
/// ("made/ID", serving "made/ID/bg" and "made/ID/obj") and its table points, in the order of
/// its difference sprites.
struct MadeLevelPlay : platform::EngineSystem {
    std::int32_t id = 0;
    std::string assetPrefix;
    std::vector<std::int32_t> x; // Reference units from the picture's left edge.
    std::vector<std::int32_t> y; // Reference units down from its top edge.
    /// Played until the player leaves it for the menus; then the menus' levels play again.
    bool playing = true;
};

struct LevelToPlay {
    std::int32_t madeId = 0; // 0: a built-in level.
    std::string picture;     // Asset path of the picture.
    std::string differences; // Asset folder of the difference sprites.
    std::vector<std::int32_t> x;
    std::vector<std::int32_t> y;
};

/// The made level the engine was handed, while it is still played; null otherwise.
MadeLevelPlay* playedMadeLevel(platform::Engine& engine);

/// The level to play: the made one while it is played, else built-in level `level` with the
/// difference table's points (none for a level outside the table).
LevelToPlay levelToPlay(platform::Engine& engine, std::int32_t level);

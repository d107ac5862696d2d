// The game clock: frame durations, game time and real time.
#pragma once

#include <cstdint>

namespace platform {

struct GameClock {
    float timeScale =
        1.0f; // = 1 // Game clock speed: 0 stops frame duration, game time and every wait.
    float deltaTime = 0.0f;         // Seconds of game time in this frame (unscaled × timeScale).
    float unscaledDeltaTime = 0.0f; // Seconds of real time in this frame.
    double time = 0.0;              // Seconds of game time since the engine started.
    double realtime = 0.0;          // Seconds of real time since the engine started.
    std::int64_t frameCount = 0;    // Frames stepped so far.

    /// Starts a frame that lasted `seconds` of real time. With `standStill` (a full-screen
    /// advert covers the game) game time does not move, whatever the clock speed.
    void advance(float seconds, bool standStill = false) {
        unscaledDeltaTime = seconds;
        deltaTime = standStill ? 0.0f : seconds * timeScale;
        time += deltaTime;
        realtime += seconds;
        ++frameCount;
    }
};

} // namespace platform

#include "platform/draw/frame_gate.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

// Ambient motion faster than this, in `motionPixels` a second, is drawn as any other: the band
// moves about 100 pixels a second on a phone's tallest screen.
constexpr double kAmbientPixelsPerSecond = 240.0;
// The least time between two frames drawn for ambient motion alone, seconds: at most 12 a
// second, five frames apart at 60 frames a second, less a millisecond for the frames' jitter.
constexpr double kAmbientSeconds = 1.0 / 12.0 - 0.001;

// The largest distance an edge of `a` lies from the same edge of `b`, pixels.
float edgeMove(const Rect& a, const Rect& b) {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y),
                     std::fabs((a.x + a.width) - (b.x + b.width)),
                     std::fabs((a.y + a.height) - (b.y + b.height))});
}

} // namespace

FrameGate::Move FrameGate::moveSinceDrawn(const DrawList& list) const {
    if (list == last_)
        return {0, false};
    if (list.width != last_.width || list.height != last_.height ||
        list.textures != last_.textures || list.commands.size() != last_.commands.size())
        return {-1, false};
    Move move{0, true};
    for (std::size_t k = 0; k < list.commands.size(); ++k) {
        const DrawCommand& now = list.commands[k];
        DrawCommand moved = last_.commands[k];
        const float edge = edgeMove(now.dst, moved.dst);
        move.pixels = std::max(move.pixels, edge);
        if (edge > 0 && !now.ambient)
            move.ambient = false;
        moved.dst = now.dst;
        if (!(moved == now))
            return {-1, false};
    }
    return move;
}

double FrameGate::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool FrameGate::shouldDraw(const DrawList& list, bool force) {
    ++frames_;
    const double now = clock_();
    if (!force && valid_) {
        const Move move = moveSinceDrawn(list);
        const float moved = move.pixels;
        const bool justDrawn = frames_ - drawnAt_ < 2;
        if (moved == 0)
            return false;
        const double seconds = now - drawnAtSeconds_;
        const bool slowAmbient =
            move.ambient && moved > 0 && seconds > 0 &&
            moved < kAmbientPixelsPerSecond * static_cast<double>(motionPixels_) * seconds;
        if (slowAmbient) {
            if (seconds < kAmbientSeconds || moved < motionPixels_)
                return false;
        } else if (moved > 0 &&
                   (moved < motionPixels_ || (justDrawn && moved < 2 * motionPixels_))) {
            return false;
        }
    }
    damage_ = valid_ ? damageBetween(last_, list) : Damage::everything();
    last_ = list;
    valid_ = true;
    drawnAt_ = frames_;
    drawnAtSeconds_ = now;
    ++drawn_;
    return true;
}

} // namespace platform

#include "platform/draw/frame_gate.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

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

bool FrameGate::shouldDraw(const DrawList& list, bool force) {
    ++frames_;
    if (!force && valid_) {
        const Move move = moveSinceDrawn(list);
        const float moved = move.pixels;
        const std::uint64_t since = frames_ - drawnAt_;
        const bool justDrawn = since < 2;
        if (moved == 0)
            return false;
        const bool slowAmbient = move.ambient && ambientFrames_ > 1 && moved > 0 &&
                                 moved < 2 * motionPixels_ * static_cast<float>(since);
        if (slowAmbient) {
            if (since < static_cast<std::uint64_t>(ambientFrames_) || moved < motionPixels_)
                return false;
        } else if (moved > 0 &&
                   (moved < motionPixels_ || (justDrawn && moved < 2 * motionPixels_))) {
            return false;
        }
    }
    last_ = list;
    valid_ = true;
    drawnAt_ = frames_;
    ++drawn_;
    return true;
}

} // namespace platform

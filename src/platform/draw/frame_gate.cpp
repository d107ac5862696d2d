/*
 * Measures how far a new command list has shifted from the copy kept of the last drawn one, which
 * is replaced only when a draw is granted, so small moves add up over skipped frames.
 */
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

float FrameGate::moveSinceDrawn(const DrawList& list) const {
    if (list == last_)
        return 0;
    if (list.width != last_.width || list.height != last_.height ||
        list.textures != last_.textures || list.commands.size() != last_.commands.size())
        return -1;
    float most = 0;
    for (std::size_t k = 0; k < list.commands.size(); ++k) {
        const DrawCommand& now = list.commands[k];
        DrawCommand moved = last_.commands[k];
        most = std::max(most, edgeMove(now.dst, moved.dst));
        // With the rectangle taken over, the comparison below covers the remaining fields,
        // including one added to DrawCommand later.
        moved.dst = now.dst;
        if (!(moved == now))
            return -1;
    }
    return most;
}

bool FrameGate::shouldDraw(const DrawList& list, bool force) {
    ++frames_;
    if (!force && valid_) {
        const float moved = moveSinceDrawn(list);
        // `frames_` is already counted up, so a difference of 1 means the previous frame was
        // drawn: at threshold 1, a move of 1.5 waits now and passes a frame later.
        const bool justDrawn = frames_ - drawnAt_ < 2;
        if (moved == 0 ||
            (moved > 0 && (moved < motionPixels_ || (justDrawn && moved < 2 * motionPixels_))))
            return false;
    }
    last_ = list;
    valid_ = true;
    drawnAt_ = frames_;
    ++drawn_;
    return true;
}

} // namespace platform

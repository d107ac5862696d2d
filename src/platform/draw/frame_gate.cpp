#include "platform/draw/frame_gate.h"

#include <cmath>

namespace platform {

namespace {

bool samePlaceWithin(const Rect& a, const Rect& b, float pixels) {
    return std::fabs(a.x - b.x) < pixels && std::fabs(a.y - b.y) < pixels &&
           std::fabs((a.x + a.width) - (b.x + b.width)) < pixels &&
           std::fabs((a.y + a.height) - (b.y + b.height)) < pixels;
}

} // namespace

bool FrameGate::looksTheSame(const DrawList& list) const {
    if (list == last_)
        return true;
    if (!(motionPixels_ > 0) || list.width != last_.width || list.height != last_.height ||
        list.textures != last_.textures || list.commands.size() != last_.commands.size())
        return false;
    for (std::size_t k = 0; k < list.commands.size(); ++k) {
        const DrawCommand& now = list.commands[k];
        DrawCommand moved = last_.commands[k];
        if (!samePlaceWithin(now.dst, moved.dst, motionPixels_))
            return false;
        moved.dst = now.dst;
        if (!(moved == now))
            return false;
    }
    return true;
}

bool FrameGate::shouldDraw(const DrawList& list, bool force) {
    ++frames_;
    if (!force && valid_ && looksTheSame(list))
        return false;
    last_ = list;
    valid_ = true;
    ++drawn_;
    return true;
}

} // namespace platform

// Which frames are drawn. The rule compares what would be drawn, never asks who changed what:
// each frame's DrawList (draw_list.h) is built, and
// - a list equal to the last one drawn would show the same pixels, so that frame is neither
//   drawn nor presented; game time, input and every behaviour still run at the frame rate;
// - a list that differs from the last one drawn only in where its rectangles lie waits while
//   every edge has moved less than `motionPixels`, and for one frame more while it has moved
//   less than twice that: slow continuous motion (a slow slide, a fade's last steps) is
//   drawn each time it has moved a whole pixel, at most every other frame, at the rate it
//   needs, not at the frame rate; faster motion (a drag, a fling, a zoom) is drawn every
//   frame. Anything else that changes (a texture, a text, a colour, a clip, a command more or
//   less) is drawn at once;
// - a move of ambient commands only (the world behind the menus: the band, the sky), slower
//   than 240 pixels a second, is drawn at most 12 times a second of real time (so that with
//   the odd frame drawn at once for another change it stays under 15), when it has moved a
//   whole pixel: the picture of a drifting band is then presented a few times a second, on
//   whole pixels, while the band itself steps every frame; on a page whose frames come
//   slowly too. Faster motion of the sky is drawn as any other.
// A frame to be drawn also says what of the screen differs from the last drawn one (damage(),
// damage.h), for a backend that keeps the last frame's pixels and draws only those again.
// Anything that animates therefore needs no flag of its own: moving, resizing, recolouring or
// retexting what the engine draws changes the list. Only pixels that change outside the list
// (the window exposed or resized, the backend's own drawing surface lost) need invalidate().
#pragma once

#include <functional>

#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"

namespace platform {

class FrameGate {
public:
    /// Seconds of real time from any fixed origin, for the ambient rate.
    using Clock = std::function<double()>;
    /// Seconds of the steady clock.
    static double steadySeconds();

    /// `motionPixels` (drawable pixels): smaller moves since the last drawn frame wait, moves of
    /// less than twice that wait a frame after a drawn one; 0 draws every change.
    explicit FrameGate(float motionPixels = 1.0f, Clock clock = steadySeconds)
        : motionPixels_(motionPixels), clock_(std::move(clock)) {}

    /// Whether the frame of `list` must be drawn and presented (always with `force`); when it
    /// must, `list` becomes the last drawn one.
    bool shouldDraw(const DrawList& list, bool force = false);
    /// The window's pixels were lost or changed outside the list: the next frame is drawn,
    /// whole.
    void invalidate() { valid_ = false; }
    /// Of the last frame shouldDraw() let through: what of the screen differs from the frame
    /// drawn before it (whole for the first frame and the first after invalidate()).
    const Damage& damage() const { return damage_; }

    /// Frames asked about and frames that were to be drawn, since the start.
    std::uint64_t frames() const { return frames_; }
    std::uint64_t drawn() const { return drawn_; }

private:
    struct Move {
        float pixels = 0;     // The farthest an edge has moved; negative: not a move.
        bool ambient = false; // Only ambient commands moved.
    };
    /// How far the edges of `list` lie from where the last drawn list had them, when the two
    /// differ in nothing else (0 pixels: equal lists).
    Move moveSinceDrawn(const DrawList& list) const;

    float motionPixels_;
    Clock clock_;
    DrawList last_;
    Damage damage_;
    bool valid_ = false;
    std::uint64_t frames_ = 0, drawn_ = 0;
    std::uint64_t drawnAt_ = 0; // frames_ when the last list was drawn.
    double drawnAtSeconds_ = 0; // clock_() then.
};

} // namespace platform

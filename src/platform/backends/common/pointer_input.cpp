#include "platform/backends/common/pointer_input.h"

#include <algorithm>

namespace platform {

bool PointerInput::inside(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
}

Vec2 PointerInput::clamped(Vec2 p) const {
    return {std::clamp(p.x, 0.0f, width_), std::clamp(p.y, 0.0f, height_)};
}

PointerInput::Tracked* PointerInput::find(std::int64_t finger) {
    for (Tracked& t : touches_)
        if (t.finger == finger)
            return &t;
    return nullptr;
}

int PointerInput::freeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(touches_.begin(), touches_.end(),
                         [id](const Tracked& t) { return t.id == id; }))
            return id;
}

void PointerInput::cancelGestures() {
    cancelPending_ = true;
    queue_.clear();
}

InputState PointerInput::nextFrame(double now) {
    // Touches that ended in the previous frame are gone; the rest start out stationary.
    std::erase_if(touches_, [](const Tracked& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Tracked& t : touches_) {
        t.previous = t.position;
        t.phase = TouchPhase::Stationary;
        t.changed = false;
    }

    Frame frame;
    if (cancelPending_) {
        cancelPending_ = false;
        if (owner_ != Owner::None)
            frame.state.pointerUp = true;
        owner_ = Owner::None;
        ignoredMousePress_ = false;
        ignoredFingers_.clear();
        for (Tracked& t : touches_)
            t.phase = TouchPhase::Canceled;
    } else {
        while (!queue_.empty() && apply(queue_.front(), frame, now))
            queue_.pop_front();
    }

    frame.state.pointerHeld = owner_ != Owner::None;
    frame.state.pointerPosition = pointer_;
    for (Tracked& t : touches_) {
        if (t.phase == TouchPhase::Stationary && !(t.position == t.previous))
            t.phase = TouchPhase::Moved;
        Touch out;
        out.id = t.id;
        out.position = t.position;
        out.deltaPosition = t.phase == TouchPhase::Began ? Vec2{} : t.position - t.previous;
        out.phase = t.phase;
        out.tapCount = t.tapCount;
        frame.state.touches.push_back(out);
    }
    return frame.state;
}

bool PointerInput::apply(const PointerEvent& e, Frame& frame, double now) {
    using Type = PointerEvent::Type;
    switch (e.type) {
    case Type::MouseDown:
    case Type::MouseMove:
    case Type::MouseUp:
        return applyMouse(e, frame);
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::TouchCancel:
        return applyTouch(e, frame, now);
    case Type::Wheel:
        frame.state.scrollWheel += e.notches * kWheelAxisPerNotch;
        return true;
    case Type::Back:
        if (frame.state.backDown)
            return false;
        frame.state.backDown = true;
        return true;
    }
    return true;
}

bool PointerInput::applyMouse(const PointerEvent& e, Frame& frame) {
    using Type = PointerEvent::Type;
    if (e.type == Type::MouseMove) {
        if (owner_ != Owner::Finger)
            pointer_ = clamped(e.position);
        return true;
    }
    if (e.type == Type::MouseDown) {
        if (owner_ != Owner::None)
            return true; // A finger holds the pointer; the mouse waits its turn.
        if (!inside(e.position)) {
            ignoredMousePress_ = true;
            return true;
        }
        if (frame.pointerChanged)
            return false;
        frame.pointerChanged = true;
        frame.state.pointerDown = true;
        owner_ = Owner::Mouse;
        pointer_ = e.position;
        return true;
    }
    if (ignoredMousePress_) {
        ignoredMousePress_ = false;
        return true;
    }
    if (owner_ != Owner::Mouse)
        return true;
    if (frame.pointerChanged)
        return false;
    frame.pointerChanged = true;
    frame.state.pointerUp = true;
    owner_ = Owner::None;
    pointer_ = clamped(e.position);
    return true;
}

bool PointerInput::applyTouch(const PointerEvent& e, Frame& frame, double now) {
    using Type = PointerEvent::Type;
    if (auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.finger);
        ignored != ignoredFingers_.end()) {
        if (e.type == Type::TouchUp || e.type == Type::TouchCancel)
            ignoredFingers_.erase(ignored);
        return true;
    }
    Tracked* touch = find(e.finger);

    if (e.type == Type::TouchDown) {
        if (touch) // The identifier is reused after a lift in this frame: next frame.
            return touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
        if (!inside(e.position)) {
            ignoredFingers_.push_back(e.finger);
            return true;
        }
        const bool becomesPointer = owner_ == Owner::None;
        if (becomesPointer && frame.pointerChanged)
            return false;
        Tracked t;
        t.finger = e.finger;
        t.id = freeId();
        t.position = t.previous = e.position;
        t.changed = true;
        if (now - lastTouchEnd_ <= kMultiTapSeconds &&
            (e.position - lastTouchEndPosition_).length() <= kMultiTapDistance * height_)
            t.tapCount = lastTapCount_ + 1;
        touches_.push_back(t);
        if (becomesPointer) {
            owner_ = Owner::Finger;
            pointerFinger_ = e.finger;
            frame.pointerChanged = true;
            frame.state.pointerDown = true;
            pointer_ = e.position;
        }
        return true;
    }

    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
        return true; // Began before we saw it, or stale after its end in this frame.
    const bool isPointer = owner_ == Owner::Finger && pointerFinger_ == e.finger;
    if (e.type == Type::TouchMove) {
        touch->position = clamped(e.position);
        if (isPointer)
            pointer_ = touch->position;
        return true;
    }
    if (touch->changed || (isPointer && frame.pointerChanged))
        return false;
    touch->position = clamped(e.position);
    touch->phase = e.type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    touch->changed = true;
    if (e.type == Type::TouchUp) {
        lastTouchEnd_ = now;
        lastTouchEndPosition_ = touch->position;
        lastTapCount_ = touch->tapCount;
    }
    if (isPointer) {
        owner_ = Owner::None;
        frame.pointerChanged = true;
        frame.state.pointerUp = true;
        pointer_ = touch->position;
    }
    return true;
}

} // namespace platform

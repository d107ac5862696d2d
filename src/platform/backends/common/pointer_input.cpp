#include "platform/backends/common/pointer_input.h"

#include <algorithm>

namespace platform {

// Screen y runs up from the bottom edge: the screen's pixels cover x in [0, width) and y in
// (0, height], so a window's top row (y = height) is on the screen and its bottom edge is not.
bool PointerInput::inside(Vec2 p) const {
    return p.x >= 0 && p.y > 0 && p.x < width_ && p.y <= height_;
}

// The result may lie on x = width_ or y = 0, which inside() rejects, so it serves moves and
// releases, not the test of a press.
Vec2 PointerInput::clamped(Vec2 p) const {
    return {std::clamp(p.x, 0.0f, width_), std::clamp(p.y, 0.0f, height_)};
}

// Also finds a finger that ended in this frame, since its entry stays until the next nextFrame();
// callers check the phase.
PointerInput::Tracked* PointerInput::find(std::int64_t finger) {
    for (Tracked& t : touches_)
        if (t.source == Source::Finger && t.finger == finger)
            return &t;
    return nullptr;
}

PointerInput::Tracked* PointerInput::mouseTouch() {
    for (Tracked& t : touches_)
        if (t.source == Source::Mouse)
            return &t;
    return nullptr;
}

// The lowest number not in use: with ids 0 and 2 taken it gives 1. A touch that ended in this
// frame still holds its id.
int PointerInput::freeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(touches_.begin(), touches_.end(),
                         [id](const Tracked& t) { return t.id == id; }))
            return id;
}

// Drops the waiting events but counts their tokens as consumed. The held pointer and the touches
// are released by the next nextFrame(), which applies no events; those queued in between wait one
// frame more.
void PointerInput::cancelGestures() {
    cancelPending_ = true;
    for (const PointerEvent& e : queue_)
        consumedToken_ = std::max(consumedToken_, e.token);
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
        pinch_ = Pinch{};
    } else {
        while (!queue_.empty() && apply(queue_.front(), frame, now)) {
            consumedToken_ = std::max(consumedToken_, queue_.front().token);
            queue_.pop_front();
        }
        stepPinch(now);
    }

    frame.state.touchScreen = touchScreen_;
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
        touchScreen_ = false;
        return applyMouse(e, frame, now);
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::TouchCancel:
        touchScreen_ = true;
        return applyTouch(e, frame, now);
    case Type::Wheel:
        touchScreen_ = false;
        frame.state.scrollWheel += e.notches * kWheelAxisPerNotch;
        return true;
    case Type::Pinch:
        pinch_.pending += e.spread; // Applied once the frame's events are in (stepPinch).
        return true;
    case Type::Back:
        if (frame.state.backDown)
            return false;
        frame.state.backDown = true;
        return true;
    case Type::Marker:
        return true;
    }
    return true;
}

PointerInput::Tracked& PointerInput::beginTouch(Source source, Vec2 at, double now) {
    Tracked t;
    t.source = source;
    t.id = freeId();
    t.position = t.previous = at;
    t.changed = true;
    // A touch that starts soon after the last one ended, and near it, continues the count: after a
    // tap counted 1 it gets 2. The allowed distance grows with the screen's height.
    if (now - lastTouchEnd_ <= kMultiTapSeconds &&
        (at - lastTouchEndPosition_).length() <= kMultiTapDistance * height_)
        t.tapCount = lastTapCount_ + 1;
    touches_.push_back(t);
    return touches_.back();
}

void PointerInput::endTouch(Tracked& touch, Vec2 at, TouchPhase phase, double now) {
    touch.position = at;
    touch.phase = phase;
    touch.changed = true;
    // A cancelled touch is no tap, so it leaves the multi-tap record as it was.
    if (phase == TouchPhase::Ended) {
        lastTouchEnd_ = now;
        lastTouchEndPosition_ = at;
        lastTapCount_ = touch.tapCount;
    }
}

bool PointerInput::applyMouse(const PointerEvent& e, Frame& frame, double now) {
    using Type = PointerEvent::Type;
    Tracked* touch = mouseTouch();
    if (e.type == Type::MouseMove) {
        if (owner_ != Owner::Finger)
            pointer_ = clamped(e.position);
        if (owner_ == Owner::Mouse && touch && touch->phase != TouchPhase::Ended)
            touch->position = pointer_;
        return true;
    }
    if (e.type == Type::MouseDown) {
        if (owner_ != Owner::None)
            return true; // A finger holds the pointer; the mouse waits its turn.
        // A press outside the screen is swallowed together with its release, which the flag marks.
        if (!inside(e.position)) {
            ignoredMousePress_ = true;
            return true;
        }
        if (frame.pointerChanged || (touch && touch->changed))
            return false; // The last click's touch ended in this frame: begin in the next.
        frame.pointerChanged = true;
        frame.state.pointerDown = true;
        owner_ = Owner::Mouse;
        pointer_ = e.position;
        if (mouseIsTouch_)
            beginTouch(Source::Mouse, e.position, now);
        return true;
    }
    if (ignoredMousePress_) {
        ignoredMousePress_ = false;
        return true;
    }
    // The mouse does not hold the pointer when its press came during a finger's hold or was
    // cancelled, so the release has nothing to end.
    if (owner_ != Owner::Mouse)
        return true;
    if (frame.pointerChanged || (touch && touch->changed))
        return false; // Pressed in this frame: the release belongs to the next.
    frame.pointerChanged = true;
    frame.state.pointerUp = true;
    owner_ = Owner::None;
    pointer_ = clamped(e.position);
    if (touch)
        endTouch(*touch, pointer_, TouchPhase::Ended, now);
    return true;
}

bool PointerInput::applyTouch(const PointerEvent& e, Frame& frame, double now) {
    using Type = PointerEvent::Type;
    // A finger that landed outside the screen stays ignored until it lifts, even if it slides
    // inside.
    if (auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.finger);
        ignored != ignoredFingers_.end()) {
        if (e.type == Type::TouchUp || e.type == Type::TouchCancel)
            ignoredFingers_.erase(ignored);
        return true;
    }
    Tracked* touch = find(e.finger);

    if (e.type == Type::TouchDown) {
        // A window system reuses a finger's identifier after its lift (Android does): a touch
        // that lifted in this frame ends here and the new one begins in the next frame.
        if (touch)
            return touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
        if (!inside(e.position)) {
            ignoredFingers_.push_back(e.finger);
            return true;
        }
        // Only a finger that lands while the pointer is free drives it; further fingers are plain
        // touches.
        const bool becomesPointer = owner_ == Owner::None;
        if (becomesPointer && frame.pointerChanged)
            return false;
        beginTouch(Source::Finger, e.position, now).finger = e.finger;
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
    // A touch that began in this frame ends in the next at the earliest, and the pointer goes down
    // or up once per frame.
    if (touch->changed || (isPointer && frame.pointerChanged))
        return false;
    endTouch(*touch, clamped(e.position),
             e.type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled, now);
    // Fingers still down do not inherit the pointer; it stays free until a new press.
    if (isPointer) {
        owner_ = Owner::None;
        frame.pointerChanged = true;
        frame.state.pointerUp = true;
        pointer_ = touch->position;
    }
    return true;
}

void PointerInput::stepPinch(double now) {
    auto fingers = [this] {
        std::vector<Tracked*> out;
        for (Tracked& t : touches_)
            if (t.source == Source::Pinch)
                out.push_back(&t);
        return out;
    };
    // Sets the two touches level with the centre, half the distance to each side: a distance of
    // 100 puts them 50 left and 50 right. Needs exactly two entries.
    auto place = [this](std::vector<Tracked*>& f) {
        const float half = pinch_.distance / 2;
        f[0]->position = {pinch_.centre.x - half, pinch_.centre.y};
        f[1]->position = {pinch_.centre.x + half, pinch_.centre.y};
    };

    if (pinch_.active && fingers().size() != 2) {
        // Lifted in the previous frame; a step that came since starts a new pinch.
        const float pending = pinch_.pending;
        pinch_ = Pinch{};
        pinch_.pending = pending;
    }
    if (!pinch_.active) {
        if (pinch_.pending == 0.0f)
            return;
        // The fingers land in one frame and move from the next: a touch's first frame has no
        // movement, so a step applied now would be lost.
        pinch_.active = true;
        pinch_.centre = pointer_;
        pinch_.distance = kPinchStartDistance;
        pinch_.lastStep = now;
        for (int k = 0; k < 2; ++k) {
            Tracked t;
            t.source = Source::Pinch;
            t.id = freeId();
            t.changed = true;
            touches_.push_back(t);
        }
        // Looked up only after both are added, because growing touches_ can move its elements and
        // leave older pointers dangling.
        auto f = fingers();
        place(f);
        for (Tracked* t : f)
            t->previous = t->position;
        // The pending spread is kept, and the next frame applies it as the first movement.
        return;
    }

    auto f = fingers();
    if (pinch_.pending != 0.0f) {
        // Positive steps spread the fingers and negative ones close them. A step that the limits
        // swallow still renews lastStep, so the fingers stay down while steps keep coming.
        pinch_.distance =
            std::clamp(pinch_.distance + pinch_.pending, kPinchMinDistance, kPinchMaxDistance);
        pinch_.pending = 0.0f;
        pinch_.lastStep = now;
        place(f);
    } else if (now - pinch_.lastStep >= kPinchLiftSeconds) {
        for (Tracked* t : f) {
            t->phase = TouchPhase::Ended;
            t->changed = true;
        }
    }
}

} // namespace platform

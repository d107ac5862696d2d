#include "platform/backends/sdl/input_mapper.h"

#include <algorithm>

namespace platform::sdl {

namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool isCtrlKey(SDL_Keycode key) {
    return key == SDLK_LCTRL || key == SDLK_RCTRL;
}

// A trackpad reports fingers on its own surface, not on the screen: its fingers are no
// touches, only its pinch gesture is used.
bool isIndirectDevice(SDL_TouchID device) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false; // SDL knows no devices yet (and may not be asked before it does).
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

float wheelSteps(const SDL_MouseWheelEvent& e) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    float steps = e.preciseY;
#else
    auto steps = static_cast<float>(e.y);
#endif
    return e.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
}

} // namespace

bool InputMapper::isInputEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_MULTIGESTURE:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return true;
    default:
        return false;
    }
}

void InputMapper::push(const SDL_Event& event, std::uint64_t token) {
    queue_.push_back({event, token});
}

void InputMapper::cancelGestures() {
    cancelPending_ = true;
    for (const Queued& q : queue_)
        consumedToken_ = std::max(consumedToken_, q.token);
    queue_.clear();
}

InputMapper::TrackedTouch* InputMapper::findFinger(SDL_FingerID finger) {
    for (TrackedTouch& t : touches_)
        if (!t.synthetic && !t.mouse && t.finger == finger)
            return &t;
    return nullptr;
}

int InputMapper::freeTouchId() const {
    for (int id = 0;; ++id)
        if (std::none_of(touches_.begin(), touches_.end(),
                         [id](const TrackedTouch& t) { return t.id == id; }))
            return id;
}

Vec2 InputMapper::fingerWindowPoint(const SDL_TouchFingerEvent& e) const {
    return {e.x * static_cast<float>(mapping_.windowWidth()),
            e.y * static_cast<float>(mapping_.windowHeight())};
}

InputState InputMapper::nextFrame(double now) {
    // Touches that ended in the previous frame are gone; the rest start out stationary.
    std::erase_if(touches_, [](const TrackedTouch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (TrackedTouch& t : touches_) {
        t.previous = t.position;
        t.phase = TouchPhase::Stationary;
        t.changed = false;
    }

    Frame frame;
    if (cancelPending_) {
        cancelPending_ = false;
        if (owner_ != PointerOwner::None) {
            frame.state.pointerUp = true;
            frame.pointerChanged = true;
        }
        owner_ = PointerOwner::None;
        ignoredMousePress_ = false;
        ignoredFingers_.clear();
        for (TrackedTouch& t : touches_) {
            t.phase = TouchPhase::Canceled;
            t.changed = true;
        }
        pinch_ = Pinch{};
    } else {
        while (!queue_.empty()) {
            if (!apply(queue_.front().event, frame, now))
                break;
            consumedToken_ = std::max(consumedToken_, queue_.front().token);
            queue_.pop_front();
        }
        stepPinch(now);
    }

    frame.state.pointerHeld = owner_ != PointerOwner::None;
    frame.state.pointerPosition = pointer_;
    for (TrackedTouch& t : touches_) {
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

bool InputMapper::apply(const SDL_Event& event, Frame& frame, double now) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ == PointerOwner::Finger)
            return true;
        pointer_ = mapping_.windowToScreenClamped(
            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        if (TrackedTouch* touch = mouseTouch(); touch && touch->phase != TouchPhase::Ended)
            touch->position = pointer_;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return applyMouseButton(event.button, frame, now);
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return true;
        const float steps = wheelSteps(event.wheel);
        if (ctrlHeld_)
            addPinch(steps * kPinchPixelsPerStep);
        else
            frame.state.scrollWheel += steps * kWheelAxisPerStep;
        return true;
    }
    case SDL_MULTIGESTURE:
        if (isIndirectDevice(event.mgesture.touchId))
            addPinch(event.mgesture.dDist * kPinchPixelsPerGestureUnit);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return applyFinger(event.tfinger, frame, now);
    case SDL_KEYDOWN:
        // keysym.mod is the modifier state after the event.
        ctrlHeld_ = isCtrlKey(event.key.keysym.sym) || (event.key.keysym.mod & KMOD_CTRL) != 0;
        if (isBackKey(event.key.keysym.sym) && !event.key.repeat) {
            if (frame.state.backDown)
                return false;
            frame.state.backDown = true;
        }
        return true;
    case SDL_KEYUP:
        ctrlHeld_ = (event.key.keysym.mod & KMOD_CTRL) != 0;
        return true;
    default:
        return true;
    }
}

bool InputMapper::applyMouseButton(const SDL_MouseButtonEvent& e, Frame& frame, double now) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT)
        return true;
    const Vec2 window{static_cast<float>(e.x), static_cast<float>(e.y)};
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (owner_ != PointerOwner::None)
            return true; // A finger holds the pointer; the mouse waits its turn.
        const auto screen = mapping_.windowToScreen(window);
        if (!screen) {
            ignoredMousePress_ = true;
            return true;
        }
        if (frame.pointerChanged)
            return false;
        if (TrackedTouch* old = mouseTouch(); old && old->changed)
            return false; // The last click's touch ended in this frame: begin in the next.
        frame.pointerChanged = true;
        frame.state.pointerDown = true;
        owner_ = PointerOwner::Mouse;
        pointer_ = *screen;
        beginTouch(*screen, now).mouse = true;
        return true;
    }
    if (ignoredMousePress_) {
        ignoredMousePress_ = false;
        return true;
    }
    if (owner_ != PointerOwner::Mouse)
        return true;
    if (frame.pointerChanged)
        return false;
    TrackedTouch* touch = mouseTouch();
    if (touch && touch->changed)
        return false; // Pressed in this frame: the touch ends in the next.
    frame.pointerChanged = true;
    frame.state.pointerUp = true;
    owner_ = PointerOwner::None;
    pointer_ = mapping_.windowToScreenClamped(window);
    if (touch)
        endTouch(*touch, pointer_, now);
    return true;
}

InputMapper::TrackedTouch* InputMapper::mouseTouch() {
    for (TrackedTouch& t : touches_)
        if (t.mouse)
            return &t;
    return nullptr;
}

InputMapper::TrackedTouch& InputMapper::beginTouch(Vec2 screen, double now) {
    TrackedTouch t;
    t.id = freeTouchId();
    t.position = t.previous = screen;
    t.phase = TouchPhase::Began;
    t.changed = true;
    const float near = kMultiTapDistance * static_cast<float>(mapping_.screenHeight());
    if (now - lastTouchEnd_ <= kMultiTapSeconds &&
        (screen - lastTouchEndPosition_).length() <= near)
        t.tapCount = lastTapCount_ + 1;
    touches_.push_back(t);
    return touches_.back();
}

void InputMapper::endTouch(TrackedTouch& touch, Vec2 screen, double now) {
    touch.position = screen;
    touch.phase = TouchPhase::Ended;
    touch.changed = true;
    lastTouchEnd_ = now;
    lastTouchEndPosition_ = screen;
    lastTapCount_ = touch.tapCount;
}

bool InputMapper::applyFinger(const SDL_TouchFingerEvent& e, Frame& frame, double now) {
    if (isIndirectDevice(e.touchId))
        return true;
    const Vec2 window = fingerWindowPoint(e);
    auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.fingerId);
    if (ignored != ignoredFingers_.end()) {
        if (e.type == SDL_FINGERUP)
            ignoredFingers_.erase(ignored);
        return true;
    }
    TrackedTouch* touch = findFinger(e.fingerId);

    if (e.type == SDL_FINGERDOWN) {
        if (touch) {
            // SDL reuses a finger id after its lift (Android does): a touch that lifted in
            // this frame ends here and the new one begins in the next frame.
            return touch->phase != TouchPhase::Ended;
        }
        const auto screen = mapping_.windowToScreen(window);
        if (!screen) {
            ignoredFingers_.push_back(e.fingerId);
            return true;
        }
        const bool becomesPointer = owner_ == PointerOwner::None;
        if (becomesPointer && frame.pointerChanged)
            return false;
        beginTouch(*screen, now).finger = e.fingerId;
        if (becomesPointer) {
            owner_ = PointerOwner::Finger;
            pointerFinger_ = e.fingerId;
            frame.pointerChanged = true;
            frame.state.pointerDown = true;
            pointer_ = *screen;
        }
        return true;
    }

    if (!touch)
        return true; // Began before the window saw it.
    const bool isPointer = owner_ == PointerOwner::Finger && pointerFinger_ == e.fingerId;
    if (e.type == SDL_FINGERUP) {
        if (touch->changed || (isPointer && frame.pointerChanged))
            return false;
        endTouch(*touch, mapping_.windowToScreenClamped(window), now);
        if (isPointer) {
            owner_ = PointerOwner::None;
            frame.pointerChanged = true;
            frame.state.pointerUp = true;
            pointer_ = touch->position;
        }
        return true;
    }
    if (touch->phase == TouchPhase::Ended)
        return true; // Stale: the finger lifted earlier in this frame.
    touch->position = mapping_.windowToScreenClamped(window);
    if (isPointer)
        pointer_ = touch->position;
    return true;
}

void InputMapper::addPinch(float distanceChange) {
    pinch_.pending += distanceChange;
}

void InputMapper::stepPinch(double now) {
    auto fingers = [this] {
        std::vector<TrackedTouch*> out;
        for (TrackedTouch& t : touches_)
            if (t.synthetic && (t.id == pinch_.ids[0] || t.id == pinch_.ids[1]))
                out.push_back(&t);
        return out;
    };
    auto place = [this](std::vector<TrackedTouch*>& f) {
        const float half = pinch_.distance / 2;
        f[0]->position = {pinch_.centre.x - half, pinch_.centre.y};
        f[1]->position = {pinch_.centre.x + half, pinch_.centre.y};
    };

    if (pinch_.active && fingers().size() != 2) {
        // Lifted in the previous frame, or canceled underneath; a step that came since starts
        // a new pinch.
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
            TrackedTouch t;
            t.id = freeTouchId();
            t.synthetic = true;
            t.phase = TouchPhase::Began;
            t.changed = true;
            pinch_.ids[k] = t.id;
            touches_.push_back(t);
        }
        auto f = fingers();
        place(f);
        for (TrackedTouch* t : f)
            t->previous = t->position;
        return;
    }

    auto f = fingers();
    if (pinch_.pending != 0.0f) {
        pinch_.distance =
            std::clamp(pinch_.distance + pinch_.pending, kPinchMinDistance, kPinchMaxDistance);
        pinch_.pending = 0.0f;
        pinch_.lastStep = now;
        place(f);
    } else if (now - pinch_.lastStep >= kPinchLiftSeconds) {
        for (TrackedTouch* t : f) {
            t->phase = TouchPhase::Ended;
            t->changed = true;
        }
    }
}

} // namespace platform::sdl

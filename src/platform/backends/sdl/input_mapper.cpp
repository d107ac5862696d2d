/*
 * Translates SDL events into the shared input's PointerEvents and queues them until a frame takes
 * them. An event passes through push(), which calls translate() at the mapping held at that
 * moment, so setMapping() has to run before the events that depend on a new window size.
 * translate() also keeps one piece of state between calls, whether Ctrl is held, which decides if
 * a later wheel event means scrolling or pinching. Events must therefore arrive in the order they
 * happened, key events included.
 */
#include "platform/backends/sdl/input_mapper.h"

namespace platform::sdl {

namespace {

using Type = PointerEvent::Type;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool isCtrlKey(SDL_Keycode key) {
    return key == SDLK_LCTRL || key == SDLK_RCTRL;
}

bool isIndirectDevice(SDL_TouchID device) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false; // SDL knows no devices yet (and may not be asked before it does).
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

float wheelSteps(const SDL_MouseWheelEvent& e) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // preciseY keeps the fractions of a notch that smooth wheels and trackpads report; before
    // 2.0.18 there is only the whole number in y.
    float steps = e.preciseY;
#else
    auto steps = static_cast<float>(e.y);
#endif
    // A flipped wheel event carries values of the opposite sign, so negating them makes positive
    // mean away from the user in both cases.
    return e.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
}

PointerEvent pointerEvent(Type type) {
    PointerEvent e;
    e.type = type;
    return e;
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

void InputMapper::setMapping(const ScreenMapping& mapping) {
    mapping_ = mapping;
    // The shared input is given the size as well, so that it agrees with the screen points
    // translate() produces from now on.
    input_.setScreen(static_cast<float>(mapping.screenWidth()),
                     static_cast<float>(mapping.screenHeight()));
}

std::optional<PointerEvent> InputMapper::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        PointerEvent e = pointerEvent(Type::MouseMove);
        // Uses the unclamped conversion, so a pointer dragged out of the window keeps reporting
        // where it really is, even at negative coordinates.
        e.position = mapping_.windowToScreenPoint(
            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        return e;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        PointerEvent e =
            pointerEvent(b.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp);
        e.position =
            mapping_.windowToScreenPoint({static_cast<float>(b.x), static_cast<float>(b.y)});
        return e;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        const float steps = wheelSteps(event.wheel);
        PointerEvent e = pointerEvent(ctrlHeld_ ? Type::Pinch : Type::Wheel);
        // The same notches fill a different field by type: with Ctrl held 2 notches become a
        // spread of 200 pixels, without it they stay 2 notches.
        if (ctrlHeld_)
            e.spread = steps * kPinchPixelsPerStep;
        else
            e.notches = steps;
        return e;
    }
    case SDL_MULTIGESTURE: {
        if (!isIndirectDevice(event.mgesture.touchId))
            return std::nullopt;
        PointerEvent e = pointerEvent(Type::Pinch);
        // dDist is a small normalised change of finger distance: 0.05 gives 50 screen pixels, and
        // a negative value closes the pinch.
        e.spread = event.mgesture.dDist * kPinchPixelsPerGestureUnit;
        return e;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        if (isIndirectDevice(f.touchId))
            return std::nullopt;
        PointerEvent e = pointerEvent(f.type == SDL_FINGERDOWN ? Type::TouchDown
                                      : f.type == SDL_FINGERUP ? Type::TouchUp
                                                               : Type::TouchMove);
        e.finger = f.fingerId;
        // SDL gives a finger's place as a fraction of the window.
        e.position =
            mapping_.windowToScreenPoint({f.x * static_cast<float>(mapping_.windowWidth()),
                                          f.y * static_cast<float>(mapping_.windowHeight())});
        return e;
    }
    case SDL_KEYDOWN:
        // keysym.mod is the modifier state after the event.
        ctrlHeld_ = isCtrlKey(event.key.keysym.sym) || (event.key.keysym.mod & KMOD_CTRL) != 0;
        // Auto-repeat is left out so that holding Escape goes back one step, not through several.
        if (isBackKey(event.key.keysym.sym) && !event.key.repeat)
            return pointerEvent(Type::Back);
        return std::nullopt;
    case SDL_KEYUP:
        // Only the modifier state counts on release: letting go of one Ctrl key while the other is
        // still down keeps ctrlHeld_ true.
        ctrlHeld_ = (event.key.keysym.mod & KMOD_CTRL) != 0;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void InputMapper::push(const SDL_Event& event, std::uint64_t token) {
    std::optional<PointerEvent> e = translate(event);
    // A token must travel through the queue even when its event means nothing, because someone may
    // be waiting for it. The release of an automated Escape is such a case: it translates to
    // nullopt, so a Marker carries its token.
    if (!e && token == 0)
        return;
    if (!e)
        e = pointerEvent(Type::Marker); // Answered once the events before it have reached a frame.
    e->token = token;
    input_.push(*e);
}

} // namespace platform::sdl

// Timed sequences: C++20 coroutines owned by a behaviour.
//
//     Sequence Controller::LevelNoBlink() {
//         BlinkObj->setActive(true);
//         co_await wait(1.5f);   // seconds of game time
//         BlinkObj->setActive(false);
//     }
//
// A behaviour starts one by name (startSequence("LevelNoBlink", LevelNoBlink())); it runs at
// once up to its first wait, and resumes after the per-frame steps of the first frame whose game
// time has reached the end of the wait. It ends when it returns, when it is stopped by name, or
// when its object is deactivated or destroyed (a scene reload destroys it too).
#pragma once

#include "platform/core/coroutine.h"
#include <exception>
#include <utility>

namespace platform {

class Sequence {
public:
    struct promise_type {
        float pendingWait = -1.0f; // Seconds asked for by the last co_await; < 0 when none.

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // The game's code does not throw; an escaping exception is a bug worth stopping on.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Runs the routine to its next wait (or its end). Returns the seconds of that wait, or a
    /// negative number when the routine has ended.
    float resume() {
        if (done())
            return -1.0f;
        handle_.promise().pendingWait = -1.0f;
        handle_.resume();
        return handle_.done() ? -1.0f : handle_.promise().pendingWait;
    }
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

/// The awaitable of `co_await wait(seconds)`.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().pendingWait = seconds < 0.0f ? 0.0f : seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time; at game clock speed 0 the wait never ends.
inline WaitSeconds wait(float seconds) {
    return WaitSeconds{seconds};
}

} // namespace platform

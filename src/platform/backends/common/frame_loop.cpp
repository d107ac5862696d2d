#include "platform/backends/common/frame_loop.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

void FrameLoop::frame() {
    const double start = host_->now();
    std::optional<double> interval;
    float seconds = kFirstFrameSeconds;
    if (lastStart_) {
        interval = start - *lastStart_;
        seconds = static_cast<float>(std::clamp(*interval, 0.0, double{kMaxFrameSeconds}));
    }
    run(start, seconds, interval);
}

void FrameLoop::frame(float seconds) {
    run(host_->now(), seconds, seconds);
}

void FrameLoop::run(double start, float seconds, std::optional<double> interval) {
    lastStart_ = start;
    const InputState input = host_->beginFrame(start);
    engine_->step(seconds, input);
    followCover();
    if (!audioPaused_)
        host_->updateAudio();
    host_->record(start, list_);
    const bool draw = gate_.shouldDraw(list_, host_->mustDraw());
    host_->present(list_, draw);
    host_->flushStore();
    ++frames_;
    host_->endFrame({start, interval, draw, frames_});
}

void FrameLoop::setBackground(bool background) {
    if (background == background_)
        return;
    background_ = background;
    engine_->setCovered(Cover::Background, background);
    followCover();
    if (background)
        host_->flushStore();
    else
        lastStart_.reset(); // The time away is no frame's length.
    host_->backgroundChanged(background);
}

void FrameLoop::followCover() {
    // Under a full-screen advert the game is as good as in the background: silent, and what it
    // asks to play waits until it is uncovered.
    if (engine_->covered() == audioPaused_)
        return;
    audioPaused_ = engine_->covered();
    host_->pauseAudio(audioPaused_);
}

} // namespace platform

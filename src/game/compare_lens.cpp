#include "game/compare_lens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/picture_layout.h"
#include "platform/base/contract.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/world/camera.h"
#include "platform/world/camera_lens.h"

using namespace platform;

float CompareLens::fade(float seconds) {
    const double turn = 2 * std::numbers::pi * kCyclesPerSecond * static_cast<double>(seconds);
    return static_cast<float>(0.5 - 0.5 * std::cos(turn));
}

bool CompareLens::open(Engine& engine, Vec2 p) {
    if (!armed_ || isOpen())
        return false;
    Camera* camera = pictureCameraAt(engine, p);
    if (!camera)
        return false;
    seconds_ = 0.0f;
    place(*camera, p);
    return true;
}

void CompareLens::follow(Engine& engine, Vec2 p, float seconds) {
    if (!isOpen())
        return;
    seconds_ += seconds;
    // Off both pictures (between them, on a bar) the lens stays over the last one, cut to it.
    Camera* camera = pictureCameraAt(engine, p);
    if (!camera || &camera->object() == &over_->object())
        camera = over_->object().get<Camera>();
    place(*camera, p);
}

void CompareLens::close() {
    if (over_)
        over_->setEnabled(false);
    over_ = nullptr;
    armed_ = false;
}

void CompareLens::place(Camera& camera, Vec2 p) {
    CameraLens* lens = camera.object().get<CameraLens>();
    TW_ASSERT(lens, "the controller's contract gives both picture cameras a CameraLens");
    if (over_ && over_ != lens)
        over_->setEnabled(false);
    over_ = lens;
    lens->centre = p;
    lens->radius = camera.pixelRect().width * kWidthShare / 2.0f;
    lens->opacity = fade(seconds_);
    lens->rim = std::max(1.5f, kRimMillimetres * camera.engine().device().pixelsPerMillimetre());
    lens->setEnabled(true);
}

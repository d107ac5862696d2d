#include "view/drag_cam.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/ui/animation.h"
#include "platform/world/camera.h"

using namespace platform;

namespace {

constexpr float kSnapZ = -10.0f;        // The depth a rest puts the object (a camera) at.
constexpr float kResistance = 0.35f;    // World units given per unit dragged past a rest.
constexpr float kFlingSeconds = 0.25f;  // How far ahead a release's velocity is carried.
constexpr float kVelocityWeight = 0.5f; // The newest frame's share of the smoothed velocity.

/// Past a rest the strip gives way less and less, and never more than kOvershoot.
float resisted(float y) {
    const float beyond = std::abs(y) - DragCam::kRest;
    if (beyond <= 0.0f)
        return y;
    const float given = std::min(beyond * kResistance, DragCam::kOvershoot);
    return std::copysign(DragCam::kRest + given, y);
}

float easeOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

} // namespace

Vec3 DragCam::pointerViewportPoint() const {
    Camera* camera = mainCamera(engine());
    const Vec2 p = input().mousePosition();
    return camera ? camera->screenToViewportPoint({p.x, p.y, 0.0f}) : Vec3{};
}

bool DragCam::pressIsMine() const {
    const Camera* own = object().get<Camera>();
    return !own || own->pixelRect().contains(input().mousePosition());
}

void DragCam::settle(Vec3 at) {
    dragging_ = false;
    gliding_ = false;
    velocity_ = 0.0f;
    object().setPosition(at);
}

void DragCam::release() {
    dragging_ = false;
    const float heading = dragY_ + velocity_ * kFlingSeconds;
    glideFrom_ = object().position();
    glideTo_ = {0.0f, heading < 0.0f ? -kRest : kRest, kSnapZ};
    glideTime_ = 0.0f;
    gliding_ = true;
}

void DragCam::update() {
    const Input& in = input();
    SceneObject& self = object();
    if (in.getMouseButtonDown(0) && pressIsMine()) {
        // A press stops a glide where it is and drags from there.
        gliding_ = false;
        dragging_ = true;
        oldPos = self.position();
        panOrigin = pointerViewportPoint();
        dragY_ = oldPos.y;
        velocity_ = 0.0f;
    }
    if (dragging_ && (in.getMouseButton(0) || in.getMouseButtonUp(0))) {
        const Vec3 v = pointerViewportPoint();
        const float y = oldPos.y - (v.y - panOrigin.y) * panSpeed;
        // The release's own frame leaves the velocity as the moves before it made it: a
        // finger lifts a frame after its last move.
        const float dt = time().unscaledDeltaTime;
        if (dt > 0.0f && in.getMouseButton(0))
            velocity_ = (1.0f - kVelocityWeight) * velocity_ + kVelocityWeight * (y - dragY_) / dt;
        dragY_ = y;
        self.setPosition({oldPos.x, resisted(y), oldPos.z});
    }
    if (dragging_ && !in.getMouseButton(0))
        release();
    if (!gliding_)
        return;
    glideTime_ += time().unscaledDeltaTime;
    const float t = reducedMotion(engine()) ? 1.0f : std::min(glideTime_ / kGlideSeconds, 1.0f);
    self.setPosition(glideFrom_ + (glideTo_ - glideFrom_) * easeOut(t));
    if (t >= 1.0f)
        settle(glideTo_);
}

#include "view/drag_cam.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/world/camera.h"

using namespace platform;

namespace {

constexpr float kLimit = 1.5f;   // World y beyond which a drag has no effect.
constexpr float kSnapY = 1.495f; // World y a release beyond the limit snaps back to.
constexpr float kSnapZ = -10.0f; // The depth a snap puts the object (a camera) at.

bool withinLimits(float y) {
    return y > -kLimit && y < kLimit;
}

} // namespace

Vec3 DragCam::pointerViewportPoint() const {
    Camera* camera = mainCamera(engine());
    const Vec2 p = input().mousePosition();
    return camera ? camera->screenToViewportPoint({p.x, p.y, 0.0f}) : Vec3{};
}

void DragCam::update() {
    const Input& in = input();
    SceneObject& self = object();
    if (in.getMouseButtonDown(0)) {
        oldPos = self.position();
        panOrigin = pointerViewportPoint();
    }
    if (in.getMouseButton(0) && withinLimits(self.position().y)) {
        // Tested before the move: one move may end beyond the limit, and then the drag stops.
        const Vec3 v = pointerViewportPoint();
        self.setPosition({oldPos.x, oldPos.y - (v.y - panOrigin.y) * panSpeed,
                          oldPos.z - (v.z - panOrigin.z) * panSpeed});
    }
    if (in.getMouseButtonUp(0)) {
        const float y = self.position().y;
        if (withinLimits(y))
            return;
        if (y > kLimit)
            self.setPosition({0.0f, kSnapY, kSnapZ});
        else if (y < kLimit)
            self.setPosition({0.0f, -kSnapY, kSnapZ});
    }
}

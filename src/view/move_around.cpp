#include "view/move_around.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/animation.h"
#include "platform/world/camera.h"
#include "view/view_names.h"

using namespace platform;

void MoveAround::start() {
    s = speed;
    h = height;
}

void MoveAround::onEnable() {
    const Vec3 p = object().position();
    // Each enable takes angle and radius anew from where the object stands.
    timeDuration = std::abs(p.y);
    const Camera* camera = mainCamera(engine());
    // Negative when the object is left of the camera, which mirrors the path in x.
    width = p.x - (camera ? camera->object().position().x : 0.0f);
}

void MoveAround::onDisable() {
    speed = s;
    height = h;
}

void MoveAround::update() {
    if (reducedMotion(engine()))
        return; // Rests where it is.
    const SceneObject* camera = findObject(view_names::kMainCamera);
    if (!camera)
        return;
    const Vec3 c = camera->position();
    timeDuration += time().deltaTime * speed;
    object().setPosition(
        {c.x + std::cos(timeDuration) * width, c.y + std::sin(timeDuration) * height, 0.0f});
}

void MoveAround::describe(TypeBuilder<MoveAround>& b) {
    b.field("speed", &MoveAround::speed).field("height", &MoveAround::height);
}

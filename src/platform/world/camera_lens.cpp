#include "platform/world/camera_lens.h"

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/world/camera.h"

namespace platform {

bool CameraLens::isOpen() const {
    return enabled() && object().activeInHierarchy() && shows && radius > 0.0f;
}

void CameraLens::describe(TypeBuilder<CameraLens>& t) {
    t.field("shows", &CameraLens::shows)
        .field("centre", &CameraLens::centre)
        .field("radius", &CameraLens::radius)
        .field("opacity", &CameraLens::opacity)
        .field("rim", &CameraLens::rim);
}

} // namespace platform

/*
 * Turns touches into a selection and a uniform scale. Each frame with a touch, the first finger's
 * ray may replace the selected object; then, with exactly two fingers down, the change in their
 * distance is applied to it.
 */
#include "view/object_scalling.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/layer_mask.h"
#include "platform/core/type_registry.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"

using namespace platform;

namespace {

constexpr float kSelectRange = 100.0f; // World units a selecting ray reaches.

} // namespace

void ObjectScalling::update() {
    const Input& in = input();
    if (in.touchCount() >= 1)
        if (Camera* camera = mainCamera(engine())) {
            const Ray ray = camera->screenPointToRay(in.getTouch(0).position);
            const RaycastHit hit =
                raycast3D(engine(), ray.origin, ray.direction, kSelectRange, kDefaultRaycastLayers);
            // A miss keeps the earlier selection, so the fingers may slide off the object while
            // they scale it.
            if (hit)
                selectedObject = hit.object->ref();
        }

    SceneObject* selected = selectedObject.get();
    if (in.touchCount() != 2 || !selected)
        return;
    const Touch& t0 = in.getTouch(0);
    const Touch& t1 = in.getTouch(1);
    const float now = (t0.position - t1.position).length();
    // Position minus this frame's movement is where a finger was a frame ago.
    const float diff =
        ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).length() - now;
    const float s = scaleFor(selected->localScale().x, diff, now);
    selected->setLocalScale({s, s, s});
}

float ObjectScalling::scaleFor(float current, float diff, float now) const {
    // Fingers 200 pixels apart and now 300 give diff -100, so before is 200 and the ratio 1.5.
    const float before = now + diff;
    // Fingers that were on one point give no ratio; a frame without movement keeps the scale.
    const float ratio = before > 0.0f ? now / before : 1.0f;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    return std::clamp(current * ratio, minScale, std::max(minScale, maxScale));
}

void ObjectScalling::describe(TypeBuilder<ObjectScalling>& t) {
    t.field("minScale", &ObjectScalling::minScale).field("maxScale", &ObjectScalling::maxScale);
}

#include "view/pan_zoom.h"

#include <algorithm>

#include "game/controller.h"
#include "game/names.h"
#include "game/picture_layout.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"

using namespace platform;

namespace {

constexpr float kPushStep = 0.3f; // World units per frame, per edge seen.
// Orthographic size per reference pixel (interface unit) of finger spread: the same pinch
// across the same share of the screen zooms alike on every density.
constexpr float kPinchFactor = 0.001f;
constexpr float kPanBelowSize = 2.0f; // Panning only when zoomed in closer than this.

float clampTo(float value, float low, float high) {
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

} // namespace

void PanZoom::start() {
    restPosition_ = need<Camera>(names::kCamera1).object().position();
}

void PanZoom::update() {
    const Controller& controller = need<Controller>(names::kController);
    // The compare lens follows the finger: its gesture pans and zooms nothing.
    if (controller.popUp || controller.lens().isOpen())
        return;
    if (stepGlide())
        return; // A glide holds the cameras: no gesture moves them until it ends.
    pushBack();
    press();

    Camera& upper = need<Camera>(names::kCamera1);
    Camera& lower = need<Camera>(names::kCamera2);
    const Input& in = input();
    if (in.touchCount() == 2 && cam > 0) {
        const Touch& t0 = in.getTouch(0);
        const Touch& t1 = in.getTouch(1);
        const float before =
            ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).length();
        const float now = (t0.position - t1.position).length();
        zoom((now - before) / Canvas::scaleFactorFor(device().screenSize()) * kPinchFactor);
    } else if (in.getMouseButton(0) && cam > 0 && upper.orthographicSize < kPanBelowSize) {
        Camera& pressed = cam == 1 ? upper : lower;
        Camera& other = cam == 1 ? lower : upper;
        const Vec2 p = in.mousePosition();
        // Measured through the pressed camera after its earlier moves, so the point first
        // pressed stays under the finger.
        const Vec3 delta = touchStart - pressed.screenToWorldPoint({p.x, p.y, 0.0f});
        pressed.object().translate(delta);
        other.object().translate(delta);
    }
    zoom(in.getAxis("Mouse ScrollWheel"));
}

void PanZoom::pushBack() {
    SceneObject& upper = need<Camera>(names::kCamera1).object();
    SceneObject& lower = need<Camera>(names::kCamera2).object();
    // Its own camera's view, once: two edges seen push twice.
    const Bounds view = object().get<Camera>()->viewVolume();
    const struct {
        const ObjectRef& edge;
        Vec3 step;
    } edges[] = {{leftCollider, {kPushStep, 0, 0}},
                 {topCollider, {0, -kPushStep, 0}},
                 {rightCollider, {-kPushStep, 0, 0}},
                 {bottomCollider, {0, kPushStep, 0}}};
    for (const auto& e : edges) {
        if (!e.edge->get<BoxCollider2D>()->bounds().intersects(view))
            continue;
        oldPos = upper.position();
        oldPos2 = lower.position();
        upper.setPosition(oldPos + e.step);
        lower.setPosition(oldPos2 + e.step);
    }
}

void PanZoom::press() {
    const Input& in = input();
    if (!in.getMouseButtonDown(0))
        return;
    const Vec2 p = in.mousePosition();
    // The press is cast through the camera of the picture pressed, with what that camera
    // draws: the main camera does not see the pictures where they are shown.
    Camera* through = pictureCameraAt(engine(), p);
    if (!through)
        return;
    const Ray ray = through->screenPointToRay(p);
    const RaycastHit2D hit = raycast2D(engine(), ray.origin.xy(), ray.direction.xy(), kUnlimited,
                                       layerMaskWithout(through->cullingMask, kIgnoreRaycastLayer));
    if (!hit)
        return; // A press on nothing keeps the gesture.
    const std::string& name = hit.object->name();
    if (name == names::kBG1 || name == names::kBG2) {
        const bool isUpper = name == names::kBG1;
        Camera& camera = need<Camera>(isUpper ? names::kCamera1 : names::kCamera2);
        touchStart = camera.screenToWorldPoint({p.x, p.y, 0.0f});
        cam = isUpper ? 1 : 2;
    } else {
        cam = 0;
    }
}

void PanZoom::zoom(float increment) {
    for (std::string_view name : {names::kCamera1, names::kCamera2}) {
        Camera& camera = need<Camera>(name);
        camera.orthographicSize =
            clampTo(camera.orthographicSize - increment, zoomOutMin, zoomOutMax);
    }
}

bool PanZoom::glideToShow(const Bounds& upper) {
    Camera& camera = need<Camera>(names::kCamera1);
    const Bounds view = camera.viewVolume();
    if (view.contains2D(upper.min().xy()) && view.contains2D(upper.max().xy()))
        return false;
    // The view goes round the marked box, and stays inside the picture: its edges are what
    // push a camera back.
    const Bounds picture = need<SpriteRenderer>(names::kBG1).bounds();
    const auto centred = [](float at, float half, float low, float high) {
        if (high - low <= 2 * half)
            return (low + high) / 2;
        return clampTo(at, low + half, high - half);
    };
    const Vec3 from = camera.object().position();
    const Vec3 to{centred(upper.center.x, view.extents.x, picture.min().x, picture.max().x),
                  centred(upper.center.y, view.extents.y, picture.min().y, picture.max().y),
                  from.z};
    startGlide(to - from, camera.orthographicSize);
    return true;
}

bool PanZoom::glideToWhole() {
    Camera& camera = need<Camera>(names::kCamera1);
    const Vec3 from = camera.object().position();
    if (camera.orthographicSize >= zoomOutMax && from == restPosition_)
        return false;
    startGlide(restPosition_ - from, zoomOutMax);
    return true;
}

void PanZoom::startGlide(Vec3 by, float toSize) {
    glide_.from1 = need<Camera>(names::kCamera1).object().position();
    glide_.from2 = need<Camera>(names::kCamera2).object().position();
    glide_.by = by;
    glide_.fromSize = need<Camera>(names::kCamera1).orthographicSize;
    glide_.toSize = toSize;
    glide_.elapsed = 0;
    glide_.on = true;
    cam = 0; // The gesture under way, if any, ends here.
}

bool PanZoom::stepGlide() {
    if (!glide_.on)
        return false;
    glide_.elapsed += time().deltaTime;
    const float t = std::min(1.0f, glide_.elapsed / kGlideSeconds);
    const float eased = t * t * (3 - 2 * t); // Smoothstep: starts and ends at rest.
    need<Camera>(names::kCamera1).object().setPosition(glide_.from1 + glide_.by * eased);
    need<Camera>(names::kCamera2).object().setPosition(glide_.from2 + glide_.by * eased);
    for (std::string_view name : {names::kCamera1, names::kCamera2})
        need<Camera>(name).orthographicSize =
            glide_.fromSize + (glide_.toSize - glide_.fromSize) * eased;
    glide_.on = t < 1.0f;
    return true;
}

void PanZoom::describe(TypeBuilder<PanZoom>& t) {
    t.field("zoomOutMin", &PanZoom::zoomOutMin)
        .field("zoomOutMax", &PanZoom::zoomOutMax)
        .field("doubleTapTimer", &PanZoom::doubleTapTimer)
        .required("leftCollider", &PanZoom::leftCollider, with<BoxCollider2D>())
        .required("topCollider", &PanZoom::topCollider, with<BoxCollider2D>())
        .required("rightCollider", &PanZoom::rightCollider, with<BoxCollider2D>())
        .required("bottomCollider", &PanZoom::bottomCollider, with<BoxCollider2D>())
        .needsOwn<Camera>()
        .needs<Controller>(names::kController)
        .needs<Camera>(names::kCamera1)
        .needs<Camera>(names::kCamera2)
        .needs<SpriteRenderer>(names::kBG1);
}

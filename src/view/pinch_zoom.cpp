#include "view/pinch_zoom.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/world/camera.h"
#include "view/view_names.h"

using namespace platform;

// Static, so one last pivot is shared by all instances and outlives each of them.
Vec3 PinchZoom::prevPos;

namespace {

constexpr float kPanPerPixel = 0.01f; // World units the picture moves per pixel of drag.

/// Clamps to ±limit as the picture's pan does: first the upper bound, then the lower one.
float clampToLimit(float v, float limit) {
    // The order matters for a negative limit: 0 with limit -1 first becomes -1 and then 1, so the
    // lower bound wins.
    if (v > limit)
        v = limit;
    if (v < -limit)
        v = -limit;
    return v;
}

bool endedOrCanceled(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

} // namespace

void PinchZoom::start() {
    SceneObject& self = object();
    const Vec3 p = self.position();
    // Created under the picture's own parent, so the picture keeps its branch of the scene with
    // one level added.
    SceneObject& wrapper =
        engine().scene().createObject(std::string(view_names::kParentObject), self.parent());
    wrapper.setPosition({-p.x, -p.y, p.z});
    parentObject = wrapper.ref();
    self.setParent(&wrapper, true);

    if (Camera* camera = mainCamera(engine())) {
        const auto screen = device().screenSize();
        // The world point at the screen's far corner. For a camera centred on x 0 and y 0, that is
        // half the visible width and height.
        ScreenSize = camera
                         ->screenToWorldPoint({static_cast<float>(screen.width),
                                               static_cast<float>(screen.height), 0.0f})
                         .xy();
    }
    // Taken after the change of parent; reset() and the pan return to this world position.
    originalPos = self.position();
    isMousePressed = false;
}

void PinchZoom::update() {
    const Input& in = input();
    bool pan = false;
    if (in.getMouseButtonDown(0)) {
        isMousePressed = true;
        pan = true;
    } else if (in.getMouseButtonUp(0)) {
        isMousePressed = false;
    } else {
        pan = isMousePressed;
    }

    if (pan && in.touchCount() == 1 && in.getTouch(0).phase == TouchPhase::Moved) {
        const Vec3 s = wrapperScale();
        if (s.x > MIN_SCALE || s.y > MIN_SCALE) {
            const Vec2 d = in.getTouch(0).deltaPosition;
            const Vec3 p = object().position();
            object().setPosition(
                clampedToLimits({p.x + d.x * kPanPerPixel, p.y + d.y * kPanPerPixel, p.z}));
            checkForMultiTouch();
            return;
        }
    }

    if (in.touchCount() == 1) {
        const Touch& t = in.getTouch(0);
        if (t.phase == TouchPhase::Began && t.tapCount == 2)
            reset();
    }
    wheelZoom(in.getAxis("Mouse ScrollWheel") / kWheelAxisPerNotch);
    checkForMultiTouch();
}

void PinchZoom::wheelZoom(float notches) {
    // The plain wheel zooms here as on the game screen: away from the user closer, around the
    // point under the pointer.
    if (notches == 0.0f)
        return;
    Camera* camera = mainCamera(engine());
    if (!camera)
        return;
    const Vec3 s = wrapperScale();
    const float to = std::clamp(s.x + notches * kWheelScalePerNotch, MIN_SCALE, MAXSCALE);
    if (to == s.x)
        return;
    const Vec2 p = input().mousePosition();
    const Vec2 at = camera->screenToWorldPoint({p.x, p.y, 0.0f}).xy();
    scaleFromPosition({to, to, 1.0f}, {at.x, at.y, 0.0f});
    object().setPosition(clampedToLimits(object().position()));
}

void PinchZoom::checkForMultiTouch() {
    const Input& in = input();
    if (in.touchCount() != 2)
        return;
    const Touch& t0 = in.getTouch(0);
    const Touch& t1 = in.getTouch(1);
    const Vec3 s = wrapperScale();
    if (t0.phase == TouchPhase::Moved && t1.phase == TouchPhase::Moved) {
        if (Camera* camera = mainCamera(engine())) {
            const Vec2 mid = (t0.position + t1.position) * 0.5f;
            midPoint = camera->screenToWorldPoint({mid.x, mid.y, 0.0f}).xy();
        }
        // The distances now and a frame ago are compared for their sign only: the scale changes by
        // a fixed step per frame, however fast the fingers move.
        curDist = t0.position - t1.position;
        prevDist = (t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition);
        const float g = curDist.length() - prevDist.length();
        const Vec3 pivot{midPoint.x, midPoint.y, 0.0f};
        if (g > 0 && s.x < MAXSCALE && s.y < MAXSCALE)
            scaleFromPosition({std::min(s.x + scale_factor, MAXSCALE),
                               std::min(s.y + scale_factor, MAXSCALE), 1.0f},
                              pivot);
        else if (g < 0 && s.x > MIN_SCALE && s.y > MIN_SCALE)
            scaleFromPosition({std::max(s.x - scale_factor, MIN_SCALE),
                               std::max(s.y - scale_factor, MIN_SCALE), 1.0f},
                              pivot);
        // Both fingers still move, so neither has been lifted and the clamping below can wait.
        return;
    }
    if (endedOrCanceled(t0) || endedOrCanceled(t1)) {
        // A finger lifted: below 1× (which pinching never reaches) start over, else keep
        // the picture within the limits of its scale.
        if (s.x < 1.0f || s.y < 1.0f)
            reset();
        else
            object().setPosition(clampedToLimits(object().position()));
    }
}

void PinchZoom::scaleFromPosition(Vec3 scale, Vec3 fromPos) {
    SceneObject* wrapper = parentObject.get();
    if (!wrapper)
        return;
    // With the same pivot as last time the wrapper is not moved, and only the scale changes.
    if (!(fromPos == prevPos)) {
        // Moving the pivot this way leaves the picture where it is on screen.
        SceneObject& self = object();
        const float z = self.position().z;
        const Vec3 a = wrapper->position();
        wrapper->setPosition(fromPos);
        const Vec3 e = wrapper->position();
        const Vec3 s = wrapper->localScale();
        const Vec3 local = self.localPosition();
        // World distance is divided by the wrapper's scale to get a local one: a wrapper moved 2
        // units at scale 2 takes 1 from local x, which cancels the move.
        self.setLocalPosition({local.x - (e.x - a.x) / s.x, local.y - (e.y - a.y) / s.y, z});
    }
    // Scaled after the move, so that the new pivot is the point that stays still.
    wrapper->setLocalScale(scale);
    prevPos = fromPos;
}

void PinchZoom::reset() {
    // The wrapper goes first because it carries the picture; the picture's world position is then
    // set on top.
    if (SceneObject* wrapper = parentObject.get()) {
        wrapper->setLocalScale({1, 1, 1});
        wrapper->setPosition({-originalPos.x, -originalPos.y, originalPos.z});
    }
    object().setPosition(originalPos);
}

Vec3 PinchZoom::clampedToLimits(Vec3 p) const {
    const Vec3 s = wrapperScale();
    // With ScreenSize.x 3 and scale 1.5 the picture may stray 1.5 units from x 0; at scale 1 the
    // limit is 0 and it is centred.
    return {clampToLimit(p.x, ScreenSize.x * (s.x - 1.0f)),
            clampToLimit(p.y, ScreenSize.y * (s.y - 1.0f)), p.z};
}

Vec3 PinchZoom::wrapperScale() const {
    const SceneObject* wrapper = parentObject.get();
    // Before start there is no wrapper, and scale 1 stands for a picture not enlarged.
    return wrapper ? wrapper->localScale() : Vec3{1, 1, 1};
}

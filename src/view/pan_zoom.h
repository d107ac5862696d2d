// PanZoom: one drag or pinch that begins on either picture moves or zooms both picture cameras
// by the same amount, so the two pictures always show the same region at the same size. Four
// edge objects around the upper picture push both cameras back when its own camera sees one.
#pragma once

#include <cstdint>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

class PanZoom : public platform::Behaviour {
public:
    platform::Vec3 touchStart;   // World point pressed, as the pressed picture's camera saw it.
    float zoomOutMin = 0.0f;     // Smallest orthographic size of both cameras (closest zoom).
    float zoomOutMax = 0.0f;     // Largest orthographic size (the whole picture).
    float doubleTapTimer = 0.0f; // Declared for the scene; no behaviour.
    int tapCount = 0;            // Declared; no behaviour.
    int cam = 0;                 // The gesture's picture: 0 none, 1 upper, 2 lower.
    platform::ObjectRef leftCollider;
    platform::ObjectRef topCollider;
    platform::ObjectRef rightCollider;
    platform::ObjectRef bottomCollider;
    platform::Vec3 oldPos;  // "Camera1" just before a push-back.
    platform::Vec3 oldPos2; // "Camera2" just before a push-back.

    void update() override;

    static void describe(platform::TypeBuilder<PanZoom>& t);

private:
    void pushBack();
    void press();
    void zoom(float increment);
};

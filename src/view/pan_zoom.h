// PanZoom: one drag or pinch that begins on either picture moves or zooms both picture cameras
// by the same amount, so the two pictures always show the same region at the same size. Four
// edge objects around the upper picture push both cameras back when its own camera sees one.
#pragma once

#include <cstdint>

#include "game/picture_focus.h"
#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

class PanZoom : public platform::Behaviour, public PictureFocus {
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

    void start() override;
    void update() override;

    bool glideToShow(const platform::Bounds& upper) override;
    bool glideToWhole() override;

    static void describe(platform::TypeBuilder<PanZoom>& t);

private:
    /// Both cameras move by the same amount from where they were when the glide began.
    struct Glide {
        platform::Vec3 from1, from2; // "Camera1" and "Camera2" at the glide's start.
        platform::Vec3 by;           // World units both move.
        float fromSize = 0, toSize = 0;
        float elapsed = 0; // Seconds of game time.
        bool on = false;
    };
    Glide glide_;
    platform::Vec3 restPosition_; // "Camera1" showing its whole picture.

    void startGlide(platform::Vec3 by, float toSize);
    /// Steps the glide; false when none runs.
    bool stepGlide();
    void pushBack();
    void press();
    void zoom(float increment);
};

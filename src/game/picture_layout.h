// The game screen's geometry on a screen of any shape: where the two pictures are drawn, which
// picture a screen point belongs to, and where a point of a picture's artwork lies in the world.
//
// The pictures live in the world and never move: the upper one around "BG1", the lower one
// around "BG2", 600 reference units further down (design: one world unit is 100 reference
// units). What follows the screen is the cameras: each frame PictureLayout gives "Camera1" and
// "Camera2" equal viewports of the pictures' shape between the header and the footer, the
// largest that fit, one above the other or side by side (Camera1 left) whichever is larger,
// centred. Everything that needs to know where a picture is on screen reads those viewports
// (pictureCameraAt, pictureBand), so a resize, a turn to landscape or a zoom needs nothing else.
#pragma once

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

namespace platform {
class Camera;
class Engine;
class SpriteRenderer;
} // namespace platform

/// Two equal picture rectangles in screen pixels (origin bottom-left), whole pixels.
struct PictureSlots {
    platform::Rect upper; // Camera1: the upper picture, or the left one side by side.
    platform::Rect lower; // Camera2.
    bool sideBySide = false;
};

/// The two largest equal rectangles of `aspect` (width over height) that fit in `area` with
/// `gap` pixels between them: one above the other, or side by side when that is larger
/// (strictly: a tie stays one above the other). Centred in the area as a pair; each at least
/// one pixel, whatever the area (an empty area puts them on its corner).
PictureSlots fitPictures(const platform::Rect& area, float aspect, float gap);

/// The world point at reference point (x, y) of a picture's artwork: x from its left edge and
/// y down from its top edge in the 720 × 700 reference units of the picture, on `picture`'s
/// drawn sprite (else its box collider, else a 7.2 × 7 world-unit picture around its
/// position), one world unit in front of it.
platform::Vec3 pointOnPicture(const platform::SceneObject& picture, float x, float y);

/// The picture camera ("Camera1" or "Camera2") whose viewport holds `screen`; Camera1 for a
/// point on the edge they share. Null off both pictures (the header, the footer, the margins
/// around and between the pictures) and when the cameras are not in the scene.
platform::Camera* pictureCameraAt(platform::Engine& engine, platform::Vec2 screen);

/// The screen rows the pictures are drawn in: from the lowest bottom to the highest top of the
/// two picture viewports, pixels from the bottom edge. The whole screen without the cameras.
struct PictureBand {
    float bottom = 0;
    float top = 0;
};
PictureBand pictureBand(platform::Engine& engine);

/// Lays out the game screen's cameras each frame. Put it on the game screen's first object, so
/// that it runs before the level's tap judging and the pan and zoom in every frame: both then
/// see the layout of the frame's screen size.
class PictureLayout : public platform::Behaviour {
public:
    platform::ObjectRef header;                       // Interface rect above the pictures.
    platform::ObjectRef footer;                       // Interface rect below them.
    platform::Ref<platform::SpriteRenderer> backdrop; // Stretched over the main camera's view.
    float margin = 16.0f;      // = 16 // Interface units kept free at the sides, header, footer.
    float gap = 12.0f;         // = 12 // Interface units between the two pictures.
    float viewAspect = 1.028f; // Width over height of a picture viewport.

    void start() override { apply(); }
    void update() override { apply(); }

    /// Where the pictures were put last, screen pixels.
    const PictureSlots& slots() const { return slots_; }

    static void describe(platform::TypeBuilder<PictureLayout>& t);

private:
    void apply();
    void coverWithBackdrop();

    PictureSlots slots_;
};

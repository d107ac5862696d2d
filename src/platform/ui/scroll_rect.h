// Scroll views: a viewport (the object's own rect) through which a larger content rect is
// dragged, with inertia after the release. The content can never leave its bounds: along an
// axis where it is larger than the viewport it always covers the viewport; where it is smaller
// it stays at the side its pivot names (a content with its pivot at the top stays at the top).
//
// A wheel turn over it scrolls it by scrollSensitivity a notch: along its vertical axis, or its
// horizontal one when that is the only one it scrolls; turning away from the user shows what
// lies above (or to the left).
//
// Movement runs in real time (unscaled), so a scroll view keeps working on a paused screen.
#pragma once

#include "platform/base/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class ScrollRect : public DragHandler {
public:
    ScrollRect() = default;
    /// A clone takes the settings; the motion of a drag or glide stays with the original.
    ScrollRect(const ScrollRect& other);

    Ref<RectTransform> content; // = none // The rect that moves; normally a child of this object.
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;             // Keeps moving after the release, slowing down.
    float decelerationRate = 0.135f; // = 0.135 // Velocity left after one second of gliding.
    Vec2 velocity;                   // Interface units per second; set it to zero to stop a glide.
    /// Interface units (of the canvas's reference frame) the content moves per wheel notch;
    /// about half a row of the level list, eight notches to a screenful.
    float scrollSensitivity = 120.0f; // = 120

    bool dragging() const { return dragging_; }

    void onBeginDrag(const PointerEventData& data) override;
    void onDrag(const PointerEventData& data) override;
    void onEndDrag(const PointerEventData& data) override;
    void onScroll(const PointerEventData& data) override;
    void update() override;
    void onDisable() override;

    /// How far the content must move (in its anchoredPosition units) to be inside its bounds.
    Vec2 boundsOffset() const;
    /// A pointer's movement in screen pixels as the content's anchoredPosition units.
    Vec2 toContentUnits(Vec2 screenDelta) const;

    static void describe(TypeBuilder<ScrollRect>& t);

private:
    RectTransform* contentRect();

    bool dragging_ = false;
    Vec2 pointerStart_; // Screen pixels, where the drag began.
    Vec2 contentStart_; // The content's anchoredPosition when the drag began.
    Vec2 lastPosition_; // The content's anchoredPosition at the last frame, for the velocity.
    bool hasLastPosition_ = false;
};

} // namespace platform

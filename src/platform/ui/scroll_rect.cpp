/*
 * Moves a content rect under a viewport in response to drags, wheel turns and leftover speed. The
 * drag handlers place the content relative to where the drag began, while update() samples its
 * speed and, once the drag is over, lets it glide and slow down. Each path that moves the content
 * stores the new anchoredPosition first and then adds boundsOffset(), which measures the stored
 * position. Pointer distances pass through toContentUnits() before they touch that position.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace platform {

namespace {

/// How far a content span must move along one axis to stay inside its bounds (canvas units).
/// A content shorter than the viewport is treated as one as long as the viewport, grown away
/// from its pivot, so it rests at the side its pivot names.
float axisOffset(float viewMin, float viewSize, float contentMin, float contentSize, float pivot) {
    float low = contentMin;
    float high = contentMin + contentSize;
    // With a viewport of 0..100, a content at 20..80 and pivot 1, the excess of 40 all goes below:
    // the span becomes -20..80, so the result is 20 and the content rests at 40..100.
    if (contentSize < viewSize) {
        const float excess = viewSize - contentSize;
        low -= excess * pivot;
        high += excess * (1.0f - pivot);
    }
    // The span is now at least as long as the viewport, so at most one end can fall short and the
    // order of the two tests does not matter.
    if (low > viewMin)
        return viewMin - low;
    if (high < viewMin + viewSize)
        return viewMin + viewSize - high;
    return 0.0f;
}

} // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : DragHandler(other), content(other.content), horizontal(other.horizontal),
      vertical(other.vertical), inertia(other.inertia), decelerationRate(other.decelerationRate) {}

RectTransform* ScrollRect::contentRect() {
    RectTransform* c = content.get();
    if (!c)
        engine().diagnoseOnce("the ScrollRect of '" + object().path() +
                              "' has no content to scroll");
    return c;
}

// Divides by the canvas scale, then by the content's own position scale: 30 pixels at a canvas
// scale of 2 and a position scale of 0.5 give 30 units. An axis scaled to zero yields 0 instead of
// a division by zero.
Vec2 ScrollRect::toContentUnits(Vec2 screenDelta) const {
    const RectTransform* c = content.get();
    const float pixels = Canvas::scaleFactorFor(engine().device().screenSize());
    const Vec2 s = c ? c->positionScale() : Vec2{1, 1};
    return {s.x != 0 ? screenDelta.x / pixels / s.x : 0.0f,
            s.y != 0 ? screenDelta.y / pixels / s.y : 0.0f};
}

Vec2 ScrollRect::boundsOffset() const {
    const RectTransform* c = content.get();
    const RectTransform* view = rectOf(object());
    if (!c || !view)
        return {};
    const Rect v = view->worldRect();
    const Rect r = c->worldRect();
    const Vec2 world{horizontal ? axisOffset(v.x, v.width, r.x, r.width, c->pivot.x) : 0.0f,
                     vertical ? axisOffset(v.y, v.height, r.y, r.height, c->pivot.y) : 0.0f};
    // The rects are compared in world space, but the result is added to anchoredPosition, so the
    // scale is divided out here.
    const Vec2 s = c->positionScale();
    return {s.x != 0 ? world.x / s.x : 0.0f, s.y != 0 ? world.y / s.y : 0.0f};
}

void ScrollRect::onBeginDrag(const PointerEventData& data) {
    RectTransform* c = contentRect();
    if (!c)
        return;
    dragging_ = true;
    pointerStart_ = data.position;
    contentStart_ = c->anchoredPosition;
    // Starts the speed measurement at the grab point, so the next update() sees only movement made
    // by this drag.
    lastPosition_ = c->anchoredPosition;
    hasLastPosition_ = true;
}

void ScrollRect::onDrag(const PointerEventData& data) {
    RectTransform* c = content.get();
    if (!dragging_ || !c)
        return;
    // Measured from the start of the drag, not from the previous event, so clamping at an edge
    // loses nothing: a pointer that overshoots by 50 units must come back those 50 before the
    // content follows again.
    const Vec2 moved = toContentUnits(data.position - pointerStart_);
    Vec2 p = c->anchoredPosition;
    if (horizontal)
        p.x = contentStart_.x + moved.x;
    if (vertical)
        p.y = contentStart_.y + moved.y;
    c->anchoredPosition = p;
    c->anchoredPosition = p + boundsOffset();
}

// Leaves velocity as update() last smoothed it; that value becomes the glide.
void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::onScroll(const PointerEventData& data) {
    RectTransform* c = contentRect();
    if (!c || dragging_ || (!horizontal && !vertical))
        return;
    // The canvas scale multiplied in here is divided out again by toContentUnits(), so a notch
    // moves the same number of interface units on any screen: 1 notch at 120 and scale 2 is 240
    // pixels, then 120 units.
    const float pixels = data.wheelNotches * scrollSensitivity *
                         Canvas::scaleFactorFor(engine().device().screenSize());
    // Away from the user shows what lies above: the content moves down (or right).
    const Vec2 moved = toContentUnits(vertical ? Vec2{0, -pixels} : Vec2{pixels, 0});
    // A glide still under way would otherwise carry on from the scrolled position.
    velocity = {};
    c->anchoredPosition = c->anchoredPosition + moved;
    c->anchoredPosition = c->anchoredPosition + boundsOffset();
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity = {};
    hasLastPosition_ = false;
}

void ScrollRect::update() {
    RectTransform* c = content.get();
    if (!c)
        return;
    const float dt = time().unscaledDeltaTime;
    if (!dragging_) {
        Vec2 p = c->anchoredPosition;
        if (!horizontal)
            velocity.x = 0;
        if (!vertical)
            velocity.y = 0;
        if (!inertia) {
            velocity = {};
        } else if (velocity.x != 0 || velocity.y != 0) {
            // A rate outside 0..1 would speed the glide up, or turn it into NaN below zero.
            const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            // Raising the rate to the power dt makes the slowdown independent of frame rate: at
            // 0.135, one frame of 1/60 s keeps about 0.967, and sixty of them keep 0.135.
            velocity = velocity * keep;
            // Below one unit per second the glide is over.
            if (std::fabs(velocity.x) < 1.0f)
                velocity.x = 0;
            if (std::fabs(velocity.y) < 1.0f)
                velocity.y = 0;
            p = p + velocity * dt;
            c->anchoredPosition = p;
        }
        // Checked on each frame without a drag, even with no glide, so content that was resized or
        // moved by other code is brought back too. Only the axis that hit its edge loses its
        // speed.
        const Vec2 offset = boundsOffset();
        if (offset.x != 0) {
            p.x += offset.x;
            velocity.x = 0;
        }
        if (offset.y != 0) {
            p.y += offset.y;
            velocity.y = 0;
        }
        c->anchoredPosition = p;
    } else if (inertia && dt > 0 && hasLastPosition_) {
        // Follows the drag's recent speed, smoothed over about a tenth of a second.
        const Vec2 now = (c->anchoredPosition - lastPosition_) * (1.0f / dt);
        // Capped at 1 so that a frame longer than 0.1 s takes the new speed outright instead of
        // overshooting it. Moving 10 units in 0.02 s is a speed of 500; with t = 0.2, a velocity
        // of 0 rises to 100.
        const float t = std::min(dt * 10.0f, 1.0f);
        velocity = velocity + (now - velocity) * t;
    }
    lastPosition_ = c->anchoredPosition;
    hasLastPosition_ = true;
}

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

} // namespace platform

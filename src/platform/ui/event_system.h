// The interface's event system: it takes the primary pointer before the world does.
//
// A press lands on the topmost widget under it that takes presses: an enabled Image with
// raycastTarget, an enabled Text on an object with a Button, or any object with an enabled
// Button or a drag handler. "Topmost" is drawing order: canvases by sortingOrder (then scene
// order), and within a canvas a child over its parent and a later sibling over an earlier one.
// Such a press starts a gesture that belongs to the interface: the world sees no press, hold or
// release of the primary pointer from the press to the release, both included (Input).
//
// During the gesture:
// - the button is the nearest enabled Button from the hit object up through its parents; a
//   release still inside its screen rect clicks it, unless a drag began;
// - the drag target is the nearest object from the hit one up through its parents that has an
//   active, enabled drag handler. Once the pointer is farther from the press than a tap may
//   move (DeviceServices::tapSlopPixels, the rule that judges taps in the world too), every
//   such handler on it gets onBeginDrag, then onDrag in every frame in which the
//   pointer moved (the first in the frame the drag began), then onEndDrag at the release.
//
// A wheel turn goes to the nearest object with an active, enabled drag handler from the topmost
// widget under the pointer up through its parents: every such handler gets onScroll, and the
// world does not see that frame's wheel (Input::getAxis reads 0).
//
// It also lays out every layout group: after the frame's per-frame steps and sequences (so rows
// added in a frame are in place when it is drawn), and again before a press or release is
// judged (a scene loaded at the end of the last frame has not been laid out yet).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/object_ref.h"

namespace platform {

class Button;
class Canvas;
class LayoutGroup;
class RectTransform;

/// What a drag handler is told; positions in screen pixels. Valid during the call only.
struct PointerEventData {
    Vec2 position;          // The pointer now.
    Vec2 delta;             // Moved since the gesture's previous event (or its press).
    Vec2 pressPosition;     // Where the gesture's press was.
    float wheelNotches = 0; // onScroll only: notches of the wheel, positive away from the user.
};

/// A behaviour that takes drag events: derive from this instead of Behaviour.
class DragHandler : public Behaviour {
public:
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    virtual void onScroll(const PointerEventData&) {}

protected:
    DragHandler() = default;
    DragHandler(const DragHandler& other) = default;
    void onAttached() final;
};

/// A widget as the event system sees it, in drawing order. Valid during the visit only.
struct WidgetView {
    SceneObject* object;
    RectTransform* rect;
    Canvas* canvas;
    Rect screen; // Screen pixels.
    Rect clip;   // Screen pixels: the part that masks above it let through.
};

class EventSystem final : public EngineSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(&engine) {}

    void earlyUpdate(Engine& engine) override;
    void lateUpdate(Engine& engine) override;

    /// Lays out every active, enabled layout group, the deepest first, so a group that fits its
    /// content is sized before its parent places it.
    void layout();
    /// The topmost object under a screen point that takes presses; null when none does.
    SceneObject* raycast(Vec2 screen) const;
    /// Visits every active object with a RectTransform under a canvas, in drawing order.
    void forEachWidget(const std::function<void(const WidgetView&)>& visit) const;

    /// A gesture that began on a widget is going on.
    bool gestureActive() const { return gesture_.active; }
    bool dragging() const { return gesture_.active && gesture_.dragging; }
    /// The object the current gesture's press landed on; null when none or gone.
    SceneObject* pressedObject() const { return gesture_.active ? gesture_.hit.get() : nullptr; }

    // --- kept by the components themselves ----------------------------------------------
    /// Changes whenever a RectTransform or Canvas enters or leaves the scene, so rects know
    /// when the parent they remember may be gone.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addLayoutGroup(LayoutGroup& group);
    void removeLayoutGroup(LayoutGroup& group);

private:
    struct Gesture {
        bool active = false;
        ObjectRef hit;
        Ref<Button> button;
        ObjectRef dragTarget;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };

    /// Visits the widgets in drawing order; with `point`, leaves out what masks hide there.
    template <class Visit>
    void walk(Visit&& visit, const Vec2* point) const;
    std::vector<Canvas*> canvasesInOrder() const;
    /// Hands a wheel turn to the drag target under `position`; false when none took it.
    bool scroll(Vec2 position, float notches);
    void beginGesture(Vec2 position);
    void moveGesture(Vec2 position);
    void endGesture(Vec2 position, bool released);
    void sendDrag(SceneObject& target, void (DragHandler::*event)(const PointerEventData&),
                  const PointerEventData& data);
    void showPressed(Vec2 position);

    Engine* engine_;
    std::vector<Canvas*> canvases_;
    std::vector<LayoutGroup*> layoutGroups_;
    Gesture gesture_;
    std::uint64_t structureVersion_ = 1;
};

/// The interface's event system of `engine`; null only in an engine built without it.
EventSystem* eventSystemOf(Engine& engine);

} // namespace platform

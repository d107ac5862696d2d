/*
 * Gives the primary pointer and the wheel to interface widgets and runs the layout groups.
 * earlyUpdate judges input against fresh rects and drives the one Gesture, which is begun by a
 * raycast, moved each frame and ended by a release or a lost pointer; lateUpdate lays out again.
 * Raycasts and forEachWidget share one tree walk, so the order of visiting and the order of
 * pressing agree. The canvas and layout group lists hold raw pointers, so a component has to be
 * removed from them before it is gone.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/world_system.h"

namespace platform {

namespace {

/// Screen pixels: no mask limits what is shown.
constexpr Rect kUnclipped{-1e9f, -1e9f, 2e9f, 2e9f};

// Rects that do not meet give size 0, not a negative one: x 0 to 10 with x 20 to 25 gives x0 = 20,
// x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An empty rect, such as one scaled to 0, can't be pressed, whatever contains says about its
// edges.
bool hits(const Rect& r, Vec2 p) {
    return r.width > 0 && r.height > 0 && r.contains(p);
}

/// Does a press on this object's rect land on it (see the header for the rule)?
bool takesPress(const RectTransform& rect) {
    // An Image that fails the test does not end the search: with raycastTarget off, an enabled
    // Button on the same object still takes the press.
    if (const Image* image = rect.linkedImage(); image && image->enabled() && image->raycastTarget)
        return true;
    // A Text takes presses only with a Button beside it, which takes them anyway.
    if (const Button* button = rect.linkedButton(); button && button->enabled())
        return true;
    return rect.hasDragHandler();
}

// The shared_ptr shares the object's ownership count but points at the component. The Ref
// therefore follows the lifetime of the object and does not prolong it.
template <class T>
Ref<T> refTo(T& component) {
    return Ref<T>(
        std::weak_ptr<T>(std::shared_ptr<T>(component.object().shared_from_this(), &component)));
}

// Handlers are found by their base class, whatever their concrete type. Both the drag target and
// the wheel target are chosen by this test.
bool hasLiveDragHandler(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && h->isActiveAndEnabled())
            return true;
    return false;
}

/// A widget on an object without a RectTransform has no place: it is never drawn or pressed.
void reportMissingRect(const SceneObject& o) {
    // Null for an object with none of the three, so plain grouping objects are not reported.
    const char* widget = o.get<Image>()    ? "Image"
                         : o.get<Text>()   ? "Text"
                         : o.get<Button>() ? "Button"
                                           : nullptr;
    if (widget)
        o.engine().diagnoseOnce("'" + o.path() + "' has no RectTransform for its " + widget +
                                ", which is therefore not drawn or pressed");
}

/// Walks one canvas's tree in drawing order: parents before children, siblings in order.
template <class Visit>
struct CanvasWalk {
    Canvas* canvas;
    float scale; // Screen pixels per interface unit.
    // A reference, so what the visitor gathers, such as raycast's topmost object, carries on from
    // one canvas to the next.
    Visit& visit;
    /// With a point, subtrees whose masks leave that point out are skipped: nothing in them
    /// can be pressed there.
    const Vec2* point;

    // The canvas object is placed by `frame` itself and not by its parent. Its active state is not
    // tested here because canvasesInOrder has already done so. Without a RectTransform it is not
    // visited, but its children are.
    void root(SceneObject& o, const RectPlacement& frame) {
        RectTransform* rect = rectOf(o);
        Rect clip = kUnclipped;
        if (rect)
            clip = show(o, *rect, frame, clip);
        // Clips only shrink on the way down, so a point outside this one is outside those of all
        // descendants.
        if (point && !clip.contains(*point))
            return;
        for (int k = 0; k < o.childCount(); ++k)
            object(*o.child(k), frame, {1, 1}, clip);
    }

    // `between` is the scale gathered from objects without a RectTransform since the nearest one
    // above that has it; directly below a rect it is {1, 1}.
    void object(SceneObject& o, const RectPlacement& parent, Vec2 between, Rect clip) {
        if (!o.activeSelf() || o.destroyed())
            return;
        RectTransform* rect = rectOf(o);
        // A canvas inside another one is walked on its own, in its own order.
        if (rect ? rect->isCanvasRoot() : o.get<Canvas>() != nullptr)
            return;
        if (!rect) {
            reportMissingRect(o);
            const Vec3 s = o.localScale();
            // Such an object passes on its scale but not its position: two nested ones scaled 2
            // and 0.5 leave the rect below them at 1.
            const Vec2 inner{between.x * s.x, between.y * s.y};
            for (int k = 0; k < o.childCount(); ++k)
                object(*o.child(k), parent, inner, clip);
            return;
        }
        const RectPlacement placed = rect->placeUnder(parent, between);
        clip = show(o, *rect, placed, clip);
        if (point && !clip.contains(*point))
            return;
        for (int k = 0; k < o.childCount(); ++k)
            object(*o.child(k), placed, {1, 1}, clip);
    }

    /// Visits the object and returns the clip for its children.
    Rect show(SceneObject& o, RectTransform& rect, const RectPlacement& placed, Rect clip) {
        const Rect w = placed.world();
        // From interface units to pixels: at scale 2, a rect at (10, 10) of 50 by 20 becomes (20,
        // 20) of 100 by 40.
        const Rect screen{w.x * scale, w.y * scale, w.width * scale, w.height * scale};
        // The object gets the clip from above; its own mask narrows only what its children
        // receive.
        visit(WidgetView{&o, &rect, canvas, screen, clip});
        return rect.linkedMask() ? intersect(clip, screen) : clip;
    }
};

} // namespace

// --- DragHandler -------------------------------------------------------------------------------

void DragHandler::onAttached() {
    // Without a RectTransform of its own it still takes the drags of the widgets below it.
    linkToRect(*this);
}

// --- EventSystem -------------------------------------------------------------------------------

EventSystem* eventSystemOf(Engine& engine) {
    return engine.system<EventSystem>();
}

// Adding twice has no effect, so the list holds each canvas once.
void EventSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void EventSystem::addLayoutGroup(LayoutGroup& group) {
    if (std::find(layoutGroups_.begin(), layoutGroups_.end(), &group) == layoutGroups_.end())
        layoutGroups_.push_back(&group);
}

void EventSystem::removeLayoutGroup(LayoutGroup& group) {
    layoutGroups_.erase(std::remove(layoutGroups_.begin(), layoutGroups_.end(), &group),
                        layoutGroups_.end());
}

// Built anew for each walk, so a change of sortingOrder or of the active state counts from the
// next walk on without any notice to this system.
std::vector<Canvas*> EventSystem::canvasesInOrder() const {
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (Canvas* c : canvases_)
        if (c->enabled() && c->object().activeInHierarchy() && !c->object().destroyed())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return treeOrderLess(a->object(), b->object());
    });
    return out;
}

template <class Visit>
void EventSystem::walk(Visit&& visit, const Vec2* point) const {
    const ScreenSize screen = engine_->device().screenSize();
    const RectPlacement frame = RectTransform::canvasPlacement(screen);
    for (Canvas* canvas : canvasesInOrder()) {
        CanvasWalk<Visit> w{canvas, Canvas::scaleFactorFor(screen), visit, point};
        w.root(canvas->object(), frame);
    }
}

void EventSystem::forEachWidget(const std::function<void(const WidgetView&)>& visit) const {
    walk(visit, nullptr);
}

SceneObject* EventSystem::raycast(Vec2 screen) const {
    // The walk goes from the bottom to the top, so each later hit replaces the earlier one and the
    // last to remain is topmost.
    SceneObject* top = nullptr;
    walk(
        [&](const WidgetView& w) {
            if (hits(w.screen, screen) && w.clip.contains(screen) && takesPress(*w.rect))
                top = w.object;
        },
        &screen);
    return top;
}

void EventSystem::layout() {
    // The groups are collected before any of them runs, so the depths and the order are fixed for
    // this pass.
    std::vector<std::pair<int, LayoutGroup*>> order;
    order.reserve(layoutGroups_.size());
    for (LayoutGroup* g : layoutGroups_) {
        const SceneObject& o = g->object();
        if (!g->enabled() || !o.activeInHierarchy() || o.destroyed())
            continue;
        int depth = 0;
        for (const SceneObject* p = o.parent(); p; p = p->parent())
            ++depth;
        order.emplace_back(depth, g);
    }
    // Deeper groups first: a row at depth 3 gets its size before the list at depth 2 places it.
    // Groups of equal depth keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [_, g] : order)
        g->layoutChildren();
}

void EventSystem::earlyUpdate(Engine& engine) {
    Input& input = engine.input();
    const InputState& state = input.state();
    // The world loses the wheel only when some drag handler was found to take it.
    if (state.scrollWheel != 0.0f &&
        scroll(state.pointerPosition, state.scrollWheel / kWheelAxisPerNotch))
        input.blockWorldWheel();
    if (state.pointerDown || state.pointerUp)
        layout();
    if (state.pointerDown) {
        // A press without the release of the last one (a lost release): that gesture ends.
        if (gesture_.active)
            endGesture(gesture_.lastPosition, false);
        beginGesture(state.pointerPosition);
    }
    // A press that hit no widget leaves the gesture inactive, so the world keeps the pointer.
    if (!gesture_.active)
        return;
    // Has to come before endGesture clears the gesture, so that the frame of the release is
    // blocked as well.
    input.blockWorldPointer();
    // Comes before the release is judged, so the last movement still reaches onDrag, or even
    // begins the drag and rules out a click.
    moveGesture(state.pointerPosition);
    if (state.pointerUp)
        endGesture(state.pointerPosition, true);
    else if (!state.pointerHeld)
        endGesture(state.pointerPosition, false); // The pointer went away without a release.
    else
        showPressed(state.pointerPosition);
}

void EventSystem::lateUpdate(Engine&) {
    layout();
}

void EventSystem::beginGesture(Vec2 position) {
    // Reset before the raycast, so a miss leaves no part of an earlier gesture behind.
    gesture_ = {};
    SceneObject* hit = raycast(position);
    if (!hit)
        return;
    gesture_.active = true;
    gesture_.hit = hit->ref();
    gesture_.pressPosition = position;
    gesture_.lastPosition = position;
    // The button and the drag target are sought separately, so a button inside a draggable list
    // can be clicked by a tap and dragged past by a longer move. A button that is not interactable
    // still counts here and keeps the press from an outer one; endGesture then refuses the click.
    for (SceneObject* o = hit; o && !gesture_.button; o = o->parent())
        for (Button* b : o->getAll<Button>())
            if (b->enabled()) {
                gesture_.button = refTo(*b);
                break;
            }
    for (SceneObject* o = hit; o; o = o->parent())
        if (hasLiveDragHandler(*o)) {
            gesture_.dragTarget = o->ref();
            break;
        }
}

bool EventSystem::scroll(Vec2 position, float notches) {
    SceneObject* target = raycast(position);
    while (target && !hasLiveDragHandler(*target))
        target = target->parent();
    if (!target)
        return false;
    // There is no gesture behind a wheel turn, so the delta is zero and the pointer's place stands
    // in for the press.
    PointerEventData data{position, {}, position};
    data.wheelNotches = notches;
    sendDrag(*target, &DragHandler::onScroll, data);
    return true;
}

void EventSystem::moveGesture(Vec2 position) {
    if (position == gesture_.lastPosition)
        return;
    // The delta needs the old lastPosition, so this must be built before the next line overwrites
    // it.
    const PointerEventData data{position, position - gesture_.lastPosition, gesture_.pressPosition};
    gesture_.lastPosition = position;
    SceneObject* target = gesture_.dragTarget.get();
    if (!target)
        return;
    if (!gesture_.dragging) {
        const float slop = engine_->device().tapSlopPixels();
        // Compared as squares; a distance equal to the slop still counts as a tap. With slop 10
        // and a press at x = 100, x = 106 gives 36 against 100 and no drag, while x = 112 gives
        // 144 and begins one. Its first delta is 6, the last step alone, as lastPosition moved on
        // meanwhile.
        if ((position - gesture_.pressPosition).sqrLength() <= slop * slop)
            return;
        // Stays set until the gesture ends, so moving back near the press does not turn the drag
        // into a tap.
        gesture_.dragging = true;
        sendDrag(*target, &DragHandler::onBeginDrag, data);
    }
    sendDrag(*target, &DragHandler::onDrag, data);
}

void EventSystem::endGesture(Vec2 position, bool released) {
    // Handlers and click actions may press on; the next gesture starts from a clean slate.
    Gesture g = std::exchange(gesture_, Gesture{});
    Button* button = g.button.get();
    if (button)
        button->pressed_ = false;
    // A drag ends here even when its release was lost, so a target that is still there gets its
    // onEndDrag. It never clicks, wherever it is let go.
    if (g.dragging) {
        if (SceneObject* target = g.dragTarget.get())
            sendDrag(*target, &DragHandler::onEndDrag,
                     PointerEventData{position, position - g.lastPosition, g.pressPosition});
        return;
    }
    // The state is tested again because the button may have been disabled or hidden since the
    // press.
    if (!released || !button || !button->enabled() || !button->interactable ||
        !button->object().activeInHierarchy())
        return;
    const RectTransform* rect = rectOf(button->object());
    if (rect && hits(rect->screenRect(), position))
        button->click();
}

void EventSystem::sendDrag(SceneObject& target, void (DragHandler::*event)(const PointerEventData&),
                           const PointerEventData& data) {
    // Taken fresh for each event: a handler may have been added, disabled or destroyed.
    for (DragHandler* h : target.getAll<DragHandler>()) {
        // A handler may destroy the target; those after it are then not called.
        if (target.destroyed())
            return;
        if (h->isActiveAndEnabled())
            (h->*event)(data);
    }
}

// Worked out anew in each held frame: sliding off the button clears the pressed state and sliding
// back restores it, until a drag begins.
void EventSystem::showPressed(Vec2 position) {
    Button* button = gesture_.button.get();
    if (!button)
        return;
    const RectTransform* rect = rectOf(button->object());
    button->pressed_ = !gesture_.dragging && rect && hits(rect->screenRect(), position);
}

} // namespace platform

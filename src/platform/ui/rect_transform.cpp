#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"

namespace platform {

namespace {

constexpr Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

ScreenSize screenOf(const Component& c) {
    return c.object().engine().device().screenSize();
}

} // namespace

// --- Alignment ---------------------------------------------------------------------------------

float Alignment::leftShare() const {
    switch (horizontal) {
    case Horizontal::Left:
        return 0.0f;
    case Horizontal::Center:
        return 0.5f;
    case Horizontal::Right:
        return 1.0f;
    }
    // Reached only by a value outside the enumerators, which is treated as Left.
    return 0.0f;
}

// Measured downwards from the top, unlike the y-up rects, so it suits code that lays content out
// from the top edge.
float Alignment::topShare() const {
    switch (vertical) {
    case Vertical::Top:
        return 0.0f;
    case Vertical::Middle:
        return 0.5f;
    case Vertical::Bottom:
        return 1.0f;
    }
    return 0.0f;
}

bool readField(const nlohmann::json& j, Alignment& out, LoadContext&, std::string& error) {
    const auto refuse = [&error](const std::string& what) {
        error = "expected an alignment such as \"top-left\", \"center\" or \"bottom-right\", got " +
                what;
        return false;
    };
    if (!j.is_string())
        return refuse(j.dump());
    const std::string text = j.get<std::string>();
    Alignment result{Alignment::Horizontal::Center, Alignment::Vertical::Middle};
    bool haveHorizontal = false, haveVertical = false;
    std::size_t start = 0;
    int words = 0;
    // The `<=` lets an empty word through once: an empty text or a trailing '-' produces "" and is
    // refused below instead of being ignored.
    while (start <= text.size()) {
        // Without a further dash the word runs to the end, and `start` then passes the size and
        // ends the loop. For "top-left" the dash is at 3, then clamped to 8, leaving start at 9.
        const std::size_t dash = std::min(text.find('-', start), text.size());
        const std::string word = text.substr(start, dash - start);
        start = dash + 1;
        ++words;
        // "center" belongs to the horizontal axis and "middle" to the vertical one, so
        // "center-center" is refused as a repeat, while "center" alone centres both axes by the
        // defaults.
        if (word == "left" || word == "center" || word == "right") {
            if (haveHorizontal)
                return refuse("\"" + text + "\"");
            haveHorizontal = true;
            result.horizontal = word == "left"     ? Alignment::Horizontal::Left
                                : word == "center" ? Alignment::Horizontal::Center
                                                   : Alignment::Horizontal::Right;
        } else if (word == "top" || word == "middle" || word == "bottom") {
            if (haveVertical)
                return refuse("\"" + text + "\"");
            haveVertical = true;
            result.vertical = word == "top"      ? Alignment::Vertical::Top
                              : word == "middle" ? Alignment::Vertical::Middle
                                                 : Alignment::Vertical::Bottom;
        } else {
            return refuse("\"" + text + "\"");
        }
    }
    if (words > 2)
        return refuse("\"" + text + "\"");
    out = result;
    return true;
}

// --- Canvas ------------------------------------------------------------------------------------

float Canvas::scaleFactorFor(ScreenSize screen) {
    if (screen.width <= 0 || screen.height <= 0)
        return 1.0f;
    // The smaller ratio keeps the whole reference frame visible: 1080 × 2400 gives min(1.5, 1.71)
    // = 1.5.
    return std::min(static_cast<float>(screen.width) / kReferenceWidth,
                    static_cast<float>(screen.height) / kReferenceHeight);
}

Vec2 Canvas::sizeFor(ScreenSize screen) {
    if (screen.width <= 0 || screen.height <= 0)
        return {kReferenceWidth, kReferenceHeight};
    const float scale = scaleFactorFor(screen);
    // The axis that set the scale comes back to its reference length and the other gets the
    // surplus: 1080 × 2400 at 1.5 is 720 × 1600 units.
    return {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

float Canvas::scaleFactor() const {
    return scaleFactorFor(screenOf(*this));
}

Vec2 Canvas::size() const {
    return sizeFor(screenOf(*this));
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::onAttached() {
    if (EventSystem* events = eventSystemOf(engine())) {
        events->addCanvas(*this);
        events->structureChanged(); // Rects below it are now laid out in it.
    }
    // If the rect enters the scene later, its own onAttached() relinks and finds this canvas, so
    // either order works.
    linkToRect(*this);
}

void Canvas::onDetached() {
    if (EventSystem* events = eventSystemOf(engine())) {
        events->removeCanvas(*this);
        events->structureChanged();
    }
}

// --- RectTransform -----------------------------------------------------------------------------

Rect RectPlacement::world() const {
    float x0 = origin.x + scale.x * local.x;
    float x1 = origin.x + scale.x * (local.x + local.width);
    float y0 = origin.y + scale.y * local.y;
    float y1 = origin.y + scale.y * (local.y + local.height);
    // A negative scale reverses the edges: origin 100, local x -20, width 100 and scale -1 give
    // 120 and 20, swapped to run from 20 to 120.
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Copies the layout fields only. The links, event system and parent cache belong to the source's
// object and start empty here; a new layout field must be added to this list.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), anchorMin(other.anchorMin), anchorMax(other.anchorMax), pivot(other.pivot),
      anchoredPosition(other.anchoredPosition), sizeDelta(other.sizeDelta) {}

RectTransform* rectOf(const SceneObject& object) {
    // RectTransform is final, so its exact type identifies it; this skips the cost of a
    // dynamic_cast for every component of every object walked.
    for (const auto& c : object.components()) {
        const Component& component = *c; // Named, so typeid reads no expression with effects.
        if (typeid(component) == typeid(RectTransform))
            return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

RectPlacement RectTransform::canvasPlacement(ScreenSize screen) {
    const Vec2 size = Canvas::sizeFor(screen);
    // The origin is the bottom-left corner and the scale is 1, so local and canvas units coincide;
    // the rect's own pivot, anchors and scale play no part for a canvas root.
    return {{0, 0}, {1, 1}, {0, 0, size.x, size.y}};
}

bool RectTransform::isCanvasRoot() const {
    // The link is a quick answer for the live scene; without an event system the object's
    // components are searched instead.
    return system_ ? links_.canvas != nullptr : object().get<Canvas>() != nullptr;
}

RectTransform::ParentLink RectTransform::parentLink() const {
    const SceneObject* parent = object().parent();
    // All conditions matter: a new parent object or a new structure version makes the stored link
    // stale, and without an event system there is no version to compare.
    if (system_ && cache_.valid && cache_.parent == parent &&
        cache_.version == system_->structureVersion())
        return cache_.link;
    ParentLink link;
    // Stays true when the walk stops at the first parent or there is no parent at all; stepping
    // past an object without a rect clears it.
    bool direct = true;
    for (const SceneObject* o = parent; o; o = o->parent(), direct = false) {
        const RectTransform* rect = rectOf(*o);
        // A canvas ends the walk with a null rect, whether or not its object has a RectTransform,
        // and its own scale is left out of `between`.
        if (rect ? rect->isCanvasRoot() : o->get<Canvas>() != nullptr)
            break; // Laid out in the canvas itself.
        if (rect) {
            link.rect = rect;
            break;
        }
        const Vec3 s = o->localScale();
        link.between = mul(link.between, {s.x, s.y});
    }
    // Scales of objects on the way change without notice: only a direct parent is remembered.
    if (system_ && direct) {
        cache_.parent = parent;
        cache_.version = system_->structureVersion();
        cache_.link = link;
        cache_.valid = true;
    }
    return link;
}

RectPlacement RectTransform::placeUnder(const RectPlacement& parent, Vec2 between) const {
    const Vec2 parentSize{parent.local.width, parent.local.height};
    const Vec2 parentMin{parent.local.x, parent.local.y};
    // In a 400 × 200 parent, anchors (0, 0) to (1, 0) with sizeDelta (-40, 50) give a size of 360
    // × 50: stretched in x with 40 units held back, fixed in y.
    const Vec2 size = mul(anchorMax - anchorMin, parentSize) + sizeDelta;
    const Vec2 lowAnchor = parentMin + mul(anchorMin, parentSize);
    const Vec2 highAnchor = parentMin + mul(anchorMax, parentSize);
    // Anchor points are relative to the parent's pivot because parentMin is. Continuing that
    // example with both pivots centred, the anchors lie at (-200, -100) and (200, -100), so
    // anchoredPosition (0, 25) puts the pivot at (0, -75).
    const Vec2 pivotInParent = lowAnchor + mul(highAnchor - lowAnchor, pivot) + anchoredPosition;
    const Vec2 positionScale = mul(parent.scale, between);
    const Vec3 own = object().localScale();
    RectPlacement p;
    // The object's own scale is absent here, so scaling a rect leaves its pivot in place; it
    // enters only p.scale, which its rect and its children use.
    p.origin = parent.origin + mul(positionScale, pivotInParent);
    p.scale = mul(positionScale, {own.x, own.y});
    p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

RectPlacement RectTransform::placement() const {
    const ScreenSize screen = screenOf(*this);
    if (isCanvasRoot())
        return canvasPlacement(screen);
    const ParentLink link = parentLink();
    // Recurses up the rects until a canvas root or a null link supplies the canvas placement, so
    // the cost grows with nesting depth.
    return placeUnder(link.rect ? link.rect->placement() : canvasPlacement(screen), link.between);
}

// Works in turn with size(), each call climbing one rect; scales are not involved, as sizes here
// are before scaling.
Vec2 RectTransform::parentSize() const {
    if (isCanvasRoot())
        return Canvas::sizeFor(screenOf(*this));
    const ParentLink link = parentLink();
    return link.rect ? link.rect->size() : Canvas::sizeFor(screenOf(*this));
}

Vec2 RectTransform::size() const {
    if (isCanvasRoot())
        return Canvas::sizeFor(screenOf(*this));
    return mul(anchorMax - anchorMin, parentSize()) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    // The pivot is the zero point: width 200 with pivot.x 0.25 spans -50 to 150.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::worldRect() const {
    return placement().world();
}

Rect RectTransform::screenRect() const {
    const Rect r = worldRect();
    const float s = Canvas::scaleFactorFor(screenOf(*this));
    // A multiplication is enough because canvas units and screen pixels share the bottom-left
    // origin.
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 RectTransform::positionScale() const {
    if (isCanvasRoot())
        return {1, 1};
    const ParentLink link = parentLink();
    const Vec2 parentScale = link.rect ? link.rect->placement().scale : Vec2{1, 1};
    // Matches the factor placeUnder() applies to positions, so this rect's own scale is left out.
    return mul(parentScale, link.between);
}

// The inverse of size(): with anchors 0 to 1 in a 400-wide parent, asking for 300 stores
// sizeDelta.x = -100. The result holds for the parent's present size; stretched anchors follow it
// when it changes. A canvas root still reports the canvas size afterwards.
void RectTransform::setSizeAlong(int axis, float size) {
    const Vec2 parent = parentSize();
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.x;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.y;
}

Canvas* RectTransform::canvas() const {
    // Starts at the object itself, so a canvas root returns its own canvas.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* c = o->get<Canvas>())
            return c;
    return nullptr;
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::relink() {
    links_ = {};
    for (const auto& c : object().components()) {
        Component* p = c.get();
        if (p == this)
            break; // Those after the rect link themselves as they enter.
        if (auto* image = dynamic_cast<Image*>(p))
            link(*image);
        else if (auto* text = dynamic_cast<Text*>(p))
            link(*text);
        else if (auto* button = dynamic_cast<Button*>(p))
            link(*button);
        else if (auto* mask = dynamic_cast<RectMask*>(p))
            link(*mask);
        else if (auto* canvas = dynamic_cast<Canvas*>(p))
            link(*canvas);
        else if (auto* handler = dynamic_cast<DragHandler*>(p))
            link(*handler);
    }
}

void RectTransform::onAttached() {
    // Once system_ is set, isCanvasRoot() relies on links_, so relink() has to fill them in the
    // same step.
    system_ = eventSystemOf(engine());
    relink();
    if (system_)
        system_->structureChanged();
}

void RectTransform::onDetached() {
    if (system_)
        system_->structureChanged();
    // Clearing this also retires the cached parent link, which is consulted only while an event
    // system is set.
    system_ = nullptr;
}

// --- RectMask ----------------------------------------------------------------------------------

void RectMask::onAttached() {
    linkToRect(*this);
}

} // namespace platform

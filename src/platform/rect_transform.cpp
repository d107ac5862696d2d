/*
 * Turns anchors, pivots and offsets into rectangles, and keeps a rect's shortcuts to the
 * components beside it. A placement is worked out on demand: the walk goes up to the nearest rect
 * or canvas, and placeUnder() applies each level on the way back, so no result is stored. Rects
 * are in canvas units, which screenRect() converts to pixels. The links are cached, so a component
 * attached beside a rect has to trigger relink(), as Canvas does directly and RectMask through
 * linkToRect().
 */
#include "platform/rect_transform.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace platform {

namespace {

constexpr Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

ScreenSize screenOf(const Component& c) { return c.object().engine().device().screenSize(); }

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
    return 0.0f;
}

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

// Takes at most one horizontal and one vertical word, in either order. An axis left out stays
// centred: "left" gives Left and Middle. On refusal `error` is set and `out` keeps its old value.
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
    // With `<=` the loop also sees the empty word in "" or after the dash of "top-", and the last
    // branch refuses it. When no dash is left, `start` becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        const std::size_t dash = std::min(text.find('-', start), text.size());
        const std::string word = text.substr(start, dash - start);
        start = dash + 1;
        ++words;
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
    // Pixels per canvas unit, from the width alone. A width of 0 gives 1, which keeps sizeFor()
    // from dividing by zero.
    return screen.width > 0 ? static_cast<float>(screen.width) / kReferenceWidth : 1.0f;
}

// The width is the same on every screen and the height follows the screen's shape: at twice the
// reference width the scale is 2, so 3000 pixels of height make 1500 units.
Vec2 Canvas::sizeFor(ScreenSize screen) {
    const float scale = scaleFactorFor(screen);
    return {kReferenceWidth,
            screen.height > 0 ? static_cast<float>(screen.height) / scale : kReferenceHeight};
}

float Canvas::scaleFactor() const { return scaleFactorFor(screenOf(*this)); }

Vec2 Canvas::size() const { return sizeFor(screenOf(*this)); }

void Canvas::describe(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }

void Canvas::onAttached() {
    if (EventSystem* events = eventSystemOf(engine()))
        events->addCanvas(*this);
    // The canvas may come after the rect on its object, whose links would then lack it.
    if (auto* rect = object().get<RectTransform>())
        rect->relink();
}

void Canvas::onDetached() {
    if (EventSystem* events = eventSystemOf(engine()))
        events->removeCanvas(*this);
}

// --- RectTransform -----------------------------------------------------------------------------

Rect RectPlacement::world() const {
    // A negative scale turns the edges round and the swaps restore a positive size: origin 100,
    // scale -1, local x -20 and width 50 give edges 120 and 70, hence x 70 and width 50.
    float x0 = origin.x + scale.x * local.x;
    float x1 = origin.x + scale.x * (local.x + local.width);
    float y0 = origin.y + scale.y * local.y;
    float y1 = origin.y + scale.y * (local.y + local.height);
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// `links_` is not copied, because it points at components of the other rect's object; relink()
// fills the copy's own when it is attached.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), anchorMin(other.anchorMin), anchorMax(other.anchorMax),
      pivot(other.pivot), anchoredPosition(other.anchoredPosition), sizeDelta(other.sizeDelta) {}

RectPlacement RectTransform::canvasPlacement(ScreenSize screen) {
    const Vec2 size = Canvas::sizeFor(screen);
    return {{0, 0}, {1, 1}, {0, 0, size.x, size.y}};
}

// The size is the anchors' span of the parent plus sizeDelta. In a parent with local x -50 and
// width 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5 give width 80, the pivot at 0 and local
// x -40: a margin of 10 on both sides.
RectPlacement RectTransform::placeUnder(const RectPlacement& parent, Vec2 between) const {
    const Vec2 parentSize{parent.local.width, parent.local.height};
    const Vec2 parentMin{parent.local.x, parent.local.y};
    const Vec2 size = mul(anchorMax - anchorMin, parentSize) + sizeDelta;
    const Vec2 lowAnchor = parentMin + mul(anchorMin, parentSize);
    const Vec2 highAnchor = parentMin + mul(anchorMax, parentSize);
    const Vec2 pivotInParent = lowAnchor + mul(highAnchor - lowAnchor, pivot) + anchoredPosition;
    // The rect's own scale is left out here and enters only `p.scale`, so scaling a rect leaves
    // its pivot in place.
    const Vec2 positionScale = mul(parent.scale, between);
    const Vec3 own = object().localScale();
    RectPlacement p;
    p.origin = parent.origin + mul(positionScale, pivotInParent);
    p.scale = mul(positionScale, {own.x, own.y});
    p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

namespace {

/// The placement a rect is laid out in, found by walking up from `object`: the nearest
/// ancestor's rect, or its canvas. `between` collects the scales of the objects on the way.
RectPlacement parentPlacement(const SceneObject& object, Vec2& between) {
    between = {1, 1};
    const ScreenSize screen = object.engine().device().screenSize();
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        // Tested before the rect, since an object with both is laid out as the canvas.
        if (o->get<Canvas>())
            return RectTransform::canvasPlacement(screen);
        // This recursion covers everything further up. The result already includes the ancestor's
        // own scale, which therefore stays out of `between`.
        if (const auto* rect = o->get<RectTransform>())
            return rect->placement();
        // An object without a rect passes on its scale only; its position plays no part.
        const Vec3 s = o->localScale();
        between = mul(between, {s.x, s.y});
    }
    // A rect outside every canvas is placed as if its root were one.
    return RectTransform::canvasPlacement(screen);
}

} // namespace

RectPlacement RectTransform::placement() const {
    // A canvas's own rect fills the screen, whatever its anchors and offsets say.
    if (object().get<Canvas>())
        return canvasPlacement(screenOf(*this));
    Vec2 between;
    const RectPlacement parent = parentPlacement(object(), between);
    return placeUnder(parent, between);
}

Rect RectTransform::rect() const { return placement().local; }

Rect RectTransform::worldRect() const { return placement().world(); }

Rect RectTransform::screenRect() const {
    const Rect r = worldRect();
    const float s = Canvas::scaleFactorFor(screenOf(*this));
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 RectTransform::parentSize() const {
    Vec2 between;
    const RectPlacement parent = parentPlacement(object(), between);
    return {parent.local.width, parent.local.height};
}

Vec2 RectTransform::positionScale() const {
    Vec2 between;
    const RectPlacement parent = parentPlacement(object(), between);
    return mul(parent.scale, between);
}

void RectTransform::setSizeAlong(int axis, float size) {
    const Vec2 parent = parentSize();
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.x;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.y;
}

Canvas* RectTransform::canvas() const {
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

// Keeps the first component of each kind and counts the drag handlers; clearing first keeps a
// second run from counting them twice. The links are plain pointers, valid only while those
// components stay on the object.
void RectTransform::relink() {
    links_ = {};
    for (const auto& c : object().components()) {
        Component* p = c.get();
        if (auto* image = dynamic_cast<Image*>(p))
            links_.image = links_.image ? links_.image : image;
        else if (auto* text = dynamic_cast<Text*>(p))
            links_.text = links_.text ? links_.text : text;
        else if (auto* button = dynamic_cast<Button*>(p))
            links_.button = links_.button ? links_.button : button;
        else if (auto* mask = dynamic_cast<RectMask*>(p))
            links_.mask = links_.mask ? links_.mask : mask;
        else if (auto* canvas = dynamic_cast<Canvas*>(p))
            links_.canvas = links_.canvas ? links_.canvas : canvas;
        else if (dynamic_cast<DragHandler*>(p))
            ++links_.dragHandlers;
    }
}

void RectTransform::onAttached() { relink(); }

// --- RectMask ----------------------------------------------------------------------------------

void RectMask::onAttached() { linkToRect(*this, "RectMask"); }

// A rect attached later picks the component up in its own onAttached(), so the links do not depend
// on the order of attachment.
void linkToRect(Component& component, const char* typeName) {
    SceneObject& o = component.object();
    if (auto* rect = o.get<RectTransform>()) {
        rect->relink();
        return;
    }
    o.engine().diagnoseOnce("'" + o.path() + "' has no RectTransform for its " + typeName +
                            ", which is therefore not laid out, drawn or pressed");
}

} // namespace platform

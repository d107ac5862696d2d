// Interface geometry: canvases, layout rectangles and rectangular masks.
//
// Interface units are reference pixels of the 720 × 1400 portrait frame; interface units and
// screen pixels both have their origin at the bottom-left corner, y upwards. A canvas covers the
// whole screen (it is never placed in the world) and holds the whole reference frame on any
// shape: it is 720 units wide and 1400 or more tall on a screen narrower than 720:1400 (a
// phone), 1400 tall and 720 or more wide on a wider one (a tablet, a desktop window held
// sideways). Content anchored to the centre stays whole and centred; content anchored to the
// edges or stretched between them follows the screen's edges.
//
// A RectTransform places its object inside the rectangle of the nearest ancestor that has one
// (or the canvas), in the well-known anchors-and-pivot model:
//   size         = (anchorMax − anchorMin) × parent size + sizeDelta
//   pivot point  = the point between the anchors at the pivot's fraction + anchoredPosition
// The object's local scale scales its rectangle about the pivot, and its children with it; the
// scale of an object without a RectTransform between two that have one applies to everything
// below it. The SceneObject's local position plays no part in interface layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/device.h"

namespace platform {

class Button;
class DragHandler;
class EventSystem;
class Image;
class RectMask;
class Text;

/// Where content sits inside a rectangle: a text in its label, a block of cells in its group.
struct Alignment {
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };
    Horizontal horizontal = Horizontal::Left;
    Vertical vertical = Vertical::Top;

    /// The fraction of the free width left of the content (0, 0.5 or 1).
    float leftShare() const;
    /// The fraction of the free height above the content (0, 0.5 or 1).
    float topShare() const;
    friend bool operator==(Alignment, Alignment) = default;
};

/// Reads "top-left", "center", "bottom-right", "left", "middle" …: one or two words joined by
/// '-', a vertical one (top, middle, bottom) and a horizontal one (left, center, right); an axis
/// left out is centred.
bool readField(const nlohmann::json& j, Alignment& out, LoadContext&, std::string& error);

/// Marks an object as the root of an interface drawn over the whole screen.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;   // Interface units.
    static constexpr float kReferenceHeight = 1400.0f; // Interface units.

    int sortingOrder = 0; // = 0 // Canvases with a higher order draw, and take presses, on top.

    /// Screen pixels per interface unit: the smaller of width / 720 and height / 1400, so the
    /// whole 720 × 1400 frame fits; 1 for an empty screen.
    static float scaleFactorFor(ScreenSize screen);
    /// The canvas size in interface units on `screen`.
    static Vec2 sizeFor(ScreenSize screen);

    float scaleFactor() const;
    Vec2 size() const;

    static void describe(TypeBuilder<Canvas>& t);

protected:
    void onAttached() override;
    void onDetached() override;
};

/// Where a RectTransform lies: its pivot in canvas units, the scale that applies to its rect and
/// its rect relative to the pivot before that scale.
struct RectPlacement {
    Vec2 origin;
    Vec2 scale{1, 1};
    Rect local;

    /// The rect in canvas units (a negative scale flips it; the result has no negative size).
    Rect world() const;
};

class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vec2 anchorMin{0.5f, 0.5f}; // = centre // Fractions of the parent's rect.
    Vec2 anchorMax{0.5f, 0.5f}; // = centre
    Vec2 pivot{0.5f, 0.5f};     // = centre // Fraction of this rect's size.
    Vec2 anchoredPosition;      // Interface units of the parent's frame, from the anchors.
    Vec2 sizeDelta{100, 100};   // Interface units added to the span of the anchors.

    /// The local rect, relative to the pivot, before scaling (interface units).
    Rect rect() const;
    /// The rect's size before scaling (interface units).
    Vec2 size() const;
    /// The rect in canvas units, after every scale.
    Rect worldRect() const;
    /// The rect in screen pixels.
    Rect screenRect() const;
    RectPlacement placement() const;
    /// The size of the parent's rect (the canvas for a top-level rect), interface units.
    Vec2 parentSize() const;
    /// Canvas units that one unit of anchoredPosition moves the rect (the parent's scale).
    Vec2 positionScale() const;
    /// Sets the rect's size along x (axis 0) or y (axis 1) by changing sizeDelta, anchors kept.
    void setSizeAlong(int axis, float size);

    /// The canvas this rect belongs to (the nearest ancestor with one); null outside canvases.
    Canvas* canvas() const;

    static void describe(TypeBuilder<RectTransform>& t);

    /// Placement of a rect under a parent placement, with `between` the product of the local
    /// scales of the objects between the parent's object and this one.
    RectPlacement placeUnder(const RectPlacement& parent, Vec2 between) const;
    /// The placement of a canvas root on `screen`: the whole canvas, origin at its corner.
    static RectPlacement canvasPlacement(ScreenSize screen);

    // --- links to the interface components of the same object, kept by the components -------
    /// Links the interface components that entered the scene before this rect did; each one
    /// after it links itself as it enters (`linkToRect`). The first of each kind is linked.
    void relink();
    void link(Image& image) { keepFirst(links_.image, image); }
    void link(Text& text) { keepFirst(links_.text, text); }
    void link(Button& button) { keepFirst(links_.button, button); }
    void link(RectMask& mask) { keepFirst(links_.mask, mask); }
    void link(Canvas& canvas) { keepFirst(links_.canvas, canvas); }
    void link(DragHandler&) { links_.dragHandler = true; }
    Image* linkedImage() const { return links_.image; }
    Text* linkedText() const { return links_.text; }
    Button* linkedButton() const { return links_.button; }
    RectMask* linkedMask() const { return links_.mask; }
    bool hasDragHandler() const { return links_.dragHandler; }
    /// The object is the root of a canvas: its rect is the whole canvas.
    bool isCanvasRoot() const;

protected:
    void onAttached() override;
    void onDetached() override;

private:
    /// What this rect is laid out in: the nearest ancestor's rect, or the canvas when `rect` is
    /// null, with `between` the scales of the objects without a rect on the way.
    struct ParentLink {
        const RectTransform* rect = nullptr;
        Vec2 between{1, 1};
    };
    ParentLink parentLink() const;
    template <class T>
    static void keepFirst(T*& slot, T& component) {
        if (!slot)
            slot = &component;
    }

    // Components never leave an object before the object itself goes, so plain pointers hold.
    struct Links {
        Image* image = nullptr;
        Text* text = nullptr;
        Button* button = nullptr;
        RectMask* mask = nullptr;
        Canvas* canvas = nullptr;
        bool dragHandler = false;
    };
    Links links_;
    EventSystem* system_ = nullptr; // Set while in the live scene.
    // The parent link when it is the direct parent, valid while the parent object and the
    // event system's structure version are those it was found with.
    struct ParentCache {
        const SceneObject* parent = nullptr;
        std::uint64_t version = 0;
        ParentLink link;
        bool valid = false;
    };
    mutable ParentCache cache_;
};

/// The RectTransform of an object, or null; cheaper than get<RectTransform>() in hot paths.
RectTransform* rectOf(const SceneObject& object);

/// Limits what its object's descendants show and take to the object's rect (a scroll view's
/// viewport): a press outside it does not reach them.
class RectMask : public Component {
protected:
    void onAttached() override;
};

/// Links an interface component that has entered the scene to the RectTransform of its object,
/// if the object has one yet (one that comes later links it then).
template <class C>
void linkToRect(C& component) {
    if (RectTransform* rect = rectOf(component.object()))
        rect->link(component);
}

} // namespace platform

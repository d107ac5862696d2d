// Interface widgets: text labels, images and buttons. Each needs a RectTransform on its object,
// which gives it its place; the drawing backend draws them in the event system's widget order.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/assets.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Text : public Component {
public:
    std::string text;    // UTF-8.
    float fontSize = 32; // = 32 // Interface units from the top of a line to the next.
    Color color;         // = opaque white
    Alignment alignment; // = top-left // Where the lines sit in the rect.
    bool bold = false;

    static void describe(TypeBuilder<Text>& t);

protected:
    void onAttached() override;
};

class Image : public Component {
public:
    Sprite sprite;               // = none // Without a sprite the rect is filled with `color`.
    Color color;                 // = opaque white // Multiplies the sprite; a is the opacity.
    bool raycastTarget = true;   // Takes presses (while enabled), so nothing under it does.
    bool preserveAspect = false; // Draws the sprite at its own shape, fitted inside the rect.

    /// Resizes the rect to the sprite's natural size, one interface unit per sprite pixel: the
    /// anchors close onto anchorMin and sizeDelta becomes the pixel size. Nothing without a
    /// sprite or a RectTransform.
    void setNativeSize();

    static void describe(TypeBuilder<Image>& t);

protected:
    void onAttached() override;
};

/// A press and a release inside the button, without a drag between them, clicks it.
class Button : public Component {
public:
    Button() = default;
    /// A clone keeps the scene's bindings but not the actions added in code, which belong to
    /// the original (they capture what it stood for, such as a level number).
    Button(const Button& other);

    bool interactable = true;    // A non-interactable button still takes presses but never clicks.
    std::vector<Action> onClick; // Bound in the scene; run before the actions added in code.
    /// = none // Drawn untinted in place of its image's sprite while not interactable, where
    /// that state means "chosen" (the selected tab of a row) rather than "unavailable".
    Sprite disabledSprite;

    void addListener(Action action);
    void removeAllListeners() { listeners_.clear(); }
    /// Runs the scene's bindings, then the actions added in code, each in the order given.
    /// Actions added while it runs wait for the next click.
    void click();

    /// The pointer that pressed this button is held over it (for the drawing backend).
    bool pressed() const { return pressed_; }

    static void describe(TypeBuilder<Button>& t);

protected:
    void onAttached() override;

private:
    friend class EventSystem;
    std::vector<Action> listeners_;
    bool pressed_ = false;
};

/// The least sizes a thumb and an eye need on a screen, in millimetres.
struct ThumbFloor {
    float targetMm = 9.0f; // = 9 // A button's shorter side.
    float textMm = 2.91f;  // = 2.91 // A text's line: 11 CSS pixels at 96 dpi.
};

/// The least uniform scale at which every button under `root` (itself included, inactive
/// objects and their subtrees left out) measures `floor.targetMm` on its shorter side and every
/// non-empty text's line `floor.textMm`, where one unit of their own rects is `pixelsPerUnit`
/// screen pixels before that scale. Rounded up to whole interface units, so a part grown by it
/// is never a hair short; 1 when everything measures that already.
float leastScale(const SceneObject& root, float pixelsPerUnit, float pixelsPerMm, ThumbFloor floor);

} // namespace platform

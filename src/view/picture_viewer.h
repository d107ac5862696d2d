// PictureViewer: a solved level's picture full-screen, opened from the level list, with its
// differences marked. The picture zooms between 1× and 2× about the fingers and pans once
// enlarged (PinchZoom); a tap on a marked difference selects it and two fingers then enlarge
// that difference alone (ObjectScalling); a double tap puts everything back. A caption strip
// along the bottom, seen through its own camera, shows the level's differences and, dragged
// up, its stars (DragCam, which snaps back within its range).
//
// On a screen wider than tall the picture stands at the left at the largest size that fits,
// and the title bar and the caption strip take the column on its right, the bar grown to a
// thumb's and an eye's least sizes (the main camera zooms and moves for the picture, the
// caption camera's viewport moves into the column; both go back when the viewer closes).
//
// Each gesture goes to what it began on: one that begins in the caption strip drags only the
// caption, any other only the picture. It sits on an object that is always active in the
// menus, so that the level list can open it by name.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/assets.h"

namespace platform {
class Camera;
class RectTransform;
class SceneObject;
} // namespace platform
class DragCam;
class ObjectScalling;
class PinchZoom;

class PictureViewer : public platform::Behaviour {
public:
    // --- set in the scene ------------------------------------------------------------------
    platform::ObjectRef screen; // The viewer's interface: its title bar.
    platform::ObjectRef world;  // Its world objects: backdrop, picture, caption and camera.
    platform::ObjectRef menus;  // Whose active children are hidden while the viewer shows.
    std::vector<platform::ObjectRef> keepShown; // Children of `menus` left as they are.
    platform::Ref<PinchZoom> picture;           // Its children are the difference objects.
    // Enlarges the selected difference alone; its type keeps the scene's spelling.
    platform::Ref<ObjectScalling> scaler;
    platform::Ref<DragCam> caption;         // On the caption strip's camera.
    platform::ObjectRef captionDifferences; // One child per difference, in table order.
    platform::ObjectRef captionStars;       // One child per star.
    platform::ObjectRef title;              // A text label: "LEVEL " + the level.
    platform::ObjectRef help;               // A text label: the gestures, by touch or with a mouse.
    platform::Sprite marker;                // The ring on a difference.
    platform::Sprite selectedMarker;        // The ring on the selected difference.
    platform::Sprite starOn, starOff;       // An earned star, and one not earned.

    // --- state -----------------------------------------------------------------------------
    std::int32_t level = 0; // The level shown; 0 while closed.

    /// Opens the viewer on `level`'s picture (from the level list's button on a solved level).
    void ShowPicture(std::int32_t level);
    /// Closes it and shows again what it hid.
    void CloseButton();

    void update() override;

    static void describe(platform::TypeBuilder<PictureViewer>& t);

private:
    bool open() const;
    /// The picture at 1×, where it started, every difference at its own size, and the caption
    /// strip at its rest (the level's differences in view).
    void resetView();
    void placeDifferences(const std::vector<platform::Sprite>& sprites);
    void fillCaption(const std::vector<platform::Sprite>& sprites);
    /// Routes the gesture that begins in this frame, and shows which difference is selected.
    void routeGestures();
    platform::Camera& captionCamera() const;
    /// Writes the help line for a touch screen or a mouse, whichever the player uses now.
    void showHelp();
    /// Lays the viewer out for the screen's shape now: the wide layout, or the scene's.
    void layOut();
    void restoreLayout();
    platform::RectTransform* screenBar() const; // The title's parent: the bar.
    platform::SceneObject& backdrop() const;

    /// What the wide layout changes, as the scene had it.
    struct Rest {
        float mainSize;
        platform::Vec3 mainPosition, backdropPosition;
        platform::Rect captionViewport;
        platform::Vec2 barAnchorMin, barAnchorMax, barPivot, barPosition;
    };

    std::vector<platform::ObjectRef> hidden_;   // Hidden by ShowPicture, shown by CloseButton.
    bool captionGesture_ = false;               // The current gesture began in the caption.
    std::optional<platform::Vec3> captionRest_; // The caption camera where the scene put it.
    std::optional<Rest> rest_;                  // Taken when the viewer opens.
};

// PictureViewer: a solved level's picture full-screen, opened from the level list, with its
// differences marked. The picture zooms between 1× and 2× about the fingers and pans once
// enlarged (PinchZoom); a tap on a marked difference selects it and two fingers then enlarge
// that difference alone (ObjectScalling); a double tap puts everything back. A caption strip
// along the bottom, seen through its own camera, shows the level's differences and, dragged
// up, its stars (DragCam, which snaps back within its range).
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
}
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

    std::vector<platform::ObjectRef> hidden_;   // Hidden by ShowPicture, shown by CloseButton.
    bool captionGesture_ = false;               // The current gesture began in the caption.
    std::optional<platform::Vec3> captionRest_; // The caption camera where the scene put it.
};

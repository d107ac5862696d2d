#include "view/register.h"

#include "platform/core/type_registry.h"
#include "view/drag_cam.h"
#include "view/game_rails.h"
#include "view/is_visible.h"
#include "view/last_page_button.h"
#include "view/move_around.h"
#include "view/multi_resolution.h"
#include "view/object_scalling.h"
#include "view/pan_zoom.h"
#include "view/picture_viewer.h"
#include "view/pinch_zoom.h"
#include "view/scroll_snap_rect.h"
#include "view/scrolling_script.h"
#include "view/smooth_move.h"
#include "view/thumb_fit.h"

void registerViewTypes(platform::TypeRegistry& types) {
    types.add<PanZoom>("PanZoom");
    types.add<PinchZoom>("PinchZoom");
    types.add<ObjectScalling>("ObjectScalling");
    types.add<MultiResolution>("MultiResolution");
    types.add<ScrollingScript>("ScrollingScript");
    types.add<IsVisible>("IsVisible");
    types.add<DragCam>("DragCam");
    types.add<MoveAround>("MoveAround");
    types.add<SmoothMove>("SmoothMove");
    types.add<ScrollSnapRect>("ScrollSnapRect");
    types.add<LastPageButton>("LastPageButton");
    types.add<PictureViewer>("PictureViewer");
    types.add<GameRails>("GameRails");
    types.add<ThumbFit>("ThumbFit");
}

// The names the view helpers look things up by and the texts they write to the debug log.
// Keeping them here means a typo fails to compile instead of failing to find.
#pragma once

#include <string_view>

namespace view_names {

// --- scene objects -----------------------------------------------------------------------
/// The camera that `MoveAround` circles around, found by name every frame.
inline constexpr std::string_view kMainCamera = "Main Camera";
/// The wrapper `PinchZoom` puts around its picture: it carries the scale and is the pivot.
inline constexpr std::string_view kParentObject = "ParentObject";
/// The ring of a difference on the viewer's picture, a child of the difference.
inline constexpr std::string_view kDifferenceRing = "Ring";
/// A difference's picture in the viewer's caption, a child of its cell.
inline constexpr std::string_view kCaptionThumbnail = "Thumb";
/// What lies behind the viewer's picture, a child of its world objects.
inline constexpr std::string_view kViewerBackdrop = "Backdrop";

// --- debug log ---------------------------------------------------------------------------
inline constexpr std::string_view kNothingToScroll = "Nothing to scroll!";
/// Written for each background part that `ScrollingScript` recycles.
inline constexpr std::string_view kRecycled = "0";
inline constexpr std::string_view kIconCountWarning =
    "Different count of pages and selection icons - will not show page selection";
/// Followed by the icon's index in decimal and kIconImageWarningEnd.
inline constexpr std::string_view kIconImageWarning = "Page selection icon at position ";
inline constexpr std::string_view kIconImageWarningEnd = " is missing Image component";

} // namespace view_names

// The EXIF orientation of a JPEG photo, read with libexif (the desktop build only; the
// browser's decoder turns photos upright itself).
#pragma once

#include <string_view>

#include "maker/framing.h"

namespace maker {

/// The orientation the JPEG file `bytes` asks for; Upright when it has no EXIF data or no
/// orientation, or one out of range.
Orientation exifOrientation(std::string_view bytes);

} // namespace maker

// A photo's size read from its file's header alone, before anything decodes it: so a photo of
// 40,000 x 40,000 pixels, or one whose pixels would take gigabytes, is refused without the
// memory its pixels would take. Knows the kinds the desktop's decoder reads.
#pragma once

#include <string_view>

#include "maker/image.h"

namespace maker {

struct PhotoHeader {
    const char* kind = ""; // "PNG", "JPEG", "GIF" or "BMP".
    int width = 0;
    int height = 0;
};

/// The kind and size `bytes` declare, or one line saying why they declare none (not a picture
/// of a known kind, or cut short before its size).
Result<PhotoHeader> readPhotoHeader(std::string_view bytes);

} // namespace maker

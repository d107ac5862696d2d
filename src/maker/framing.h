// Bringing a photo to the picture's shape and size: its EXIF orientation applied, cropped to
// 720 : 700 where the caller puts the crop, and scaled to the built-in picture's size.
#pragma once

#include <optional>
#include <string>

#include "maker/image.h"

namespace maker {

/// The eight EXIF orientations: how the stored pixels are turned to be seen upright.
enum class Orientation : int {
    Upright = 1,
    Mirrored = 2,           // Mirrored left to right.
    UpsideDown = 3,         // Turned half round.
    MirroredUpsideDown = 4, // Mirrored top to bottom.
    Transposed = 5,         // Mirrored about the main diagonal.
    TurnedRight = 6,        // Seen upright turned a quarter clockwise.
    Transversed = 7,        // Mirrored about the other diagonal.
    TurnedLeft = 8,         // Seen upright turned a quarter anticlockwise.
};

// Photos the maker takes, pixels a side. Below the minimum a level would be a blur; above the
// maximum (or kMaxPhotoPixels in all) it is more than a camera makes and more memory than
// a phone can spare.
inline constexpr int kMinPhotoSide = 256;
inline constexpr int kMaxPhotoSide = 16384;
inline constexpr long long kMaxPhotoPixels = 64ll * 1024 * 1024;

struct Framing {
    Orientation orientation = Orientation::Upright;
    /// Where the crop sits in the room the photo leaves, each from -1 (left or top edge)
    /// through 0 (centred) to 1 (right or bottom edge).
    float offsetX = 0;
    float offsetY = 0;
};

/// Whether a photo of `width` x `height` pixels is of a size to make a level from (not too
/// small, no more pixels than a camera makes); nothing when it is. A file's header tells the
/// size before its pixels are decoded (photo_header.h).
std::optional<std::string> refusePhotoSize(int width, int height);

/// Whether `photo` can be made into a level at all: its size, its transparency and that it is
/// not one flat colour. Nothing when it can.
std::optional<std::string> refusePhoto(const Image& photo);

/// `photo` seen upright: the orientation applied.
Image orient(const Image& photo, Orientation orientation);

/// The picture of a level: `photo` oriented, cropped to the picture's shape and scaled to
/// kPictureWidth x kPictureHeight, opaque. `photo` must pass refusePhoto().
Image frame(const Image& photo, const Framing& framing);

} // namespace maker

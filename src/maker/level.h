// A level made from a photo, in the shape the game plays a built-in level: a picture at the
// built-in size and five difference sprites, each centred on its table point.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "maker/image.h"

namespace maker {

// The picture as the built-in levels have it: 1440 x 1400 pixels, two a reference unit of the
// 720 x 700 frame that table points are given in.
inline constexpr int kPictureWidth = 1440;
inline constexpr int kPictureHeight = 1400;
inline constexpr int kPixelsPerUnit = 2;
inline constexpr int kFrameWidth = kPictureWidth / kPixelsPerUnit;   // Reference units.
inline constexpr int kFrameHeight = kPictureHeight / kPixelsPerUnit; // Reference units.
inline constexpr int kDifferenceCount = 5;
inline constexpr int kFewestDifferences = 3; // A photo that gives fewer makes no level.

/// The smaller copies beside a picture (folder name, each side divided by `divisor`), as the
/// built-in levels' assets have them; a difference sprite has all but the eighth.
struct Copy {
    const char* folder;
    int divisor;
    bool forDifferences;
};
inline constexpr std::array<Copy, 3> kCopies{
    {{"half", 2, true}, {"quarter", 4, true}, {"small", 8, false}}};

/// How a difference was made. The numbers are stored in shared level files: never renumber.
enum class EditKind : std::uint8_t {
    Recolour = 1, // A region of one colour turned to another hue or lightness.
    Remove = 2,   // Something that stood out, painted over from its surroundings.
    Copy = 3,     // A compact thing copied to a nearby place that suits it.
    Add = 4,      // One of the game's own objects, scaled and tinted to its place.
};
inline constexpr std::uint8_t kLastEditKind = 4;

std::string_view editName(EditKind kind);

struct Difference {
    EditKind kind = EditKind::Recolour;
    /// The table point: the sprite's centre, in reference units from the picture's left and
    /// top edges.
    int x = 0;
    int y = 0;
    /// The edited picture's pixels around the point (kPixelsPerUnit a unit, as the picture),
    /// alpha the edit's feathered extent; width and height are multiples of 8, so each of the
    /// smaller copies stays centred on the point.
    Image sprite;
    friend bool operator==(const Difference&, const Difference&) = default;
};

struct Level {
    std::uint64_t seed = 0;
    Image picture; // kPictureWidth x kPictureHeight, opaque.
    std::vector<Difference> differences;
    friend bool operator==(const Level&, const Level&) = default;
};

/// The picture with every difference drawn on it, as the upper picture shows it in play.
Image editedPicture(const Level& level);

/// `image` with each side divided by `divisor` (a power of two), box-averaged.
Image shrink(const Image& image, int divisor);

} // namespace maker

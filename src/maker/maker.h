// Making a level from a photo: the picture framed from it, and five fair differences, each one
// edit of a region of the photo (recoloured, removed, copied nearby, or one of the game's own
// objects added), its sprite that region of the edited picture. The same photo, framing,
// objects and seed make the same level in every build.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "maker/framing.h"
#include "maker/image.h"
#include "maker/level.h"

namespace maker {

struct MakeOptions {
    std::uint64_t seed = 1; // Another seed, another set of differences.
    Framing framing;
    /// The game's own difference art, as cut-outs (alpha the object's shape), for edits that
    /// add an object; none means no such edits. objectFromDifference() makes them from the
    /// built-in levels.
    std::vector<Image> objects;
    /// Called now and then with the share of the work done, 0 to 1, on the caller's thread.
    std::function<void(float)> progress;
    /// Called with one line for each candidate edit that was dropped and why (the fairness
    /// check it failed, or the edit finding no place for itself): what a person tuning the
    /// maker reads when a photo gives fewer differences than it seems to offer.
    std::function<void(const std::string&)> refused;
};

struct Made {
    Level level;
    /// Empty with kDifferenceCount differences; otherwise one line saying why fewer.
    std::string shortfall;
};

/// A level of kFewestDifferences to kDifferenceCount differences that pass judgeLevel(), or
/// one line saying why the photo makes none. Never throws for any photo.
Result<Made> makeLevel(const Image& photo, const MakeOptions& options);

/// The object a built-in difference sprite adds to its picture: the sprite's pixels where it
/// changes the picture beneath it (at `x`, `y` in reference units), the rest transparent.
/// Empty unless the difference adds a thing: one that changes nothing, removes a thing,
/// recolours or resizes one has no object of its own to lend. Its fully clear pixels hold the
/// mean colour of the ground around the thing in its own picture.
Image objectFromDifference(const Image& picture, const Difference& difference);

} // namespace maker

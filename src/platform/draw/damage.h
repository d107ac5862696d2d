// What of the screen a frame draws again when the backend keeps the last frame's pixels (a
// persistent target, a preserved drawing buffer): only the pixels where the two lists differ.
//
// A pixel's colour is the outcome of the commands that touch it, in order. Where every command
// touching a pixel is the same in both lists, in the same order, the pixel is the same; so the
// damage is the pixels touched by the commands of either list that the other list does not
// have at the same place in its order (an edit script of equal commands). A command moved,
// recoloured, retextured, added or removed damages what it touched before and what it touches
// now; an opaque command at rest over a moving one is left out of neither list, and
// occlusion culling (occlusion.h) has already cut the moving one's clip to what the opaque one
// leaves of it, so the moving layer's damage stops at the edge of the one at rest.
//
// Each box of the damage is drawn from black with every command that touches it, clipped to
// it (regionList): the same pixels as a whole frame, as long as the backend places a clipped
// picture where it places it without a clip (every GL renderer does).
#pragma once

#include <vector>

#include "platform/draw/draw_list.h"

namespace platform {

struct Damage {
    /// Everything is drawn again: there is no last frame, it has another size, or most of the
    /// screen changed.
    bool whole = true;
    /// Otherwise the boxes to draw again (drawable pixels), possibly none: the same pixels.
    std::vector<PixelBox> boxes;

    static Damage everything() { return {}; }
};

/// The share of the screen above which a damage counts as whole: drawing nearly every pixel
/// again in boxes costs more in commands than one whole frame.
constexpr double kWholeDamageShare = 0.6;

/// What must be drawn again over a frame showing `drawn` to show `now`. Whole when the sizes or
/// the backend's texture counts differ (a texture made since may sit at a destroyed one's
/// address, so the same address would not mean the same pixels).
Damage damageBetween(const DrawList& drawn, const DrawList& now,
                     double wholeShare = kWholeDamageShare);

/// The commands that draw `damage`'s boxes over a frame that shows the last list: for each box,
/// an opaque black fill of it (a whole frame begins cleared) and every command of `list` that
/// touches it, clipped to it. `out` takes `list`'s size and texture count.
void regionList(const DrawList& list, const Damage& damage, DrawList& out);

} // namespace platform

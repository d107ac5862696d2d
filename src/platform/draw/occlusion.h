// Each pixel drawn once where the list allows it: a command is cut down to the part of its
// clip that no later opaque command covers, and dropped when nothing of it is left. What a
// command covers opaquely is its `opaque` share of its rectangle (draw_list.h): the part of its
// picture whose every pixel is opaque, as the backend found it when it decoded the picture
// (opaqueAreaOf), drawn at full opacity; a fill at full opacity covers all of its rectangle.
//
// A cut keeps the command's rectangle, texture and colour and gives it a smaller clip, in
// whole pixels, so what remains draws the very pixels it drew before: the screen's picture
// does not change, only the pixels drawn twice are not. Clips depend only on the clip and on
// the opaque commands over it, so a picture that moves under one that rests keeps its clips
// from frame to frame and FrameGate still sees a move. For the same reason only large ambient
// commands (the band's tiles) cut others: a small sprite of the sky moving on its own would
// change the clips of what lies under it with each move.
#pragma once

#include <cstdint>

#include "platform/draw/draw_list.h"

namespace platform {

/// Cuts every command of `list` down to what later opaque commands leave of it.
void cullHidden(DrawList& list);

/// The pixels `command` may touch: its rectangle rounded out to whole pixels, within its clip;
/// zero size when it touches none.
PixelBox touchedPixels(const DrawCommand& command);

/// The pixels `command` paints opaque within its clip; zero size where it paints none.
PixelBox opaquePixels(const DrawCommand& command);

/// The pixels the commands of `list` touch (each rectangle within its clip, in whole pixels),
/// in screens (the drawable area's pixels): 1 is every pixel drawn once. A cached layer's pair
/// (layers.h) counts once, as the one picture a renderer draws for it.
double coveredScreens(const DrawList& list);

/// The largest rectangle of a picture's pixels whose alpha is all 255 that this finds, as
/// shares of its width and height, shrunk by one pixel on each side that does not lie on the
/// picture's edge (where linear filtering would mix in a neighbour's alpha); empty when none.
/// `alpha` is the first pixel's alpha byte, `pixelStep` and `rowStep` bytes apart.
OpaqueArea opaqueAreaOf(const std::uint8_t* alpha, int width, int height, int pixelStep,
                        int rowStep);

} // namespace platform

// Translucent bars over a backdrop drawn as one opaque picture. Where a translucent command
// lies wholly over the opaque part of one earlier command, with nothing drawn between them
// there, the pixels of its box are those two commands' alone: markLayers() marks the pair (a
// copy of the opaque command cut to the box, `Layer::Under`, then the translucent one,
// `Layer::Over`) and cuts the box out of the opaque command itself. A renderer may draw a pair
// it has met before from a picture of its pixels that it kept, unblended, in place of drawing
// both; one that does not draws the two as they are and gives the same pixels.
//
// Both commands stay in the list as they are, and a renderer's kept picture is found by the
// pair's commands, never by the box alone: any change to either (a colour, a texture, a move)
// draws them again.
#pragma once

#include "platform/draw/draw_list.h"

namespace platform {

/// Marks every such pair of `list` (after cullHidden: the pixels a later opaque command hides
/// are already cut away) and cuts each pair's box out of the opaque command under it. A
/// renderer marks the list it draws, after FrameGate has compared it as it was built: the cuts
/// follow each bar's box, and a bar moving by a fraction of a pixel would change them. Marking
/// a marked list changes nothing.
void markLayers(DrawList& list);

/// Whether `under` and `over` (the commands of a marked pair, their clips aside) give the same
/// pixels as `otherUnder` and `otherOver`: a renderer's test for a picture it kept.
bool sameLayer(const DrawCommand& under, const DrawCommand& over, const DrawCommand& otherUnder,
               const DrawCommand& otherOver);

} // namespace platform

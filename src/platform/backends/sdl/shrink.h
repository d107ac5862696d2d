// Making a picture smaller with a good filter before it is drawn: each pixel of the result is
// the mean of the source pixels it covers, in proportion to how much of each it covers (an
// area filter), with colours weighted by their opacity so that transparent pixels lend no
// colour to an edge. A texture made this way and drawn at its own size on whole pixels is
// sharper than one that the renderer's linear filtering shrinks while drawing.
#pragma once

#include <SDL.h>

namespace platform::sdl {

/// A new ARGB8888 surface of `width` × `height` made from `source` (ARGB8888, straight alpha,
/// at least that large on both axes); null when the sizes do not fit that or SDL has no memory.
/// The caller frees it.
SDL_Surface* shrinkSurface(const SDL_Surface& source, int width, int height);

} // namespace platform::sdl

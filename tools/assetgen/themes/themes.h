// The level themes, one file each. Each paints a layered scene (sky or ceiling, far, middle,
// near), turns each table point into a difference that fits where it falls (a bird in the sky, a
// flower in the grass, a window on a wall) and then furnishes the scene densely with decoration
// that may stand behind a difference but never over one. A seed per level picks the layout,
// palette, time of day and weather, so no two levels of a theme look alike.
//
// themes.cpp keeps the order in which levels cycle through them.
#pragma once

#include "scene.h"

namespace assetgen::themes {

void meadow(Scene& sc);
void town(Scene& sc);
void beach(Scene& sc);
void underwater(Scene& sc);
void forest(Scene& sc);
void snow(Scene& sc);
void night(Scene& sc);
void desert(Scene& sc);
void kitchen(Scene& sc);
void garden(Scene& sc);
void harbour(Scene& sc);
void space(Scene& sc);

} // namespace assetgen::themes

// Cairo helpers shared by the object painters and the scene painters. All coordinates are in
// reference units (720 x 700 for a level picture); the caller's transform scales them to pixels.
#pragma once

#include <cairo.h>

#include "color.h"
#include "rounded_rect.h"

namespace assetgen {

/// The light and colour cast of one scene, applied to everything painted in it so the whole
/// picture shares one palette and one light.
struct Style {
    double lightX = -1;     // Side the light comes from: -1 left, +1 right.
    Color ambient{1, 1, 1}; // Colour of the light; mixed into every object colour.
    double ambientAmount = 0;
    double outline = 1.3; // Outline width, reference units.
    double night = 0;     // 0 day .. 1 night: dims objects, lets lamps glow.
    bool snow = false;    // Winter: snow lies on trees, roofs, bushes and fences.
};

Color lit(const Style& st, const Color& c);
void setColor(cairo_t* cr, const Color& c);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
using tools::roundedRectPath;
/// Polygon through (x, y) pairs, closed.
void polyPath(cairo_t* cr, std::initializer_list<double> xy);

/// Fills the current path with `c` shaded towards the light over the box, then outlines it in
/// a darker tone of the same colour. Clears the path.
void fillShaded(cairo_t* cr, const Color& c, const Style& st, double x0, double y0, double x1,
                double y1);
/// Flat fill plus outline. Clears the path.
void fillOutlined(cairo_t* cr, const Color& c, const Style& st, double outlineScale = 1.0);
/// Flat fill without outline. Clears the path.
void fillFlat(cairo_t* cr, const Color& c, const Style& st);
/// A round-capped stroke of the current path. Clears the path.
void strokeLine(cairo_t* cr, const Color& c, const Style& st, double width);

/// A filled circle, lit but without outline.
void disc(cairo_t* cr, double x, double y, double r, const Color& c, const Style& st);

/// A soft shadow ellipse on the ground, offset away from the light.
void groundShadow(cairo_t* cr, const Style& st, double cx, double cy, double rx, double ry);

/// Vertical linear gradient fill of a rectangle (not lit: for skies, water and ground).
void fillVertical(cairo_t* cr, double x, double y, double w, double h, const Color& top,
                  const Color& bottom);
/// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1, the
/// colours taken as given (light them first where they should be lit). Clears the path.
void fillGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);

/// A soft round glow of `c` (not lit), `strength` its alpha at the centre, fading out at r.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c, double strength);

} // namespace assetgen

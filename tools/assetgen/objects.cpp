// The object painters, one per kind, and the one table of every kind's facts.
//
// Sections, each under a "// --- name" line:
//   shared marks                          glow, dot, eye
//   in the air                            bird .. snowflake
//   in water                              fish .. buoy
//   on the ground                         flower .. flag
//   indoors                               cup .. bottle
//   animals                               cow .. school of fish
//   out of doors, made or grown           fence .. bollard
//   in space                              space station .. dome
//   indoors, furniture and kitchenware    stove .. chair
//   the kinds                             kKinds: names, sizes, changes, painters, palettes
//   drawing and colouring                 drawObject, defaultColours, contrastColours
#include "objects.h"

#include <array>
#include <cmath>

namespace assetgen {

namespace {

// --- shared marks -------------------------------------------------------------------------

const Color kInk = rgb(0x2a2630);
const Color kWhite = rgb(0xfbfbf6);
// The shared base colours serve painters far apart, so a change here shows in many kinds at once:
// kWood alone is the tree's trunk, the sailboat's mast and the handle of the bucket's spade. A
// change meant for one kind belongs in its painter.
const Color kWood = rgb(0x8a5a32);
const Color kLeaf = rgb(0x4f9a3a);
const Color kSkin = rgb(0xf2c49b);

// Draws a disc with no outline of its own. The path must be empty on entry: cairo_arc joins on to
// an existing current point with a straight line, which would add a spike to the disc. Callers
// therefore finish their own path with a fill or stroke before asking for a dot.
void dot(cairo_t* cr, double x, double y, double r, const Color& c, const Style& st) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillFlat(cr, c, st);
}

// The pupil is drawn second, over the white, and sits a little to the right so the eye looks that
// way. With r = 10 the pupil's centre is 2.5 to the right and its radius 5.5, so its edge reaches
// 8 and leaves a rim of 2 units of white. The white is laid down by dot, so the path must be empty
// here too.
void eye(cairo_t* cr, double x, double y, double r, const Style& st) {
    dot(cr, x, y, r, kWhite, st);
    dot(cr, x + r * 0.25, y, r * 0.55, kInk, st);
}

/// The upper half of an ellipse centred at (0, cy) with radii rx, ry, left open along its
/// base: domes, caps and arches.
void domePath(cairo_t* cr, double cy, double rx, double ry) {
    // The arc is a unit circle stretched by the transform, and the restore comes before the caller
    // fills or strokes, because cairo applies the transform in force at stroke time to the pen:
    // stroking while scaled would give a line thick in one direction and thin in the other.
    // Neither radius may be zero, since cairo cannot invert such a scale and puts the context into
    // an error state.
    cairo_save(cr);
    cairo_translate(cr, 0, cy);
    cairo_scale(cr, rx, ry);
    // With y growing downwards, angles from pi to 2 pi run from the left end over the top to the
    // right end. The current point is thus left at (rx, cy), and paintJellyfish depends on that
    // when it carries on along the base from right to left. Reversing the direction would break
    // its scallops.
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
}

/// A ring of `count` petals around (0, cy), each an ellipse of half sizes `length` x `width`
/// pointing outwards with its centre `ring` from the middle; `outline` scales its outline.
void petalRing(cairo_t* cr, const Style& st, int count, double cy, double ring, double length,
               double width, const Color& c, double outline) {
    // Petals are filled one by one, so each later petal overlaps its neighbour and shows its own
    // outline. With 7 petals the step is about 51 degrees, starting at the right. The tips reach
    // ring + length: the flower passes 0.55 R and 0.45 R, so its petals end exactly at R. Callers
    // paint the centre disc afterwards to cover the inner ends.
    for (int k = 0; k < count; ++k) {
        const double a = k * 2 * M_PI / count;
        cairo_save(cr);
        cairo_translate(cr, ring * std::cos(a), cy + ring * std::sin(a));
        cairo_rotate(cr, a);
        ellipsePath(cr, 0, 0, length, width);
        // The transform is undone but the petal stays, because a cairo path is not part of the
        // saved state. Filling after the restore keeps the outline free of the rotation and of the
        // shifted origin.
        cairo_restore(cr);
        fillOutlined(cr, c, st, outline);
    }
}

// --- in the air ---------------------------------------------------------------------------

void paintBird(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // Variant 0 holds the wings up, with tips at -0.95 H, and the other spreads them low, with
    // tips at 0.35 H. The wing root moves with the pose, from 0.15 H to -0.2 H, so the feathers
    // still meet the body. The bird faces right in either pose; drawObject's flip turns it round.
    const bool up = o.variant == 0;
    const double tipY = up ? -0.95 * H : 0.35 * H;
    const double baseY = up ? 0.15 * H : -0.2 * H;
    // Both wings come first so that the body, painted next, hides their roots. Multiplying each x
    // by side (-1, then 1) mirrors one set of numbers, so a wing can only be changed on both sides
    // together.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.08 * W, baseY);
        cairo_curve_to(cr, side * 0.35 * W, up ? -0.55 * H : -0.75 * H, side * 0.7 * W,
                       up ? -0.85 * H : -0.4 * H, side * 0.97 * W, tipY);
        cairo_curve_to(cr, side * 0.65 * W, up ? -0.35 * H : -0.05 * H, side * 0.4 * W,
                       up ? 0.05 * H : -0.05 * H, side * 0.15 * W, baseY + 0.3 * H);
        cairo_close_path(cr);
        fillShaded(cr, shade(o.c1, 0.92), st, -W, -H, W, H);
    }
    ellipsePath(cr, -0.05 * W, 0.4 * H, 0.28 * W, 0.5 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_arc(cr, 0.18 * W, 0.02 * H, 0.26 * H, 0, 2 * M_PI);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    polyPath(cr, {0.3 * W, -0.04 * H, 0.52 * W, 0.08 * H, 0.3 * W, 0.16 * H});
    fillOutlined(cr, o.c2, st, 0.6);
    dot(cr, 0.22 * W, -0.03 * H, 0.07 * H, kInk, st);
}

void paintCloud(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // Each row is one puff: centre x as a fraction of W, centre y as a fraction of H, and radius
    // as a fraction of H. Both layouts must have four rows, as the array type says, and the index
    // below is taken modulo 2 so that a larger variant number still lands on one of them.
    static const double puffs[2][4][3] = {
        {{-0.55, 0.35, 0.5}, {-0.12, 0.05, 0.75}, {0.45, 0.28, 0.6}, {0.0, 0.45, 0.5}},
        {{-0.6, 0.4, 0.45}, {-0.25, 0.0, 0.6}, {0.2, -0.15, 0.7}, {0.6, 0.35, 0.5}}};
    const auto& p = puffs[o.variant % 2];
    cairo_new_path(cr);
    // The puffs gather in one path rather than being filled one at a time, so the cloud has no
    // seams inside. The width is 1.2 times the height but at most 0.45 W. For a box of W = 90 and
    // H = 50 the largest puff would be 0.75 * 50 * 1.2 = 45 wide, and is held to 40.5.
    for (const auto& q : p)
        ellipsePath(cr, q[0] * W, q[1] * H, std::min(q[2] * H * 1.2, 0.45 * W), q[2] * H);
    // This slab, from 0.3 H down to 0.85 H, fills the notches between the lower puffs and gives
    // the cloud a level base.
    cairo_rectangle(cr, -0.6 * W, 0.3 * H, 1.2 * W, 0.55 * H);
    // The puffs and the slab overlap heavily. Under the winding rule the union is filled; under
    // the even-odd rule the overlaps would turn into holes. The rule belongs to the saved state,
    // so the restore at the end of drawObject puts the old one back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const Color top = lit(st, o.c1), bottom = lit(st, shade(o.c1, 0.86));
    // The gradient runs over the full height, but its first stop is at 0.3, so the lit top colour
    // holds down to -H + 0.3 * 2H = -0.4 H and only then darkens towards the base. The colours go
    // through lit by hand because a cairo pattern knows nothing of the Style.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -H, 0, H);
    cairo_pattern_add_color_stop_rgba(g, 0.3, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // This gives up the painter's own reference. The context took one of its own in
    // cairo_set_source, so the order is free after that call, but leaving this out would leak a
    // pattern for each cloud drawn.
    cairo_pattern_destroy(g);
}

void paintBalloon(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The radius is held by the width and by the height, whichever is tighter, and the centre is
    // then set so the crown touches -0.97 H. For W = 75 and H = 100, R is min(71.25, 62) = 62 and
    // cy is -35, which puts the crown at -97 and leaves the lower part of the box for the basket.
    const double R = std::min(0.95 * W, 0.62 * H);
    const double cy = -H + R + 0.03 * H;
    // The outline is a closure because it is needed three times, for the fill, the clip and the
    // final edge, and a fill or a clip uses up the path each time. Keeping it in one place ensures
    // that the pattern and the edge follow the same shape.
    auto envelope = [&] {
        cairo_new_path(cr);
        // The arc sweeps from 153 to 387 degrees over the crown and leaves 126 degrees open at the
        // bottom, where two curves draw the fabric in to a mouth of half width 0.25 R at 0.5 H.
        // The second curve ends on the computed start of the arc, so closing the path adds no
        // visible edge.
        cairo_arc(cr, 0, cy, R, M_PI * 0.85, M_PI * 2.15);
        cairo_curve_to(cr, R * 0.9, cy + R * 0.8, 0.35 * R, 0.4 * H, 0.25 * R, 0.5 * H);
        cairo_line_to(cr, -0.25 * R, 0.5 * H);
        cairo_curve_to(cr, -0.35 * R, 0.4 * H, -R * 0.9, cy + R * 0.8, R * cos(M_PI * 0.85),
                       cy + R * sin(M_PI * 0.85));
        cairo_close_path(cr);
    };
    envelope();
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // A clip can only be narrowed, and the way back is the saved state, so the pattern is painted
    // between a save and a restore. Without the clip the stripes, which start at -H, would run
    // past the curved edge.
    cairo_save(cr);
    envelope();
    cairo_clip(cr);
    if (o.variant == 0) {
        // k takes the values -2, 0 and 2, giving three gores. Each is 0.24 R wide at the top and
        // 0.12 R at 0.6 H, and the outer two move from 0.4 R off centre to 0.16 R, so the stripes
        // draw together towards the mouth as seams on a real envelope do.
        for (int k = -2; k <= 2; k += 2) {
            cairo_move_to(cr, k * 0.2 * R - 0.12 * R, -H);
            cairo_line_to(cr, k * 0.2 * R + 0.12 * R, -H);
            cairo_line_to(cr, k * 0.08 * R + 0.06 * R, 0.6 * H);
            cairo_line_to(cr, k * 0.08 * R - 0.06 * R, 0.6 * H);
            cairo_close_path(cr);
            fillFlat(cr, withAlpha(o.c2, 0.9), st);
        }
    } else {
        cairo_rectangle(cr, -W, cy - 0.15 * R, 2 * W, 0.35 * R);
        fillFlat(cr, withAlpha(o.c2, 0.9), st);
    }
    cairo_restore(cr);
    // The edge is stroked after the clip is lifted and after the pattern is down. Inside the clip
    // the outer half of the line would be cut away, and before the pattern the inner half would be
    // painted over. Colour and width are set by hand because no fill helper is involved.
    envelope();
    cairo_set_line_width(cr, st.outline);
    setColor(cr, shade(lit(st, o.c1), 0.5));
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.25 * R, 0.5 * H);
        cairo_line_to(cr, side * 0.18 * R, 0.72 * H);
        strokeLine(cr, kInk, st, 0.8);
    }
    roundedRectPath(cr, -0.22 * R, 0.7 * H, 0.44 * R, 0.27 * H, 2);
    fillOutlined(cr, rgb(0xa06a3a), st);
}

void paintKite(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double top = -0.97 * H, mid = -0.45 * H, bot = 0.3 * H, X = 0.95 * W;
    const std::array<std::array<double, 6>, 4> quads = {{{0, top, X, mid, 0, mid},
                                                         {0, top, -X, mid, 0, mid},
                                                         {X, mid, 0, bot, 0, mid},
                                                         {-X, mid, 0, bot, 0, mid}}};
    // Quads 0 and 3 are the upper right and lower left panels, so the two colours sit on opposite
    // corners and no two panels that share an edge match. All four meet at (0, mid), where the
    // spars would cross.
    for (int k = 0; k < 4; ++k) {
        const auto& q = quads[k];
        polyPath(cr, {q[0], q[1], q[2], q[3], q[4], q[5]});
        fillOutlined(cr, (k == 0 || k == 3) ? o.c1 : o.c2, st);
    }
    cairo_move_to(cr, 0, bot);
    cairo_curve_to(cr, 0.5 * W, 0.5 * H, -0.5 * W, 0.7 * H, 0.3 * W, 0.97 * H);
    strokeLine(cr, kInk, st, 1.0);
    // Bows sit on the tail's curve.
    const double px[4] = {0, 0.5 * W, -0.5 * W, 0.3 * W}, py[4] = {bot, 0.5 * H, 0.7 * H, 0.97 * H};
    // The bows are placed at t = 0.3, 0.55 and 0.8 by working out the cubic Bezier by hand. At t =
    // 0.3 the weights 0.343, 0.441, 0.189 and 0.027 give x = 0.134 W and y = 0.482 H. The arrays
    // px and py must repeat the four points of the tail drawn above: change one without the other
    // and the bows float off the line.
    for (int k = 0; k < 3; ++k) {
        const double t = 0.3 + 0.25 * k, u = 1 - t;
        const double x =
            u * u * u * px[0] + 3 * u * u * t * px[1] + 3 * u * t * t * px[2] + t * t * t * px[3];
        const double y =
            u * u * u * py[0] + 3 * u * u * t * py[1] + 3 * u * t * t * py[2] + t * t * t * py[3];
        // The bow's size is held by width and height alike, so a narrow kite does not get bows
        // wider than itself. Each half is a triangle with its tip on the curve, reaching 2 bw
        // sideways and bw up and down.
        const double bw = std::min(0.35 * W, 0.08 * H);
        for (int side = -1; side <= 1; side += 2) {
            polyPath(cr, {x, y, x + side * bw * 2, y - bw, x + side * bw * 2, y + bw});
            fillOutlined(cr, k % 2 ? o.c1 : o.c2, st, 0.5);
        }
    }
}

void paintButterfly(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // Variant 1 has rounder wings that stand nearly upright, variant 0 slimmer ones that lean
    // more. The angle is multiplied by side so that the tops lean outwards on both sides; a plain
    // angle would tilt both wings the same way.
    const bool round = o.variant == 1;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 0.45 * W, -0.3 * H);
        cairo_rotate(cr, side * (round ? 0.2 : 0.5));
        ellipsePath(cr, 0, 0, 0.5 * W, round ? 0.6 * H : 0.55 * H);
        cairo_restore(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        ellipsePath(cr, side * 0.36 * W, 0.45 * H, 0.33 * W, round ? 0.45 * H : 0.42 * H);
        fillShaded(cr, shade(o.c1, 0.85), st, -W, -H, W, H);
        dot(cr, side * 0.5 * W, -0.35 * H, 0.15 * W, o.c2, st);
        dot(cr, side * 0.35 * W, 0.5 * H, 0.1 * W, o.c2, st);
    }
    // The body comes after the wings and covers the line where they meet, and the feelers start at
    // -0.45 H, just inside the body's upper end at -0.5 H, so they join it without a gap.
    ellipsePath(cr, 0, 0.1 * H, 0.08 * W, 0.6 * H);
    fillOutlined(cr, kInk, st);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, -0.45 * H);
        cairo_curve_to(cr, side * 0.1 * W, -0.75 * H, side * 0.25 * W, -0.9 * H, side * 0.3 * W,
                       -0.9 * H);
        strokeLine(cr, kInk, st, 0.8);
    }
}

void paintBee(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The wings are painted before the body, which hides their lower ends: they reach down to
    // -0.08 H while the body's top is at -0.37 H. Their paint is only 80 percent opaque, so the
    // background shows through them but not through the body.
    for (int k = 0; k < 2; ++k) {
        ellipsePath(cr, (k ? 0.2 : -0.15) * W, -0.5 * H, 0.3 * W, 0.42 * H);
        fillOutlined(cr, withAlpha(rgb(0xdfeefa), 0.8), st, 0.6);
    }
    ellipsePath(cr, 0, 0.25 * H, 0.8 * W, 0.62 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The same ellipse is laid down again as a clip, because the fill used up the first one. The
    // bars run the full height of the box, at -0.45 W, -0.05 W and 0.35 W, and take their curved
    // ends from the clip. If the body changes size, both ellipses must change together.
    cairo_save(cr);
    ellipsePath(cr, 0, 0.25 * H, 0.8 * W, 0.62 * H);
    cairo_clip(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, (-0.45 + k * 0.4) * W, -H, 0.18 * W, 2 * H);
        fillFlat(cr, kInk, st);
    }
    cairo_restore(cr);
    polyPath(cr, {-0.78 * W, 0.2 * H, -0.97 * W, 0.3 * H, -0.78 * W, 0.38 * H});
    fillFlat(cr, kInk, st);
    eye(cr, 0.55 * W, 0.15 * H, 0.12 * H, st);
}

// Traces 2 * points corners, alternating the outer radius R and the inner radius r, beginning
// straight up because of the - pi / 2. With 5 points a corner comes each 36 degrees. It only adds
// a closed outline to the path, so paintStarfish can call it under a stretched transform while
// paintStar calls it under a shift.
void starPath(cairo_t* cr, double R, double r, int points, double rot) {
    for (int k = 0; k < points * 2; ++k) {
        const double a = rot - M_PI / 2 + k * M_PI / points;
        const double rr = k % 2 ? r : R;
        if (k == 0)
            cairo_move_to(cr, rr * cos(a), rr * sin(a));
        else
            cairo_line_to(cr, rr * cos(a), rr * sin(a));
    }
    cairo_close_path(cr);
}

void paintStar(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double R = std::min(W, H);
    // The glow goes down first so that the star lies on top of it. The star itself has outer
    // radius 0.8 R, which leaves the rest of R for the halo to show.
    glow(cr, 0, 0, R, o.c1, 0.45);
    cairo_save(cr);
    // A five-pointed star is not centred on its own middle: the top point is 0.8 R up, but the
    // lower points are only 0.8 R * sin 54 = 0.65 R down. Moving it down by 0.08 R makes it reach
    // 0.72 R up and 0.73 R down. The four-pointed variant gets the same shift.
    cairo_translate(cr, 0, 0.08 * R);
    starPath(cr, 0.8 * R, o.variant ? 0.28 * R : 0.4 * R, o.variant ? 4 : 5, 0);
    cairo_restore(cr);
    // The colour goes to setColor without lit, so the star keeps its own colour whatever the Style
    // says about the scene. The fill preserves the path so that the same star can be stroked
    // without tracing it again.
    setColor(cr, o.c1);
    cairo_fill_preserve(cr);
    setColor(cr, shade(o.c1, 0.7));
    cairo_set_line_width(cr, st.outline);
    cairo_stroke(cr);
}

void paintPlanet(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const bool ring = o.variant == 0;
    const double R = ring ? std::min(0.55 * W, 0.62 * H) : std::min(W, H) * 0.95;
    // The ring is drawn in two halves so that it can pass round the globe: the far half before the
    // globe, the near half after it. Since y grows downwards, angles 0 to pi are the lower, near
    // half. Drawing it whole would put it entirely in front or entirely behind.
    auto ringPath = [&](bool front) {
        cairo_save(cr);
        cairo_rotate(cr, -0.25);
        // The radius is a little under 0.97 W so that the thick stroke still fits in the box. The
        // restore undoes this uneven scale before strokeLine runs, and the band therefore keeps an
        // even width of 0.09 H all round instead of thinning at the sides.
        cairo_scale(cr, 0.97 * W / 1.04, 0.28 * H);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, front ? 0 : M_PI, front ? M_PI : 2 * M_PI);
        cairo_restore(cr);
    };
    if (ring) {
        ringPath(false);
        strokeLine(cr, o.c2, st, 0.09 * H);
    }
    cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
    fillShaded(cr, o.c1, st, -R, -R, R, R);
    cairo_save(cr);
    // The clip circle is half a unit smaller than the globe, so the bands stop just short of the
    // edge and leave its outline whole.
    cairo_arc(cr, 0, 0, R - 0.5, 0, 2 * M_PI);
    cairo_clip(cr);
    // Three bands, each 0.16 R high, centred at -0.42 R, 0 and 0.42 R. The 0.08 is half a band's
    // height, which turns a centre into a top edge. They are drawn across the full diameter and
    // rounded off by the clip.
    for (int k = -1; k <= 1; ++k) {
        cairo_rectangle(cr, -R, (k * 0.42 - 0.08) * R, 2 * R, 0.16 * R);
        fillFlat(cr, withAlpha(shade(o.c1, 0.75), 0.7), st);
    }
    cairo_restore(cr);
    if (ring) {
        ringPath(true);
        strokeLine(cr, o.c2, st, 0.09 * H);
    }
}

void paintRocket(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double bw = 0.5 * W;
    const bool flame = o.variant == 0;
    // With a flame the hull ends at 0.5 H so that the fire has room down to 0.97 H; without one
    // the hull is longer and ends at 0.8 H. Fins, hull and flame take their lower edge from this
    // one value and so stay joined.
    const double bottom = flame ? 0.5 * H : 0.8 * H;
    if (flame) {
        polyPath(cr, {-0.35 * bw, bottom, 0, 0.97 * H, 0.35 * bw, bottom});
        fillFlat(cr, rgb(0xffb030), st);
        polyPath(cr, {-0.18 * bw, bottom, 0, 0.8 * H, 0.18 * bw, bottom});
        fillFlat(cr, rgb(0xfff0a0), st);
    }
    // The fins come after the flame and before the hull, so the hull covers their inner edges at
    // 0.8 bw. Each fin dips 0.02 H below the hull's base at its outer corner.
    for (int side = -1; side <= 1; side += 2) {
        polyPath(cr, {side * bw * 0.8, bottom - 0.35 * H, side * 0.97 * W, bottom + 0.02 * H,
                      side * bw * 0.8, bottom});
        fillOutlined(cr, o.c2, st);
    }
    cairo_move_to(cr, 0, -0.97 * H);
    cairo_curve_to(cr, bw * 0.9, -0.7 * H, bw, -0.3 * H, bw, 0);
    cairo_line_to(cr, bw * 0.8, bottom);
    cairo_line_to(cr, -bw * 0.8, bottom);
    cairo_line_to(cr, -bw, 0);
    cairo_curve_to(cr, -bw, -0.3 * H, -bw * 0.9, -0.7 * H, 0, -0.97 * H);
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -bw, -H, bw, H);
    cairo_arc(cr, 0, -0.3 * H, std::min(0.5 * bw, 0.12 * H), 0, 2 * M_PI);
    fillOutlined(cr, rgb(0x8fd0f0), st);
}

void paintSatellite(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.2 * W, 0);
        cairo_line_to(cr, side * 0.3 * W, 0);
        strokeLine(cr, kInk, st, 1.2);
        // The panels are not mirrored by side but given a left edge each, since cairo_rectangle is
        // measured from its left edge: -0.97 W to -0.3 W on one side and 0.3 W to 0.97 W on the
        // other. The short strut drawn above bridges the gap to the body at 0.2 W.
        const double x0 = side < 0 ? -0.97 * W : 0.3 * W;
        cairo_rectangle(cr, x0, -0.3 * H, 0.67 * W, 0.6 * H);
        fillShaded(cr, o.c2, st, -W, -H, W, H);
        // Two uprights split the panel into thirds, and the level line through the middle makes
        // six cells. The segments gather in one path and are stroked once, after the last of them.
        for (int k = 1; k < 3; ++k) {
            cairo_move_to(cr, x0 + k * 0.67 * W / 3, -0.3 * H);
            cairo_line_to(cr, x0 + k * 0.67 * W / 3, 0.3 * H);
        }
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + 0.67 * W, 0);
        strokeLine(cr, shade(o.c2, 0.6), st, 0.6);
    }
    cairo_rectangle(cr, -0.2 * W, -0.45 * H, 0.4 * W, 0.9 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_move_to(cr, 0, -0.45 * H);
    cairo_line_to(cr, 0, -0.8 * H);
    strokeLine(cr, kInk, st, 0.8);
    ellipsePath(cr, 0, -0.82 * H, 0.15 * W, 0.12 * H);
    fillOutlined(cr, kWhite, st, 0.6);
}

void paintUfo(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    cairo_new_path(cr);
    // The glass is closed along its base and painted before the saucer, whose upper part then
    // covers that base line. The dome ends at -0.05 H while the saucer's top is at -0.15 H, which
    // is the overlap that hides the join.
    domePath(cr, -0.05 * H, 0.45 * W, 0.75 * H);
    cairo_close_path(cr);
    fillShaded(cr, withAlpha(rgb(0xbfefff), 0.85), st, -W, -H, W, H);
    ellipsePath(cr, 0, 0.2 * H, 0.97 * W, 0.35 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The lamps follow the bulge of the saucer: the middle one sits at 0.25 H and the outer two,
    // at 0.7 W on either side, at 0.17 H. The call to std::abs makes the two sides rise alike.
    for (int k = -2; k <= 2; ++k)
        dot(cr, k * 0.35 * W, 0.25 * H + std::abs(k) * -0.04 * H, 0.07 * W, o.c2, st);
    // The beam is painted last and is less than half opaque, so it tints the underside of the
    // saucer as well as whatever lies behind it.
    if (o.variant == 1) {
        polyPath(cr, {-0.3 * W, 0.5 * H, 0.3 * W, 0.5 * H, 0.5 * W, 0.97 * H, -0.5 * W, 0.97 * H});
        fillFlat(cr, withAlpha(rgb(0xfff6a0), 0.45), st);
    }
}

void paintAsteroid(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const int n = 9;
    for (int k = 0; k < n; ++k) {
        const double a = k * 2 * M_PI / n;
        // The sine gives each of the nine corners its own radius without random numbers, so the
        // same variant has the same lumps on each run. The radius stays between 0.67 and 0.97,
        // which keeps the outline in the box. The variant only shifts the phase of the sine.
        const double r = 0.82 + 0.15 * std::sin(k * 2.7 + o.variant * 1.3);
        const double x = r * W * std::cos(a), y = r * H * std::sin(a);
        if (k == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // Crater rows are centre x, centre y and radius as fractions of the half sizes. The radius is
    // multiplied by W one way and by H the other, so the craters are squashed in the same
    // proportion as the asteroid.
    const double cr3[3][3] = {{-0.3, -0.2, 0.22}, {0.35, 0.1, 0.16}, {-0.05, 0.45, 0.12}};
    for (const auto& c : cr3) {
        ellipsePath(cr, c[0] * W, c[1] * H, c[2] * W, c[2] * H);
        fillOutlined(cr, shade(o.c1, 0.78), st, 0.5);
    }
}

void paintLantern(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The glow's strength grows with st.night, from 0.35 at 0 to 0.65 at 1, and it is painted
    // before the lantern so that the paper body stands in front of its own light.
    glow(cr, 0, 0.1 * H, std::min(W, H) * 0.97, rgb(0xffd27a), 0.35 + 0.3 * st.night);
    cairo_move_to(cr, 0, -0.97 * H);
    cairo_line_to(cr, 0, -0.7 * H);
    strokeLine(cr, kInk, st, 0.8);
    cairo_rectangle(cr, -0.35 * W, -0.72 * H, 0.7 * W, 0.12 * H);
    fillOutlined(cr, kInk, st, 0.5);
    ellipsePath(cr, 0, 0.05 * H, 0.8 * W, 0.62 * H);
    // The body moves up to a quarter of the way towards a warm yellow as night rises, and is
    // painted with setColor rather than a helper that takes the Style, so the lantern's own light
    // is the one thing that alters it. The outline below is derived from this mixed colour to
    // match.
    const Color body = mix(o.c1, rgb(0xffe6a0), 0.25 * st.night);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    setColor(cr, shade(body, 0.55));
    cairo_set_line_width(cr, st.outline);
    cairo_stroke(cr);
    for (int k = -1; k <= 1; ++k) {
        // The two outer ribs are the sides of a single ellipse of half width 0.5 W. For the middle
        // rib the half width would be zero, so 0.01 is added: the ellipse keeps a real width and,
        // once stroked, looks like one upright line.
        ellipsePath(cr, 0, 0.05 * H, std::abs(k) * 0.5 * W + 0.01, 0.6 * H);
        cairo_set_line_width(cr, 0.7);
        setColor(cr, shade(body, 0.6));
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, -0.3 * W, 0.65 * H, 0.6 * W, 0.1 * H);
    fillOutlined(cr, kInk, st, 0.5);
    cairo_move_to(cr, 0, 0.75 * H);
    cairo_line_to(cr, 0, 0.95 * H);
    strokeLine(cr, o.c2, st, 1.5);
}

void paintSnowflake(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double R = std::min(W, H) * 0.92;
    // The whole flake is traced twice, first 0.15 R wide in a dark tone and then 0.09 R wide in
    // its own colour, which leaves a rim of 0.03 R. The six arms share one path, so the rim goes
    // round the flake as a whole; stroking arm by arm would let dark edges cut across the centre.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 6; ++k) {
            const double a = k * M_PI / 3 + (o.variant ? M_PI / 6 : 0);
            const double c = std::cos(a), s = std::sin(a);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, R * c, R * s);
            // Each arm has a pair of twigs at 45 and at 70 percent of its length. Their own length
            // is 0.28 R * (1.1 - t), that is 0.18 R for the inner pair and 0.11 R for the outer,
            // so the flake tapers. They leave the arm at 0.6 * 1.6 = 0.96 radians, about 55
            // degrees, to either side.
            for (double t : {0.45, 0.7}) {
                const double bx = t * R * c, by = t * R * s, b = 0.28 * R * (1.1 - t);
                for (double d : {-0.6, 0.6}) {
                    cairo_move_to(cr, bx, by);
                    cairo_line_to(cr, bx + b * std::cos(a + d * 1.6),
                                  by + b * std::sin(a + d * 1.6));
                }
            }
        }
        strokeLine(cr, pass ? o.c1 : shade(o.c1, 0.6), st, pass ? 0.09 * R : 0.15 * R);
    }
}

// --- in water -----------------------------------------------------------------------------

void paintFish(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The fish faces left, with its tail on the right. Tail and back fin come first, both reaching
    // into the space of the body, which then covers their roots.
    polyPath(cr, {0.5 * W, 0, 0.97 * W, -0.6 * H, 0.85 * W, 0, 0.97 * W, 0.6 * H});
    fillOutlined(cr, o.c2, st);
    polyPath(cr, {-0.3 * W, -0.55 * H, 0.05 * W, -0.97 * H, 0.25 * W, -0.5 * H});
    fillOutlined(cr, o.c2, st);
    const double ry = o.variant == 1 ? 0.72 * H : 0.55 * H;
    ellipsePath(cr, -0.12 * W, 0, 0.72 * W, ry);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The markings are clipped to the same ellipse that was just filled. Both calls read ry, so
    // the deeper-bodied variant 1 needs no second set of numbers. The restore has to come before
    // the eye, which is not meant to be clipped.
    cairo_save(cr);
    ellipsePath(cr, -0.12 * W, 0, 0.72 * W, ry);
    cairo_clip(cr);
    if (o.variant == 0) {
        for (double x : {-0.3, 0.05, 0.35}) {
            cairo_rectangle(cr, x * W, -H, 0.1 * W, 2 * H);
            fillFlat(cr, withAlpha(kWhite, 0.85), st);
        }
    } else {
        // The spots zigzag: the one left of the middle is at -0.2 H and the two on the right at
        // 0.25 H. Their radius is measured by H, so they stay round in a long fish.
        for (double x : {-0.2, 0.15, 0.35})
            dot(cr, x * W, (x > 0 ? 0.25 : -0.2) * H, 0.12 * H, o.c2, st);
    }
    cairo_restore(cr);
    eye(cr, -0.55 * W, -0.12 * H, 0.14 * H, st);
}

void paintJellyfish(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The tentacles hang from -0.05 H, the base line of the bell, and are drawn first so the bell
    // covers their upper ends. The two inner control points lie on opposite sides of x, which
    // gives each one an S bend.
    for (int k = -2; k <= 2; ++k) {
        const double x = k * 0.3 * W;
        cairo_move_to(cr, x, -0.05 * H);
        // In C++ the remainder takes the sign of k, so k = -1 ends at 0.80 H, k = 1 at 0.90 H and
        // the even ones at 0.85 H. The tips are therefore uneven, and a version of this using an
        // absolute value would make the two inner ones match.
        cairo_curve_to(cr, x + 0.2 * W, 0.3 * H, x - 0.2 * W, 0.6 * H, x + 0.05 * W,
                       (0.85 + 0.05 * (k % 2)) * H);
        strokeLine(cr, withAlpha(shade(o.c1, 0.85), 0.9), st, 1.8);
    }
    cairo_new_path(cr);
    domePath(cr, -0.05 * H, 0.97 * W, 0.9 * H);
    // domePath leaves the current point at the right end of the base, so the frill runs from right
    // to left. Five scallops of 0.388 W make 1.94 W, exactly the width from 0.97 W to -0.97 W. In
    // variant 0 nothing is added and closing the path draws a straight base.
    if (o.variant == 1) {
        for (int k = 0; k < 5; ++k) {
            const double x0 = 0.97 * W - k * 0.388 * W;
            cairo_curve_to(cr, x0 - 0.1 * W, 0.12 * H, x0 - 0.3 * W, 0.12 * H, x0 - 0.388 * W,
                           -0.05 * H);
        }
    }
    cairo_close_path(cr);
    fillShaded(cr, withAlpha(o.c1, 0.92), st, -W, -H, W, H);
    ellipsePath(cr, -0.35 * W, -0.5 * H, 0.15 * W, 0.12 * H);
    fillFlat(cr, withAlpha(kWhite, 0.6), st);
}

void paintBubbles(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double b[5][3] = {{-0.35, 0.5, 0.42},
                            {0.4, 0.2, 0.5},
                            {-0.2, -0.35, 0.35},
                            {0.3, -0.62, 0.3},
                            {-0.5, -0.8, 0.18}};
    const double R = std::min(W, H);
    // Variant 1 leaves out the last row, the small bubble at the upper left. The radius is taken
    // from the smaller half size, not from W and H apart, so bubbles stay round in a stretched
    // box.
    const int n = o.variant ? 4 : 5;
    for (int k = 0; k < n; ++k) {
        const double x = b[k][0] * W, y = b[k][1] * H, r = b[k][2] * R * 0.95;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        // The fill is mostly clear and the rim nearly opaque, so the rim is what marks out a
        // bubble. The rim goes on second, over the fill's edge, using the path kept by the
        // preserving fill. The small highlight is placed up and to the left, 0.35 r off centre
        // each way.
        setColor(cr, withAlpha(lit(st, o.c1), 0.35));
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(kWhite, 0.9));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.2, 0, 2 * M_PI);
        setColor(cr, withAlpha(kWhite, 0.9));
        cairo_fill(cr);
    }
}

void paintCrab(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    for (int side = -1; side <= 1; side += 2) {
        // Three legs a side, each of two segments with a knee, gathered in one path and stroked
        // together. Each further leg starts lower and reaches a little further out, which fans
        // them.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, side * 0.4 * W, (0.35 + k * 0.12) * H);
            cairo_line_to(cr, side * (0.75 + 0.06 * k) * W, (0.55 + k * 0.15) * H);
            cairo_line_to(cr, side * (0.8 + 0.05 * k) * W, (0.75 + k * 0.08) * H);
        }
        strokeLine(cr, shade(o.c1, 0.7), st, 1.6);
        cairo_move_to(cr, side * 0.45 * W, 0.05 * H);
        cairo_line_to(cr, side * 0.72 * W, -0.45 * H);
        strokeLine(cr, shade(o.c1, 0.7), st, 2.2);
        const double cx = side * 0.75 * W, cy = -0.62 * H, r = std::min(0.22 * W, 0.33 * H);
        // Moving to the centre first turns the arc into a pie slice: cairo joins the centre to the
        // start of the arc, and closing the path joins its end back again. The wedge left out is
        // the gap between the pincers.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, side > 0 ? -2.6 : -0.2 + M_PI * 0.6, side > 0 ? 1.3 : 3.6);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        cairo_move_to(cr, side * 0.15 * W, -0.1 * H);
        cairo_line_to(cr, side * 0.18 * W, -0.5 * H);
        strokeLine(cr, shade(o.c1, 0.7), st, 1.2);
        eye(cr, side * 0.18 * W, -0.55 * H, 0.11 * H, st);
    }
    // The body is last and covers the inner ends of legs and arms on both sides. Only its height
    // depends on the variant, 0.35 H or 0.45 H, and it stays centred at 0.25 H.
    ellipsePath(cr, 0, 0.25 * H, 0.55 * W, o.variant ? 0.45 * H : 0.35 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
}

void paintStarfish(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    cairo_save(cr);
    // The star is traced in units where the box is 1 by 1, so W and H may differ and the arms
    // still reach 0.97 of each. The restore comes before the fill so that its outline is not
    // stretched with the shape.
    cairo_scale(cr, W, H);
    starPath(cr, 0.97, o.variant ? 0.55 : 0.42, 5, o.variant ? 0.3 : 0.0);
    cairo_restore(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    for (int k = 0; k < 5; ++k) {
        // These angles must agree with the ones starPath uses: the first arm straight up, the next
        // ones 72 degrees on, turned by 0.3 in the second variant. Change the turn in one place
        // only and the dots slide off the arms.
        const double a = -M_PI / 2 + k * 2 * M_PI / 5 + (o.variant ? 0.3 : 0.0);
        for (double t : {0.3, 0.55})
            dot(cr, t * W * std::cos(a), t * H * std::sin(a), 0.05 * W, shade(o.c1, 1.3), st);
    }
}

void paintShell(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const int ribs = o.variant ? 5 : 7;
    cairo_move_to(cr, 0, 0.95 * H);
    // Walks the rim from the left end over the top to the right end, starting from the hinge at
    // the bottom. The first step is a straight side; each later one is a curve whose two control
    // points coincide at the mid angle, further out than the rim, so each rib ends in a rounded
    // bulge. With 7 ribs a bulge spans about 26 degrees.
    for (int k = 0; k <= ribs; ++k) {
        const double a = M_PI + k * M_PI / ribs;
        const double x = 0.97 * W * std::cos(a), y = -0.05 * H + 0.9 * H * std::sin(a);
        if (k == 0)
            cairo_line_to(cr, x, y);
        else {
            const double pa = M_PI + (k - 0.5) * M_PI / ribs;
            cairo_curve_to(cr, 1.05 * W * std::cos(pa), -0.05 * H + 1.02 * H * std::sin(pa),
                           1.05 * W * std::cos(pa), -0.05 * H + 1.02 * H * std::sin(pa), x, y);
        }
    }
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // Grooves run only to the inner joints, k = 1 to ribs - 1, because k = 0 and k = ribs are the
    // straight sides of the shell. They stop at 0.8 W and 0.75 H, short of the rim, and meet at a
    // point that the hinge plate below then covers.
    for (int k = 1; k < ribs; ++k) {
        const double a = M_PI + k * M_PI / ribs;
        cairo_move_to(cr, 0, 0.9 * H);
        cairo_line_to(cr, 0.8 * W * std::cos(a), -0.05 * H + 0.75 * H * std::sin(a));
    }
    strokeLine(cr, shade(o.c1, 0.7), st, 0.8);
    roundedRectPath(cr, -0.25 * W, 0.7 * H, 0.5 * W, 0.25 * H, 2);
    fillOutlined(cr, shade(o.c1, 0.9), st);
}

// Adds a forked branch to the current path and strokes nothing. The angle is measured from
// straight up, hence sin for x and minus cos for y. Each level doubles the twigs and shortens them
// to 0.68, so depth 3 gives 1 + 2 + 4 + 8 = 15 segments; depth 0 ends the recursion.
void coralBranch(cairo_t* cr, double x, double y, double len, double a, int depth, int seed) {
    const double x2 = x + len * std::sin(a), y2 = y - len * std::cos(a);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x2, y2);
    if (depth > 0) {
        // The fork's angle varies between 0.45, 0.55 and 0.65 by plain arithmetic on seed and
        // depth: seed 0 at depth 3 gives 0.45, and its right child, seed 2 at depth 2, gives 0.55.
        // No random numbers are used, so equal arguments trace an equal path, and paintCoral needs
        // that to lay its fill over its outline.
        const double spread = 0.45 + 0.1 * ((seed + depth) % 3);
        coralBranch(cr, x2, y2, len * 0.68, a - spread, depth - 1, seed + 1);
        coralBranch(cr, x2, y2, len * 0.68, a + spread, depth - 1, seed + 2);
    }
}

void paintCoral(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    if (o.variant == 1) {
        // Brain coral: a ridged dome.
        cairo_new_path(cr);
        // The dome is 1.5 H high from a base at 0.95 H, so its top is at -0.55 H. It is closed
        // along the base before filling.
        domePath(cr, 0.95 * H, 0.97 * W, 1.5 * H);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        // The ridges are the same dome shrunk to a quarter, a half and three quarters about the
        // middle of the base. The arc begins and ends 9 degrees above the base line, so the ridges
        // do not touch the ground. Each is stroked after its restore, which keeps the three lines
        // equally thick.
        for (int k = 1; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 0, 0.95 * H);
            cairo_scale(cr, 0.97 * W * k / 4, 1.5 * H * k / 4);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, M_PI * 1.05, M_PI * 1.95);
            cairo_restore(cr);
            strokeLine(cr, shade(o.c1, 0.75), st, 1.2);
        }
        return;
    }
    // The trunk starts half a stroke above 0.97 H, so the thickness of the line has room at the
    // foot. The same tree is stroked twice: a dark one wider by twice the outline, then the
    // coral's colour on top, which leaves an outline's width showing on each side and none across
    // the forks.
    const double thick = std::min(W, H) * 0.16;
    coralBranch(cr, 0, 0.97 * H - thick / 2, 0.72 * H, 0, 3, 0);
    strokeLine(cr, shade(o.c1, 0.6), st, thick + 2 * st.outline);
    coralBranch(cr, 0, 0.97 * H - thick / 2, 0.72 * H, 0, 3, 0);
    strokeLine(cr, o.c1, st, thick);
    (void)W;
}

void paintSeaweed(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The stroke is 0.35 W wide but not under 2 or over 7 units, so thin weeds stay visible and
    // wide ones do not turn into slabs. W = 10 gives 3.5 and W = 30 gives 7.
    const double lw = std::max(2.0, std::min(0.35 * W, 7.0));
    const int strands = W > 12 ? 3 : 2;
    // Strands stand at -0.45, 0 and 0.45 W when there are three, or at -0.3 and 0.3 W when there
    // are two. Each next one is 0.12 H shorter and a step lighter (0.6, 0.75, 0.9), so the last
    // drawn looks nearest. The tops draw in to 0.3 of the foot's distance from the middle.
    for (int k = 0; k < strands; ++k) {
        const double x = (strands == 3 ? (k - 1) * 0.45 : (k - 0.5) * 0.6) * W;
        const double top = -H + lw + k * 0.12 * H;
        cairo_move_to(cr, x, H - lw / 2);
        cairo_curve_to(cr, x + 0.5 * W, 0.3 * H, x - 0.5 * W, -0.3 * H, x * 0.3, top);
        strokeLine(cr, shade(o.c1, 0.6 + 0.15 * k), st, lw);
    }
}

void paintChest(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.85 * H, 0.97 * W, 0.13 * H);
    cairo_rectangle(cr, -0.85 * W, -0.1 * H, 1.7 * W, 0.9 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_new_path(cr);
    // The lid is a single curve whose control points lie above the box, at -1.05 H. A cubic with
    // level ends only climbs three quarters of the way to them, so the top of the lid is at 0.25 *
    // -0.1 H + 0.75 * -1.05 H, about -0.81 H.
    cairo_move_to(cr, -0.85 * W, -0.1 * H);
    cairo_curve_to(cr, -0.85 * W, -1.05 * H, 0.85 * W, -1.05 * H, 0.85 * W, -0.1 * H);
    cairo_close_path(cr);
    fillShaded(cr, shade(o.c1, 1.1), st, -W, -H, W, H);
    for (double x : {-0.55, 0.45}) {
        cairo_rectangle(cr, x * W, -0.8 * H, 0.12 * W, 1.6 * H);
        fillOutlined(cr, o.c2, st, 0.6);
    }
    cairo_rectangle(cr, -0.14 * W, -0.25 * H, 0.28 * W, 0.3 * H);
    fillOutlined(cr, o.c2, st, 0.6);
}

void paintSailboat(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The mast is drawn first and ends at 0.5 H, below the hull's deck line at 0.45 H, so the hull
    // covers its foot. Both sails stand 0.05 W clear of the mast, which leaves it visible between
    // them.
    cairo_move_to(cr, 0, -0.97 * H);
    cairo_line_to(cr, 0, 0.5 * H);
    strokeLine(cr, kWood, st, 1.6);
    polyPath(cr, {0.05 * W, -0.9 * H, 0.05 * W, 0.35 * H, 0.8 * W, 0.35 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    if (o.variant == 1) {
        polyPath(cr, {-0.05 * W, -0.7 * H, -0.05 * W, 0.35 * H, -0.6 * W, 0.35 * H});
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    polyPath(cr, {-0.97 * W, 0.45 * H, 0.97 * W, 0.45 * H, 0.7 * W, 0.82 * H, -0.7 * W, 0.82 * H});
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    cairo_move_to(cr, -0.97 * W, 0.92 * H);
    // Four equal waves of 0.485 W each add up to 1.94 W, the whole way from -0.97 W to 0.97 W.
    // Each curve starts where the last one ended, so only the first needs a move, and both control
    // points lie above the line to make a crest.
    for (int k = 0; k < 4; ++k)
        cairo_curve_to(cr, (-0.97 + 0.485 * k + 0.12) * W, 0.84 * H, (-0.97 + 0.485 * k + 0.36) * W,
                       0.84 * H, (-0.97 + 0.485 * (k + 1)) * W, 0.92 * H);
    strokeLine(cr, withAlpha(kWhite, 0.8), st, 1.2);
}

void paintBuoy(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    ellipsePath(cr, 0, 0.75 * H, 0.97 * W, 0.2 * H);
    fillFlat(cr, withAlpha(kWhite, 0.5), st);
    polyPath(cr,
             {-0.35 * W, -0.55 * H, 0.35 * W, -0.55 * H, 0.75 * W, 0.7 * H, -0.75 * W, 0.7 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The white band's corners lie on the sloping sides of the cone: from 0.35 W at -0.55 H to
    // 0.75 W at 0.7 H, the side passes close to 0.5 W at -0.1 H and 0.6 W at 0.25 H. If the cone
    // changes, these four corners have to be worked out again.
    polyPath(cr, {-0.5 * W, -0.1 * H, 0.5 * W, -0.1 * H, 0.6 * W, 0.25 * H, -0.6 * W, 0.25 * H});
    fillOutlined(cr, kWhite, st, 0.6);
    cairo_rectangle(cr, -0.08 * W, -0.9 * H, 0.16 * W, 0.35 * H);
    fillOutlined(cr, kInk, st, 0.5);
    glow(cr, 0, -0.85 * H, 0.25 * W, rgb(0xfff0a0), 0.9);
}

// --- on the ground ------------------------------------------------------------------------

void paintFlower(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.5 * W, 0.08 * H);
    // The head's radius is held by width and height, and its centre is placed so that the top is
    // at -0.98 H. For W = 55 and H = 100, R is min(52.25, 42) = 42 and hy is -56. The stem is
    // drawn up to hy, and the head then covers its end.
    const double R = std::min(0.95 * W, 0.42 * H);
    const double hy = -H + R + 0.02 * H;
    cairo_move_to(cr, 0, 0.9 * H);
    cairo_curve_to(cr, 0.1 * W, 0.4 * H, -0.1 * W, 0, 0, hy);
    strokeLine(cr, shade(kLeaf, 0.9), st, std::max(1.5, 0.08 * W));
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 0.3 * W, 0.45 * H);
        cairo_rotate(cr, side * 0.7);
        ellipsePath(cr, 0, 0, 0.35 * W, 0.1 * H);
        cairo_restore(cr);
        fillOutlined(cr, kLeaf, st, 0.6);
    }
    // Variant 1 is a tulip: three points at -R, 0 and R with notches at half that distance, closed
    // below by two mirrored curves. It returns early because the ring of petals and the centre
    // disc belong to the other flower only.
    if (o.variant == 1) {
        cairo_move_to(cr, -R, hy - 0.8 * R);
        cairo_line_to(cr, -0.5 * R, hy - 0.3 * R);
        cairo_line_to(cr, 0, hy - R);
        cairo_line_to(cr, 0.5 * R, hy - 0.3 * R);
        cairo_line_to(cr, R, hy - 0.8 * R);
        cairo_curve_to(cr, R, hy + 0.6 * R, 0.4 * R, hy + R * 0.9, 0, hy + R * 0.9);
        cairo_curve_to(cr, -0.4 * R, hy + R * 0.9, -R, hy + 0.6 * R, -R, hy - 0.8 * R);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -R, hy - R, R, hy + R);
        return;
    }
    petalRing(cr, st, 7, hy, 0.55 * R, 0.45 * R, 0.26 * R, o.c1, 0.6);
    cairo_arc(cr, 0, hy, 0.3 * R, 0, 2 * M_PI);
    fillOutlined(cr, o.c2, st, 0.6);
}

void paintBush(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.8 * H, 0.95 * W, 0.18 * H);
    const double b[5][3] = {{-0.55, 0.25, 0.42},
                            {-0.15, -0.1, 0.58},
                            {0.35, -0.05, 0.55},
                            {0.6, 0.35, 0.38},
                            {0.05, 0.35, 0.5}};
    for (const auto& q : b) {
        // A puff is 1.15 times as wide as high, but at most 0.4 W, so a tall narrow bush does not
        // burst out of its box sideways. The rows are also the order of painting: the later, lower
        // ones lie in front.
        ellipsePath(cr, q[0] * W, q[1] * H, std::min(q[2] * H * 1.15, 0.4 * W), q[2] * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    // Snow is laid on after the last puff, or the next puff would cover it. Each cap is centred
    // 0.55 of a radius above the puff's centre and is 0.45 of a radius high, so its top falls
    // exactly on the top of the puff. The berries of variant 1 come later still and stay visible.
    if (st.snow)
        for (const auto& q : b) {
            ellipsePath(cr, q[0] * W, (q[1] - q[2] * 0.55) * H, std::min(q[2] * H, 0.34 * W),
                        q[2] * 0.45 * H);
            fillFlat(cr, kWhite, st);
        }
    if (o.variant == 1) {
        const double d[7][2] = {{-0.6, 0.1}, {-0.3, -0.3}, {0.0, 0.1},  {0.25, -0.35},
                                {0.5, 0.05}, {-0.1, 0.5},  {0.35, 0.45}};
        for (const auto& q : d)
            dot(cr, q[0] * W, q[1] * H, 0.08 * H, o.c2, st);
    }
}

void paintRock(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.8 * H, 0.97 * W, 0.18 * H);
    // Variant 1 is a steep rock with its peak at -0.9 H, the other a low one that rises to -0.6 H.
    // Both stand on 0.8 H, the height at which the shadow is centred, and the crack drawn below
    // starts at -0.3 H, under either top.
    if (o.variant == 1)
        polyPath(cr, {-0.9 * W, 0.8 * H, -0.75 * W, -0.2 * H, -0.2 * W, -0.9 * H, 0.4 * W, -0.7 * H,
                      0.85 * W, 0.0, 0.95 * W, 0.8 * H});
    else
        polyPath(cr, {-0.95 * W, 0.8 * H, -0.6 * W, -0.3 * H, 0.0, -0.6 * H, 0.55 * W, -0.4 * H,
                      0.95 * W, 0.8 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_move_to(cr, -0.2 * W, -0.3 * H);
    cairo_line_to(cr, 0.1 * W, 0.2 * H);
    cairo_line_to(cr, 0.05 * W, 0.6 * H);
    strokeLine(cr, shade(o.c1, 0.7), st, 0.8);
}

void paintMushroom(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.85 * H, 0.6 * W, 0.12 * H);
    // The stalk is drawn first and runs up to -0.2 H, while the cap's lower edge is at -0.05 H, so
    // the cap hides the stalk's rounded upper end.
    roundedRectPath(cr, -0.22 * W, -0.2 * H, 0.44 * W, 1.08 * H, 0.15 * W);
    fillShaded(cr, rgb(0xf3e6cc), st, -W, -H, W, H);
    cairo_new_path(cr);
    if (o.variant == 1) {
        polyPath(cr, {-0.97 * W, -0.05 * H, 0, -0.97 * H, 0.97 * W, -0.05 * H});
    } else {
        domePath(cr, -0.05 * H, 0.97 * W, 0.9 * H);
        cairo_close_path(cr);
    }
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    const double d[4][3] = {
        {-0.5, -0.3, 0.12}, {0.0, -0.6, 0.14}, {0.45, -0.3, 0.11}, {-0.1, -0.2, 0.08}};
    // Under the pointed cap the spots are drawn in to 0.6 of their distance from the middle,
    // because a triangle is narrower than the dome at the same height and the outer spots would
    // come close to its edge. Their heights are the same in both shapes.
    for (const auto& q : d)
        dot(cr, q[0] * W * (o.variant ? 0.6 : 1), q[1] * H, q[2] * W, o.c2, st);
}

void paintTree(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.7 * W, 0.1 * H);
    // The trunk tapers from its foot at 0.92 H to a narrow end at 0, which lies inside the lowest
    // puffs of the crown. Painting the crown afterwards hides that end.
    polyPath(cr, {-0.1 * W, 0.92 * H, -0.07 * W, 0.0, 0.07 * W, 0.0, 0.12 * W, 0.92 * H});
    fillShaded(cr, kWood, st, -W, -H, W, H);
    const double b[5][3] = {{0, -0.55, 0.42},
                            {-0.5, -0.2, 0.35},
                            {0.5, -0.2, 0.36},
                            {-0.2, 0.05, 0.3},
                            {0.25, 0.1, 0.28}};
    // Each puff is wider than high, up to 0.47 W. At the kind's usual shape, W = 75 for H = 100,
    // all five reach that limit: even the smallest would be 0.28 * 1.35 * 100 = 37.8 against
    // 35.25. A wider tree therefore gets wider puffs, not just wider gaps.
    for (const auto& q : b) {
        ellipsePath(cr, q[0] * W, q[1] * H, std::min(q[2] * 1.35 * H, 0.47 * W), q[2] * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    if (o.variant == 1) {
        const double d[6][2] = {{-0.5, -0.25}, {0.1, -0.6},  {0.45, -0.1},
                                {-0.15, 0.05}, {0.2, -0.35}, {-0.35, -0.55}};
        for (const auto& q : d) {
            cairo_arc(cr, q[0] * W, q[1] * H, 0.08 * W, 0, 2 * M_PI);
            fillOutlined(cr, o.c2, st, 0.5);
        }
    }
}

void paintPine(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.75 * W, 0.08 * H);
    cairo_rectangle(cr, -0.1 * W, 0.6 * H, 0.2 * W, 0.32 * H);
    fillShaded(cr, kWood, st, -W, -H, W, H);
    // Three broad tiers, or four slim ones.
    const int tiers = o.variant == 1 ? 4 : 3;
    // For the broad pine the tiers start 0.42 H apart and are 0.75 H long, so each overlaps the
    // one above by 0.33 H; the third runs from -0.13 H to 0.62 H and has a half width of 0.97 W.
    // Its lower edge covers the top of the trunk at 0.6 H.
    const double step = o.variant == 1 ? 0.31 : 0.42, len = o.variant == 1 ? 0.62 : 0.75;
    for (int k = 0; k < tiers; ++k) {
        const double top = -0.97 * H + k * step * H;
        const double bottom = top + len * H;
        const double half = (o.variant == 1 ? 0.4 + 0.18 * k : 0.55 + 0.21 * k) * W;
        polyPath(cr, {0, top, half, bottom, -half, bottom});
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        // The snow is painted inside the loop, right after its own tier, so a lower tier lies in
        // front of the snow above it wherever the two meet. Its lower edge is jagged, between 0.25
        // H and 0.32 H below the tier's tip.
        if (st.snow) {
            cairo_move_to(cr, 0, top);
            cairo_line_to(cr, half * 0.45, top + 0.3 * H);
            cairo_line_to(cr, half * 0.15, top + 0.25 * H);
            cairo_line_to(cr, -half * 0.1, top + 0.32 * H);
            cairo_line_to(cr, -half * 0.45, top + 0.3 * H);
            cairo_close_path(cr);
            fillFlat(cr, kWhite, st);
        }
    }
}

void paintPalm(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0.1 * W, 0.9 * H, 0.5 * W, 0.08 * H);
    const double topX = -0.1 * W, topY = -0.55 * H;
    // The trunk is stroked twice along the same curve, first dark and 1.5 units wider, then in its
    // own colour, which leaves a rim of 0.75 on each side. A stroke uses up its path, so the curve
    // has to be traced again, and the two tracings must stay identical.
    cairo_move_to(cr, 0.15 * W, 0.9 * H);
    cairo_curve_to(cr, 0.2 * W, 0.2 * H, 0.0, -0.2 * H, topX, topY);
    strokeLine(cr, shade(rgb(0x9a6a3a), 0.7), st, 0.12 * W + 1.5);
    cairo_move_to(cr, 0.15 * W, 0.9 * H);
    cairo_curve_to(cr, 0.2 * W, 0.2 * H, 0.0, -0.2 * H, topX, topY);
    strokeLine(cr, rgb(0xb07e48), st, 0.12 * W);
    const double ends[6][2] = {{-0.97, -0.3}, {-0.7, -0.9}, {-0.05, -0.97},
                               {0.6, -0.85},  {0.95, -0.3}, {-0.5, 0.05}};
    // Each frond goes out along one curve and back along another. Both bend through a point above
    // the middle of the straight line to the tip, one 0.08 H higher and the other 0.1 H lower, so
    // the leaf arches, has a belly and comes to a point at both ends.
    for (const auto& e : ends) {
        const double ex = e[0] * W, ey = e[1] * H;
        const double mx = (topX + ex) / 2, my = (topY + ey) / 2 - 0.15 * H;
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, mx, my - 0.08 * H, mx, my - 0.08 * H, ex, ey);
        cairo_curve_to(cr, mx, my + 0.1 * H, mx, my + 0.1 * H, topX, topY);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    // The coconuts are drawn after the fronds, so they hang in front of the place where the leaves
    // meet.
    if (o.variant == 1)
        for (double dx : {-0.12, 0.05})
            dot(cr, topX + dx * W, topY + 0.08 * H, 0.08 * W, rgb(0x6a4424), st);
}

void paintCactus(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.6 * W, 0.07 * H);
    // Variant 2 is a single stout column of half width 0.8 W with no arms. The table gives the
    // cactus two ordinary variants and names 2 separately as its thinVariant, so this value lies
    // outside the ordinary count on purpose.
    const double cw = o.variant == 2 ? 0.8 * W : 0.34 * W;
    if (o.variant != 2) {
        // In variant 1 the loop's limit is -1, so only the left arm is drawn; in variant 0 both
        // are. Each arm leaves the column, goes level and then turns up, the left one joining
        // higher than the right. The start at 0.6 cw is inside the column, which is painted later
        // and covers it.
        for (int side = -1; side <= (o.variant == 1 ? -1 : 1); side += 2) {
            const double ax = side * 0.78 * W, ay = side < 0 ? -0.45 * H : -0.3 * H;
            cairo_move_to(cr, side * cw * 0.6, (side < 0 ? 0.15 : 0.25) * H);
            cairo_line_to(cr, ax, (side < 0 ? 0.15 : 0.25) * H);
            cairo_line_to(cr, ax, ay);
            strokeLine(cr, shade(o.c1, 0.6), st, 0.3 * W + 2);
            cairo_move_to(cr, side * cw * 0.6, (side < 0 ? 0.15 : 0.25) * H);
            cairo_line_to(cr, ax, (side < 0 ? 0.15 : 0.25) * H);
            cairo_line_to(cr, ax, ay);
            strokeLine(cr, o.c1, st, 0.3 * W);
        }
    }
    // The corner radius equals half the width, which makes the column a capsule with fully rounded
    // ends. The flower is added after the ribs so that it sits on the crown.
    roundedRectPath(cr, -cw, -0.95 * H, 2 * cw, 1.87 * H, cw);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    for (double x : {-0.4, 0.0, 0.4}) {
        cairo_move_to(cr, x * cw, -0.8 * H);
        cairo_line_to(cr, x * cw, 0.85 * H);
    }
    strokeLine(cr, shade(o.c1, 0.75), st, 0.6);
    dot(cr, 0, -0.93 * H, std::min(cw * 0.6, 0.06 * H), o.c2, st);
}

void paintSheep(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.8 * W, 0.1 * H);
    // Legs first, then the wool, then the head, each covering the join with the part before. The
    // legs reach up to 0.3 H, well inside the lowest puffs.
    for (double x : {-0.45, -0.15, 0.25, 0.5}) {
        cairo_rectangle(cr, x * W - 0.04 * W, 0.3 * H, 0.08 * W, 0.58 * H);
        fillOutlined(cr, kInk, st, 0.5);
    }
    const double b[6][3] = {{-0.5, 0.0, 0.4},  {-0.15, -0.25, 0.45}, {0.25, -0.2, 0.45},
                            {0.45, 0.1, 0.38}, {0.0, 0.2, 0.42},     {-0.35, 0.25, 0.35}};
    for (const auto& q : b) {
        ellipsePath(cr, q[0] * W, q[1] * H, std::min(q[2] * H * 1.1, 0.45 * W), q[2] * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    // The two variants differ only in where the head is: raised at -0.45 H, or lowered to -0.1 H
    // and further forward. At 0.8 W plus its half width of 0.17 W the lowered head ends at 0.97 W,
    // still in the box. The eye is placed relative to the head and moves with it.
    const double hx = (o.variant ? 0.8 : 0.72) * W, hy = (o.variant ? -0.1 : -0.45) * H;
    ellipsePath(cr, hx, hy, 0.17 * W, 0.3 * H);
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    eye(cr, hx + 0.05 * W, hy - 0.05 * H, 0.07 * H, st);
}

void paintSnowman(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.8 * W, 0.1 * H);
    // The balls shrink to 0.72 and 0.52 of the lowest, which stands on 0.9 H. Each upper ball
    // sinks 0.3 of its own radius into the one below. For W = 65 and H = 100 the radii are 30,
    // 21.6 and 15.6, and the centres lie at 60, 14.9 and -17.6.
    const double r1 = std::min(0.75 * W, 0.3 * H), r2 = r1 * 0.72, r3 = r1 * 0.52;
    const double y1 = 0.9 * H - r1, y2 = y1 - r1 - r2 * 0.7, y3 = y2 - r2 - r3 * 0.7;
    // The arms start inside the middle ball, at 0.8 of its radius, and are drawn before it, so
    // they seem to come out of the snow.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * r2 * 0.8, y2);
        cairo_line_to(cr, side * 0.95 * W, y2 - 0.15 * H);
        strokeLine(cr, kWood, st, 1.4);
    }
    // Painted from the bottom up, so each ball overlaps the one it rests on. All three pass the
    // same shading box, that of the whole figure.
    for (auto [r, y] : {std::pair{r1, y1}, {r2, y2}, {r3, y3}}) {
        cairo_arc(cr, 0, y, r, 0, 2 * M_PI);
        fillShaded(cr, rgb(0xf6f8fc), st, -W, -H, W, H);
    }
    for (double dy : {-0.35, 0.0, 0.35})
        dot(cr, 0, y2 + dy * r2, 0.1 * r2, kInk, st);
    eye(cr, -0.35 * r3, y3 - 0.15 * r3, 0.14 * r3, st);
    eye(cr, 0.35 * r3, y3 - 0.15 * r3, 0.14 * r3, st);
    polyPath(cr, {0, y3, 0.8 * r3, y3 + 0.15 * r3, 0, y3 + 0.25 * r3});
    fillFlat(cr, rgb(0xf08a24), st);
    roundedRectPath(cr, -r2 * 0.9, y2 - r2 * 0.95, 1.8 * r2, 0.32 * r2, 3);
    fillOutlined(cr, o.c1, st);
    const double hatTop = -0.97 * H;
    // The top hat fills the space from hatTop down to just above the eyes, so its height is worked
    // out from the head's position and is not a fixed share of H. The brim is drawn second and
    // covers the crown's lower edge. The other variant wears a cap in the scarf's colour.
    if (o.variant == 0) {
        cairo_rectangle(cr, -0.6 * r3, hatTop, 1.2 * r3, y3 - 0.55 * r3 - hatTop);
        fillOutlined(cr, o.c2, st);
        cairo_rectangle(cr, -0.95 * r3, y3 - 0.65 * r3, 1.9 * r3, 0.2 * r3);
        fillOutlined(cr, o.c2, st);
    } else {
        cairo_move_to(cr, -0.85 * r3, y3 - 0.5 * r3);
        cairo_curve_to(cr, -0.8 * r3, hatTop, 0.8 * r3, hatTop, 0.85 * r3, y3 - 0.5 * r3);
        cairo_close_path(cr);
        fillOutlined(cr, o.c1, st);
    }
}

void paintPenguin(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, side * 0.3 * W, 0.88 * H, 0.3 * W, 0.08 * H);
        fillOutlined(cr, rgb(0xf0a030), st, 0.5);
        cairo_save(cr);
        cairo_translate(cr, side * 0.75 * W, 0.1 * H);
        // The sign of the turn is the reverse of side, so the upper ends of the flippers lean in
        // to the shoulders and the lower ends stand away from the body. The body is painted
        // afterwards and covers the inner edges.
        cairo_rotate(cr, side * -0.35);
        ellipsePath(cr, 0, 0, 0.2 * W, 0.4 * H);
        cairo_restore(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    ellipsePath(cr, 0, 0.05 * H, 0.7 * W, 0.8 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0, 0.2 * H, 0.48 * W, 0.62 * H);
    fillFlat(cr, kWhite, st);
    eye(cr, -0.22 * W, -0.45 * H, 0.09 * H, st);
    eye(cr, 0.22 * W, -0.45 * H, 0.09 * H, st);
    polyPath(cr, {-0.15 * W, -0.32 * H, 0.15 * W, -0.32 * H, 0, -0.18 * H});
    fillFlat(cr, rgb(0xf0a030), st);
    if (o.variant == 1) {
        cairo_rectangle(cr, -0.6 * W, -0.22 * H, 1.2 * W, 0.12 * H);
        fillOutlined(cr, o.c2, st, 0.6);
    }
}

void paintPresent(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.9 * W, 0.1 * H);
    // The box is either tall or flat. Only its top moves: heights below are worked out as 0.88 H
    // minus the top edge, so both stand on the same ground. For the tall one the body starts at
    // -0.25 H and is 1.13 H high, and the lid overlaps it by 0.02 H.
    const double top = o.variant ? -0.2 * H : -0.45 * H;
    cairo_rectangle(cr, -0.85 * W, top + 0.2 * H, 1.7 * W, 0.88 * H - top - 0.2 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.95 * W, top, 1.9 * W, 0.22 * H);
    fillShaded(cr, shade(o.c1, 1.08), st, -W, -H, W, H);
    // The ribbon is painted after the lid so that it runs over it without a break, and the two
    // loops of the bow rest just above the lid's top edge.
    cairo_rectangle(cr, -0.1 * W, top, 0.2 * W, 0.88 * H - top);
    fillOutlined(cr, o.c2, st, 0.5);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, side * 0.3 * W, top - 0.12 * H, 0.3 * W, 0.13 * H);
        fillOutlined(cr, o.c2, st, 0.6);
    }
}

void paintUmbrella(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.9 * W, 0.09 * H);
    cairo_move_to(cr, 0, -0.85 * H);
    cairo_line_to(cr, 0.1 * W, 0.92 * H);
    strokeLine(cr, rgb(0xd8d0c0), st, 1.8);
    const int segs = 6;
    const double top = -0.95 * H, rim = o.variant ? -0.25 * H : -0.35 * H;
    // Six panels of 1.94 W / 6, about 0.32 W, share the point at the top. The rim of each is a
    // curve that bulges up by its control points 0.08 H above, which gives the edge its scallops.
    // An even number of panels makes the two outermost ones differ in colour.
    for (int k = 0; k < segs; ++k) {
        const double x0 = -0.97 * W + k * 1.94 * W / segs, x1 = x0 + 1.94 * W / segs;
        cairo_move_to(cr, 0, top);
        cairo_line_to(cr, x0, rim);
        cairo_curve_to(cr, x0 + 0.2 * (x1 - x0), rim - 0.08 * H, x1 - 0.2 * (x1 - x0),
                       rim - 0.08 * H, x1, rim);
        cairo_close_path(cr);
        fillOutlined(cr, k % 2 ? o.c2 : o.c1, st, 0.7);
    }
}

void paintBall(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The ball rests on 0.95 H: the centre is 0.85 H - R + 0.1 H. R is taken from the smaller of W
    // and 0.88 H so the ball stays round. The white disc is painted first and shows through
    // wherever no coloured panel is laid.
    const double R = std::min(W, 0.88 * H) * 0.97;
    const double cy = 0.85 * H - R + 0.1 * H;
    groundShadow(cr, st, 0, 0.88 * H, 0.8 * R, 0.12 * H);
    cairo_arc(cr, 0, cy, R, 0, 2 * M_PI);
    fillShaded(cr, kWhite, st, -R, cy - R, R, cy + R);
    cairo_save(cr);
    cairo_arc(cr, 0, cy, R - 0.6, 0, 2 * M_PI);
    cairo_clip(cr);
    const int n = o.variant ? 4 : 6;
    // Each coloured panel lies between two curves from pole to pole, and k steps by two so that
    // white is left between them. A curve bulges to three quarters of its control point's
    // distance: for n = 6 the panel at k = 2 spans -0.4 R to 0. The first bulges to 1.2 R, beyond
    // the ball, and the clip trims it.
    for (int k = 0; k < n; k += 2) {
        cairo_move_to(cr, 0, cy - R);
        cairo_curve_to(cr, (-1 + 2.0 * k / n) * 1.6 * R, cy, (-1 + 2.0 * k / n) * 1.6 * R, cy, 0,
                       cy + R);
        cairo_curve_to(cr, (-1 + 2.0 * (k + 1) / n) * 1.6 * R, cy,
                       (-1 + 2.0 * (k + 1) / n) * 1.6 * R, cy, 0, cy - R);
        fillFlat(cr, k % 4 ? o.c2 : o.c1, st);
    }
    cairo_restore(cr);
    // The outline is drawn once the clip is gone, otherwise half its thickness would be lost, and
    // the panels would show up to its inner edge.
    cairo_arc(cr, 0, cy, R, 0, 2 * M_PI);
    setColor(cr, shade(lit(st, o.c1), 0.5));
    cairo_set_line_width(cr, st.outline);
    cairo_stroke(cr);
}

void paintBucket(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.85 * W, 0.1 * H);
    // The spade goes in first, with its handle ending at 0.3 H, below the bucket's rim at -0.35 H.
    // The bucket is then painted over it, so the spade seems to stand inside.
    cairo_move_to(cr, 0.3 * W, 0.3 * H);
    cairo_line_to(cr, 0.85 * W, -0.9 * H);
    strokeLine(cr, kWood, st, 1.8);
    polyPath(cr, {0.72 * W, -0.97 * H, 0.97 * W, -0.85 * H, 0.9 * W, -0.6 * H, 0.68 * W, -0.7 * H});
    fillOutlined(cr, o.c2, st);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -0.35 * H, 0.6 * W, M_PI, 2 * M_PI);
    strokeLine(cr, kInk, st, 1.0);
    polyPath(cr,
             {-0.75 * W, -0.35 * H, 0.75 * W, -0.35 * H, 0.55 * W, 0.88 * H, -0.55 * W, 0.88 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.8 * W, -0.42 * H, 1.6 * W, 0.14 * H);
    fillOutlined(cr, shade(o.c1, 1.15), st);
}

void paintSandcastle(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.95 * W, 0.1 * H);
    // Draws one tower or wall with battlements and fills it. Three merlons and two gaps make five
    // equal columns, and the gaps are 0.1 H lower. For the front wall, from -0.65 W to 0.65 W, a
    // column is 0.26 W wide. It starts and ends at the bottom corners, so closing the path draws
    // the base.
    auto crenel = [&](double x0, double x1, double top, double bottom) {
        const int n = 3;
        const double cw = (x1 - x0) / (2 * n - 1);
        cairo_move_to(cr, x0, bottom);
        for (int k = 0; k < 2 * n - 1; ++k) {
            const double y = k % 2 ? top + 0.1 * H : top;
            cairo_line_to(cr, x0 + k * cw, y);
            cairo_line_to(cr, x0 + (k + 1) * cw, y);
        }
        cairo_line_to(cr, x1, bottom);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    };
    // The side towers are drawn before the front wall, which overlaps their inner edges from 0.5 W
    // to 0.65 W. The keep comes after the wall, so its foot at 0.2 H stands in front of the wall's
    // battlements.
    if (o.variant == 0) {
        crenel(-0.95 * W, -0.5 * W, -0.35 * H, 0.88 * H);
        crenel(0.5 * W, 0.95 * W, -0.35 * H, 0.88 * H);
    }
    crenel(-0.65 * W, 0.65 * W, 0.0, 0.88 * H);
    crenel(-0.3 * W, 0.3 * W, -0.6 * H, 0.2 * H);
    cairo_move_to(cr, 0, -0.6 * H);
    cairo_line_to(cr, 0, -0.97 * H);
    strokeLine(cr, kInk, st, 0.8);
    polyPath(cr, {0, -0.97 * H, 0.32 * W, -0.88 * H, 0, -0.78 * H});
    fillOutlined(cr, o.c2, st, 0.6);
    roundedRectPath(cr, -0.12 * W, 0.5 * H, 0.24 * W, 0.38 * H, 0.12 * W);
    fillFlat(cr, shade(o.c1, 0.6), st);
}

void paintTent(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.85 * H, 0.97 * W, 0.12 * H);
    if (o.variant == 1) {
        cairo_new_path(cr);
        // The dome stands on 0.85 H and is 1.75 H high, so its top is at -0.9 H.
        domePath(cr, 0.85 * H, 0.95 * W, 1.75 * H);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        ellipsePath(cr, 0, 0.85 * H, 0.3 * W, 0.8 * H);
        cairo_rectangle(cr, -W, 0.85 * H, 2 * W, H);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_save(cr);
        cairo_rectangle(cr, -W, -H, 2 * W, 1.85 * H);
        cairo_clip(cr);
        fillFlat(cr, shade(o.c1, 0.45), st);
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_new_path(cr);
        return;
    }
    polyPath(cr, {-0.97 * W, 0.85 * H, 0, -0.97 * H, 0.97 * W, 0.85 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    polyPath(cr, {-0.3 * W, 0.85 * H, 0, -0.2 * H, 0.3 * W, 0.85 * H});
    fillFlat(cr, shade(o.c1, 0.45), st);
    cairo_move_to(cr, 0, -0.97 * H);
    cairo_line_to(cr, 0, 0.85 * H);
    strokeLine(cr, shade(o.c1, 0.6), st, 0.8);
}

void paintCampfire(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    glow(cr, 0, 0.2 * H, std::min(W, H) * 0.97, rgb(0xffa040), 0.3 + 0.35 * st.night);
    // One log is finished, dark edge and body, before the next is begun, so where they cross the
    // second lies clearly on top. The wider stroke leaves 0.8 units of edge on either side. The
    // flame is painted later and rises from behind nothing: it covers the crossing.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.8 * W, 0.85 * H);
        cairo_line_to(cr, -side * 0.6 * W, 0.5 * H);
        strokeLine(cr, shade(kWood, 0.6), st, 0.2 * H + 1.6);
        cairo_move_to(cr, side * 0.8 * W, 0.85 * H);
        cairo_line_to(cr, -side * 0.6 * W, 0.5 * H);
        strokeLine(cr, kWood, st, 0.2 * H);
    }
    // The flame grows paler as night rises, up to 0.3 of the way to yellow. It and its inner core
    // are filled through setColor and cairo_fill, which do not take the Style, so the fire is not
    // dimmed along with the scene and has no outline.
    const Color flame = mix(o.c1, rgb(0xffe080), 0.3 * st.night);
    cairo_move_to(cr, -0.5 * W, 0.6 * H);
    cairo_curve_to(cr, -0.6 * W, 0.0, -0.2 * W, -0.3 * H, -0.1 * W, -0.95 * H);
    cairo_curve_to(cr, 0.1 * W, -0.4 * H, 0.3 * W, -0.5 * H, 0.3 * W, -0.7 * H);
    cairo_curve_to(cr, 0.6 * W, -0.2 * H, 0.6 * W, 0.2 * H, 0.5 * W, 0.6 * H);
    cairo_close_path(cr);
    setColor(cr, flame);
    cairo_fill(cr);
    cairo_move_to(cr, -0.25 * W, 0.6 * H);
    cairo_curve_to(cr, -0.35 * W, 0.2 * H, 0.0, -0.1 * H, 0.0, -0.45 * H);
    cairo_curve_to(cr, 0.3 * W, 0.0, 0.35 * W, 0.3 * H, 0.25 * W, 0.6 * H);
    cairo_close_path(cr);
    setColor(cr, rgb(0xfff2a8));
    cairo_fill(cr);
    (void)st;
}

void paintLamppost(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double lampY = -0.82 * H;
    // The glow ranges from 0.25 by day to 0.85 at full night and is painted behind the post. The
    // post, the lamp glass and the roof are all measured from lampY or start there, so the head
    // moves as one if that value changes.
    glow(cr, 0, lampY, W * 0.97, rgb(0xffe6a0), 0.25 + 0.6 * st.night);
    cairo_rectangle(cr, -0.2 * W, lampY, 0.4 * W, 1.8 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.4 * W, 0.78 * H, 0.8 * W, 0.18 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    polyPath(cr, {-0.55 * W, lampY + 0.08 * H, 0.55 * W, lampY + 0.08 * H, 0.7 * W,
                  lampY - 0.08 * H, -0.7 * W, lampY - 0.08 * H});
    // The glass turns from a warm to a nearly white yellow as night rises. It is drawn over the
    // post, which runs up to lampY, and the roof then sits on its upper edge at lampY - 0.08 H.
    fillOutlined(cr, mix(rgb(0xfff0b0), rgb(0xffffe0), st.night), st, 0.6);
    polyPath(cr, {-0.85 * W, lampY - 0.08 * H, 0.85 * W, lampY - 0.08 * H, 0, -0.97 * H});
    fillOutlined(cr, o.c1, st, 0.6);
}

void paintCar(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.85 * H, 0.97 * W, 0.12 * H);
    // Variant 1 is a van with one long high cabin, the other a car with sloping screens. Either
    // cabin reaches below -0.1 H, the top of the lower body, which is painted later and hides the
    // seam.
    if (o.variant == 1)
        roundedRectPath(cr, -0.85 * W, -0.9 * H, 1.45 * W, 1.0 * H, 0.2 * H);
    else {
        cairo_move_to(cr, -0.55 * W, -0.05 * H);
        cairo_line_to(cr, -0.4 * W, -0.85 * H);
        cairo_line_to(cr, 0.35 * W, -0.85 * H);
        cairo_line_to(cr, 0.55 * W, -0.05 * H);
        cairo_close_path(cr);
    }
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    const double wy0 = o.variant ? -0.75 * H : -0.7 * H;
    // Two windows, placed by the variant: for the car they start at -0.38 W and 0.04 W and are
    // 0.34 W wide, for the van at -0.75 W and -0.1 W and 0.55 W wide. Changing a width without the
    // step between them would make the panes touch.
    for (int k = 0; k < 2; ++k) {
        const double x0 = o.variant ? -0.75 * W + k * 0.65 * W : -0.38 * W + k * 0.42 * W;
        roundedRectPath(cr, x0, wy0, o.variant ? 0.55 * W : 0.34 * W, 0.5 * H, 2);
        fillOutlined(cr, rgb(0xbfe3f2), st, 0.6);
    }
    roundedRectPath(cr, -0.97 * W, -0.1 * H, 1.94 * W, 0.72 * H, 0.25 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    dot(cr, 0.88 * W, 0.1 * H, 0.08 * H, rgb(0xfff2b0), st);
    for (int side = -1; side <= 1; side += 2) {
        // The wheel's radius is held by both half sizes so that long low cars do not get wheels
        // taller than the body, and the centre is set at 0.97 H - r so that the tyres stand on one
        // line whatever the radius. For W = 90 and H = 50, r is 15.
        const double r = std::min(0.3 * H, 0.2 * W);
        cairo_arc(cr, side * 0.55 * W, 0.97 * H - r, r, 0, 2 * M_PI);
        fillOutlined(cr, kInk, st);
        dot(cr, side * 0.55 * W, 0.97 * H - r, r * 0.45, rgb(0xc0c0c8), st);
    }
}

void paintHydrant(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    cairo_rectangle(cr, -0.97 * W, -0.15 * H, 1.94 * W, 0.2 * H);
    fillShaded(cr, shade(o.c1, 0.9), st, -W, -H, W, H);
    roundedRectPath(cr, -0.55 * W, -0.6 * H, 1.1 * W, 1.5 * H, 0.15 * W);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_new_path(cr);
    // The cap is a true half circle of radius 0.55 W, so its height follows the width: for W = 60
    // and H = 100 it rises to -93, and the bolt above it spans -97 to -77. The cross arms were
    // drawn before the barrel and show only at its sides.
    cairo_arc(cr, 0, -0.6 * H, 0.55 * W, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.15 * W, -0.97 * H, 0.3 * W, 0.2 * H);
    fillOutlined(cr, o.c1, st, 0.6);
    cairo_rectangle(cr, -0.7 * W, 0.75 * H, 1.4 * W, 0.15 * H);
    fillOutlined(cr, shade(o.c1, 0.8), st, 0.6);
}

void paintGnome(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    // The figure is built from the back to the front: boots, coat, face, beard, nose, hat. The hat
    // comes last because its brim at -0.3 H has to cover the upper part of the face.
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, side * 0.4 * W, 0.85 * H, 0.35 * W, 0.08 * H);
        fillOutlined(cr, kInk, st, 0.5);
    }
    polyPath(cr, {-0.8 * W, 0.82 * H, -0.6 * W, 0.0, 0.6 * W, 0.0, 0.8 * W, 0.82 * H});
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    cairo_arc(cr, 0, -0.15 * H, 0.45 * W, 0, 2 * M_PI);
    fillShaded(cr, kSkin, st, -W, -H, W, H);
    polyPath(cr, {-0.55 * W, -0.05 * H, 0.55 * W, -0.05 * H, 0, 0.45 * H});
    fillOutlined(cr, kWhite, st, 0.6);
    dot(cr, 0, -0.12 * H, 0.12 * W, rgb(0xe08a7a), st);
    if (o.variant == 1) {
        // The bent hat is left open here; the close below draws its brim from 0.65 W back to -0.65
        // W. Its tip droops to the right, at 0.95 W and -0.75 H, so it uses less height than the
        // straight hat.
        cairo_move_to(cr, -0.65 * W, -0.3 * H);
        cairo_curve_to(cr, -0.4 * W, -0.9 * H, 0.3 * W, -1.0 * H, 0.95 * W, -0.75 * H);
        cairo_curve_to(cr, 0.4 * W, -0.6 * H, 0.6 * W, -0.4 * H, 0.65 * W, -0.3 * H);
    } else
        polyPath(cr, {-0.65 * W, -0.3 * H, 0, -0.97 * H, 0.65 * W, -0.3 * H});
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
}

void paintWateringCan(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.8 * W, 0.1 * H);
    // The spout is stroked twice along the same line, with a dark edge of 0.8 on each side. Its
    // lower end lies behind the can, whose left side is at -0.45 W, so the can's body has to be
    // painted later. The same holds for the lower ends of the handle.
    cairo_move_to(cr, -0.4 * W, 0.2 * H);
    cairo_line_to(cr, -0.9 * W, -0.6 * H);
    strokeLine(cr, shade(o.c1, 0.6), st, 0.14 * H + 1.6);
    cairo_move_to(cr, -0.4 * W, 0.2 * H);
    cairo_line_to(cr, -0.9 * W, -0.6 * H);
    strokeLine(cr, o.c1, st, 0.14 * H);
    // The rose is an ellipse turned by -0.6 radians about the end of the spout. It is shifted
    // before it is turned, so it spins about its own middle and stays on the spout.
    cairo_save(cr);
    cairo_translate(cr, -0.9 * W, -0.65 * H);
    cairo_rotate(cr, -0.6);
    ellipsePath(cr, 0, 0, 0.08 * W, 0.2 * H);
    cairo_restore(cr);
    fillOutlined(cr, shade(o.c1, 0.9), st, 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, 0.3 * W, -0.35 * H, 0.35 * W, M_PI, 2 * M_PI);
    strokeLine(cr, shade(o.c1, 0.7), st, 0.1 * H);
    roundedRectPath(cr, -0.45 * W, -0.35 * H, 1.3 * W, 1.23 * H, 0.15 * W);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.45 * W, 0.35 * H, 1.3 * W, 0.12 * H);
    fillFlat(cr, shade(o.c1, 0.8), st);
}

void paintPotPlant(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    if (o.variant == 1) {
        // Five blades fan out from the pot. The outer ones end lower: their tips are at -0.97 H,
        // -0.82 H and -0.67 H for k = 0, 1 and 2 either side. They are drawn as strokes, so their
        // width is the same from root to tip.
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, k * 0.1 * W, 0.2 * H);
            cairo_curve_to(cr, k * 0.3 * W, -0.3 * H, k * 0.45 * W, -0.6 * H, k * 0.38 * W,
                           -0.97 * H + std::abs(k) * 0.15 * H);
            strokeLine(cr, kLeaf, st, 0.16 * W);
        }
    } else {
        const double b[4][3] = {
            {0, -0.5, 0.4}, {-0.5, -0.2, 0.35}, {0.5, -0.2, 0.35}, {0, -0.05, 0.35}};
        for (const auto& q : b) {
            ellipsePath(cr, q[0] * W, q[1] * H, std::min(q[2] * 1.2 * H, 0.45 * W), q[2] * H);
            fillShaded(cr, kLeaf, st, -W, -H, W, H);
        }
        const double d[5][2] = {
            {-0.45, -0.35}, {0.1, -0.7}, {0.5, -0.3}, {-0.1, -0.2}, {0.25, -0.05}};
        for (const auto& q : d) {
            cairo_arc(cr, q[0] * W, q[1] * H, 0.13 * W, 0, 2 * M_PI);
            fillOutlined(cr, o.c1, st, 0.5);
        }
    }
    // The pot is painted after the plant in both variants, so that stems and leaves reaching below
    // 0.1 H disappear into it. The rim comes last, over the pot's upper edge.
    polyPath(cr, {-0.75 * W, 0.15 * H, 0.75 * W, 0.15 * H, 0.55 * W, 0.9 * H, -0.55 * W, 0.9 * H});
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.8 * W, 0.1 * H, 1.6 * W, 0.16 * H);
    fillOutlined(cr, shade(o.c2, 1.1), st, 0.7);
}

void paintBirdhouse(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    cairo_rectangle(cr, -0.1 * W, 0.2 * H, 0.2 * W, 0.78 * H);
    fillShaded(cr, kWood, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.7 * W, -0.45 * H, 1.4 * W, 0.7 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The roof is a gable or a rounded lid. Both start at -0.97 H and end at or just above -0.4 H,
    // a little below the box's top edge at -0.45 H, so the same walls fit under either.
    if (o.variant == 1)
        roundedRectPath(cr, -0.97 * W, -0.97 * H, 1.94 * W, 0.55 * H, 0.4 * W);
    else
        polyPath(cr, {-0.97 * W, -0.4 * H, 0, -0.97 * H, 0.97 * W, -0.4 * H});
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    cairo_arc(cr, 0, -0.12 * H, 0.2 * W, 0, 2 * M_PI);
    fillFlat(cr, kInk, st);
    cairo_move_to(cr, 0, 0.12 * H);
    cairo_line_to(cr, 0.3 * W, 0.12 * H);
    strokeLine(cr, kWood, st, 1.2);
}

void paintCrate(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.97 * W, 0.1 * H);
    cairo_rectangle(cr, -0.9 * W, -0.9 * H, 1.8 * W, 1.78 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // Three lines divide the front into four planks: the face is 1.78 H high and 1.78 / 4 = 0.445.
    // If the height of the crate changes, this step has to follow.
    for (int k = 1; k < 4; ++k) {
        cairo_move_to(cr, -0.9 * W, -0.9 * H + k * 0.445 * H);
        cairo_line_to(cr, 0.9 * W, -0.9 * H + k * 0.445 * H);
    }
    strokeLine(cr, shade(o.c1, 0.7), st, 0.6);
    if (o.variant == 0) {
        cairo_move_to(cr, -0.8 * W, -0.8 * H);
        cairo_line_to(cr, 0.8 * W, 0.78 * H);
        strokeLine(cr, shade(o.c1, 0.8), st, 0.16 * W);
    }
    // The frame is a thick stroke along the crate's edge, painted last to cover the ends of the
    // planks and of the brace. A stroke lies half outside its path, so it reaches 0.9 W + 0.07 W =
    // 0.97 W and remains in the box.
    cairo_rectangle(cr, -0.9 * W, -0.9 * H, 1.8 * W, 1.78 * H);
    cairo_set_line_width(cr, 0.14 * W);
    setColor(cr, lit(st, shade(o.c1, 0.8)));
    cairo_stroke(cr);
}

void paintBarrel(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.97 * W, 0.1 * H);
    cairo_move_to(cr, -0.7 * W, -0.88 * H);
    // The sides bulge to 0.25 * 0.7 W + 0.75 * 1.0 W, about 0.93 W, although the control points
    // are at the full half width. The hoops end at 0.9 W, near that bulge.
    cairo_curve_to(cr, -1.0 * W, -0.3 * H, -1.0 * W, 0.3 * H, -0.7 * W, 0.88 * H);
    cairo_line_to(cr, 0.7 * W, 0.88 * H);
    cairo_curve_to(cr, 1.0 * W, 0.3 * H, 1.0 * W, -0.3 * H, 0.7 * W, -0.88 * H);
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    const int hoops = o.variant ? 2 : 3;
    // Three hoops sit at -0.55, 0 and 0.55 H, two at -0.4 and 0.4 H. Each sags by control points
    // 0.08 H lower, which suggests a round barrel seen from slightly above. They are gathered and
    // stroked once in the accent colour.
    for (int k = 0; k < hoops; ++k) {
        const double y = (hoops == 3 ? -0.55 + k * 0.55 : -0.4 + k * 0.8) * H;
        cairo_move_to(cr, -0.9 * W, y);
        cairo_curve_to(cr, -0.3 * W, y + 0.08 * H, 0.3 * W, y + 0.08 * H, 0.9 * W, y);
    }
    strokeLine(cr, o.c2, st, 0.08 * H);
}

void paintHouse(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.92 * H, 0.95 * W, 0.06 * H);
    const double roofBase = -0.2 * H;
    // The chimney is painted before the roof so that the roof covers its lower end, which reaches
    // down to -0.35 H, below the ridge at -0.8 H. The gabled variant has none.
    if (o.variant == 1) {
        cairo_rectangle(cr, 0.35 * W, -0.85 * H, 0.18 * W, 0.5 * H);
        fillShaded(cr, rgb(0x9a5a4a), st, -W, -H, W, H);
    }
    cairo_rectangle(cr, -0.8 * W, roofBase, 1.6 * W, 0.92 * H - roofBase);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    if (o.variant == 1)
        polyPath(cr,
                 {-0.97 * W, roofBase, -0.6 * W, -0.8 * H, 0.6 * W, -0.8 * H, 0.97 * W, roofBase});
    else
        polyPath(cr, {-0.97 * W, roofBase, 0, -0.97 * H, 0.97 * W, roofBase});
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    // The snow follows the same roof outline and adds a lip 0.06 H below the eaves, so it covers
    // the roof completely. The two shapes repeat the corners of the roofs above and have to be
    // changed along with them.
    if (st.snow) {
        if (o.variant == 1)
            polyPath(cr, {-0.97 * W, roofBase, -0.6 * W, -0.8 * H, 0.6 * W, -0.8 * H, 0.97 * W,
                          roofBase, 0.8 * W, roofBase + 0.06 * H, -0.8 * W, roofBase + 0.06 * H});
        else
            polyPath(cr, {-0.97 * W, roofBase, 0, -0.97 * H, 0.97 * W, roofBase, 0.8 * W,
                          roofBase + 0.06 * H, -0.8 * W, roofBase + 0.06 * H});
        fillOutlined(cr, kWhite, st, 0.6);
    }
    // The windows fade from pale blue to warm yellow as night rises. They are filled without lit,
    // so the panes keep their brightness while the walls take on the scene's light; the outline
    // does go through lit.
    const Color glass = mix(rgb(0xbfe3f2), rgb(0xffd870), st.night);
    for (int side = -1; side <= 1; side += 2) {
        cairo_rectangle(cr, side * 0.48 * W - 0.15 * W, 0.0, 0.3 * W, 0.3 * H);
        setColor(cr, glass);
        cairo_fill_preserve(cr);
        setColor(cr, shade(lit(st, o.c1), 0.45));
        cairo_set_line_width(cr, st.outline);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, -0.13 * W, 0.4 * H, 0.26 * W, 0.52 * H);
    fillOutlined(cr, shade(o.c2, 0.8), st);
}

void paintPyramid(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.97 * W, 0.07 * H);
    const double apexX = o.variant ? 0.2 * W : 0;
    // The sloping face on the light's side is lightened and the other darkened. drawObject negates
    // lightX when it mirrors an object, so for a flipped pyramid the choice swaps here, the
    // mirroring swaps it back, and the bright face still points to the light in the picture.
    const double light = st.lightX < 0 ? 1.12 : 0.78, dark = st.lightX < 0 ? 0.78 : 1.12;
    polyPath(cr, {-0.97 * W, 0.9 * H, apexX, -0.97 * H, 0.25 * W, 0.9 * H});
    fillOutlined(cr, shade(o.c1, light), st);
    polyPath(cr, {0.25 * W, 0.9 * H, apexX, -0.97 * H, 0.97 * W, 0.9 * H});
    fillOutlined(cr, shade(o.c1, dark), st);
    // The courses are lines at fifths of the way from the apex to the base, which is at -0.97 H +
    // 1.87 H = 0.9 H. Their ends move from the apex to the lower corners at the same rate: with
    // the apex at 0, t = 0.4 gives y = -0.22 H and x = -0.39 W and 0.39 W. They lie on the slopes
    // for a shifted apex too.
    for (int k = 1; k < 5; ++k) {
        const double t = k / 5.0;
        const double y = -0.97 * H + t * 1.87 * H;
        cairo_move_to(cr, apexX + (-0.97 * W - apexX) * t, y);
        cairo_line_to(cr, apexX + (0.97 * W - apexX) * t, y);
    }
    strokeLine(cr, withAlpha(shade(o.c1, 0.6), 0.6), st, 0.6);
}

void paintCat(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    // The tail is drawn before the body, which covers its root at 0.35 W. Variant 1 holds it up to
    // -0.35 H and the other curls it low. The two share the starting point, so the body need not
    // know which is used.
    cairo_move_to(cr, 0.35 * W, 0.8 * H);
    if (o.variant == 1)
        cairo_curve_to(cr, 0.97 * W, 0.8 * H, 0.97 * W, 0.0, 0.85 * W, -0.35 * H);
    else
        cairo_curve_to(cr, 0.97 * W, 0.85 * H, 0.97 * W, 0.5 * H, 0.75 * W, 0.35 * H);
    strokeLine(cr, shade(o.c1, 0.9), st, 0.13 * W);
    ellipsePath(cr, 0, 0.35 * H, 0.55 * W, 0.55 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The head's height is taken from the smaller of W and 0.9 H so that it does not grow tall in
    // a narrow box. Ears and eyes are placed from hy, and the head is painted after the ears to
    // cover their lower corners.
    const double hy = -0.45 * H, hr = 0.42 * std::min(W, H * 0.9);
    for (int side = -1; side <= 1; side += 2)
        polyPath(cr, {side * 0.15 * W, hy - 0.6 * hr, side * 0.45 * W, -0.97 * H, side * 0.55 * W,
                      hy - 0.1 * hr});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0, hy, 0.5 * W, hr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    for (int side = -1; side <= 1; side += 2) {
        // Each eye is a coloured ellipse with a narrow upright one on it: the pupil is 0.03 W by
        // 0.08 H, nearly as tall as the eye but much thinner, which makes a slit.
        ellipsePath(cr, side * 0.2 * W, hy - 0.05 * H, 0.08 * W, 0.1 * H);
        fillFlat(cr, rgb(0xc8e85a), st);
        ellipsePath(cr, side * 0.2 * W, hy - 0.05 * H, 0.03 * W, 0.08 * H);
        fillFlat(cr, kInk, st);
    }
    ellipsePath(cr, 0, 0.5 * H, 0.3 * W, 0.35 * H);
    fillFlat(cr, withAlpha(kWhite, 0.35), st);
}

void paintSunflower(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The flower head is as wide as the narrow box allows, and its centre lies one radius below
    // the top: for W = 25 and H = 100, R is 23.75 and hy is -76.25. The petals end at 0.6 R + 0.38
    // R = 0.98 R, so they just fit.
    const double R = 0.95 * W;
    const double hy = -H + R;
    cairo_move_to(cr, 0, 0.97 * H);
    cairo_line_to(cr, 0, hy);
    strokeLine(cr, shade(kLeaf, 0.85), st, std::max(1.6, 0.18 * W));
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The left leaf is higher than the right, at 0.2 H against 0.45 H, and each is turned
        // outwards by its side's sign. Both reach the stem with their inner ends.
        cairo_translate(cr, side * 0.45 * W, (side < 0 ? 0.2 : 0.45) * H);
        cairo_rotate(cr, side * 0.5);
        ellipsePath(cr, 0, 0, 0.45 * W, 0.06 * H);
        cairo_restore(cr);
        fillOutlined(cr, kLeaf, st, 0.5);
    }
    petalRing(cr, st, 10, hy, 0.6 * R, 0.38 * R, 0.18 * R, o.c1, 0.4);
    cairo_arc(cr, 0, hy, 0.42 * R, 0, 2 * M_PI);
    fillOutlined(cr, o.c2, st, 0.5);
}

void paintBirch(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // A birch squeezed against a picture edge keeps a trunk that fills most of its width.
    const double tw = (W < 0.12 * H ? 1.5 : 0.5) * W;
    ellipsePath(cr, 0, -0.7 * H, 0.97 * W, 0.27 * H);
    fillShaded(cr, st.snow ? mix(o.c2, kWhite, 0.75) : o.c2, st, -W, -H, W, H);
    cairo_rectangle(cr, -tw / 2, -0.6 * H, tw, 1.57 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The bark marks alternate between the left and right half of the trunk as they go down, at
    // steps of 0.2 H. They are measured from tw and not from W, so they fit both trunk widths.
    for (int k = 0; k < 7; ++k) {
        const double y = -0.5 * H + k * 0.2 * H;
        cairo_rectangle(cr, (k % 2 ? -tw / 2 : 0), y, tw / 2, 0.025 * H);
        fillFlat(cr, kInk, st);
    }
}

void paintFlag(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double px = -0.8 * W;
    cairo_move_to(cr, px, 0.97 * H);
    cairo_line_to(cr, px, -0.9 * H);
    strokeLine(cr, rgb(0xd0d0d8), st, std::max(1.2, 0.12 * W));
    dot(cr, px, -0.92 * H, std::max(1.2, 0.12 * W), rgb(0xf0d060), st);
    // The kind's usual aspect is 0.3, so this applies to boxes squeezed narrower than that. The
    // banner ignores the variant and returns early, and its stripe is 1.7 W long from the pole,
    // which stops short of 0.97 W.
    if (W < 0.3 * H) {
        // Too narrow for a flag that flies: a tall feather banner down the pole.
        cairo_move_to(cr, px, -0.88 * H);
        cairo_curve_to(cr, 0.6 * W, -0.9 * H, 0.97 * W, -0.6 * H, 0.97 * W, -0.2 * H);
        cairo_line_to(cr, 0.9 * W, 0.45 * H);
        cairo_line_to(cr, px, 0.4 * H);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        cairo_rectangle(cr, px, -0.3 * H, 1.7 * W, 0.12 * H);
        fillFlat(cr, o.c2, st);
        return;
    }
    if (o.variant == 1)
        polyPath(cr, {px, -0.85 * H, 0.97 * W, -0.65 * H, px, -0.45 * H});
    else
        polyPath(cr, {px, -0.85 * H, 0.97 * W, -0.85 * H, 0.97 * W, -0.45 * H, px, -0.45 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_rectangle(cr, px, -0.7 * H, 1.77 * W, 0.08 * H);
    // The stripe is a full-width rectangle, which would stick out beyond the tapering pennant of
    // variant 1. There it is painted with an alpha of 0 and so leaves no mark.
    fillFlat(cr, withAlpha(o.c2, o.variant ? 0 : 1), st);
}

// --- indoors ------------------------------------------------------------------------------

void paintCup(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    ellipsePath(cr, 0, 0.82 * H, 0.97 * W, 0.14 * H);
    fillOutlined(cr, kWhite, st);
    // The handle is the right half of a circle. The path is cleared first because an arc joins on
    // to any current point, and the ends of the handle lie under the cup, which is painted after
    // it.
    cairo_new_path(cr);
    cairo_arc(cr, 0.6 * W, 0.1 * H, 0.25 * W, -M_PI / 2, M_PI / 2);
    strokeLine(cr, shade(o.c1, 0.8), st, 0.1 * W + 1);
    polyPath(cr,
             {-0.65 * W, -0.35 * H, 0.65 * W, -0.35 * H, 0.5 * W, 0.78 * H, -0.5 * W, 0.78 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    if (o.variant == 1) {
        cairo_rectangle(cr, -0.6 * W, 0.05 * H, 1.2 * W, 0.15 * H);
        fillFlat(cr, kWhite, st);
    }
    // The steam bends first to the right and then to the left because its two control points are
    // 0.15 W off on opposite sides. It starts at -0.45 H, a little above the rim.
    for (double x : {-0.2, 0.15}) {
        cairo_move_to(cr, x * W, -0.45 * H);
        cairo_curve_to(cr, (x + 0.15) * W, -0.65 * H, (x - 0.15) * W, -0.8 * H, x * W, -0.95 * H);
        strokeLine(cr, withAlpha(kWhite, 0.7), st, 1.2);
    }
}

void paintTeapot(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The spout is traced twice for a dark edge of 0.8 on each side. Its lower end, at -0.5 W,
    // lies within the belly's half width of 0.65 W, so painting the belly later hides it, together
    // with both ends of the handle.
    cairo_move_to(cr, -0.5 * W, 0.3 * H);
    cairo_curve_to(cr, -0.8 * W, 0.2 * H, -0.8 * W, -0.2 * H, -0.97 * W, -0.45 * H);
    strokeLine(cr, shade(o.c1, 0.6), st, 0.12 * H + 1.6);
    cairo_move_to(cr, -0.5 * W, 0.3 * H);
    cairo_curve_to(cr, -0.8 * W, 0.2 * H, -0.8 * W, -0.2 * H, -0.97 * W, -0.45 * H);
    strokeLine(cr, o.c1, st, 0.12 * H);
    cairo_new_path(cr);
    cairo_arc(cr, 0.62 * W, 0.15 * H, 0.28 * W, -M_PI / 2, M_PI / 2);
    strokeLine(cr, shade(o.c1, 0.8), st, 0.1 * H);
    // Variant 1 is taller, and only upwards: the belly's top rises from -0.4 H to -0.55 H, and the
    // lid and knob below have matching pairs of heights. A new belly height needs new values in
    // all three places.
    ellipsePath(cr, 0, 0.2 * H, 0.65 * W, o.variant ? 0.75 * H : 0.6 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0, o.variant ? -0.55 * H : -0.42 * H, 0.3 * W, 0.1 * H);
    fillOutlined(cr, shade(o.c1, 0.9), st);
    dot(cr, 0, o.variant ? -0.7 * H : -0.6 * H, 0.08 * W, o.c2, st);
    cairo_rectangle(cr, -0.6 * W, 0.15 * H, 1.2 * W, 0.1 * H);
    fillFlat(cr, o.c2, st);
}

void paintJar(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    roundedRectPath(cr, -0.8 * W, -0.55 * H, 1.6 * W, 1.45 * H, 0.25 * W);
    fillShaded(cr, withAlpha(rgb(0xdff0f4), 0.9), st, -W, -H, W, H);
    // The contents are inset by 0.1 W on each side and stop at -0.2 H, below the glass's top at
    // -0.55 H, so clear glass shows round and above them. The lid is painted last of the large
    // parts and covers the neck.
    roundedRectPath(cr, -0.7 * W, -0.2 * H, 1.4 * W, 1.02 * H, 0.2 * W);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    if (o.variant == 1)
        roundedRectPath(cr, -0.6 * W, -0.97 * H, 1.2 * W, 0.45 * H, 0.3 * W);
    else
        polyPath(cr, {-0.97 * W, -0.55 * H, -0.7 * W, -0.95 * H, 0.7 * W, -0.95 * H, 0.97 * W,
                      -0.55 * H});
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    roundedRectPath(cr, -0.45 * W, 0.15 * H, 0.9 * W, 0.35 * H, 2);
    fillOutlined(cr, rgb(0xf7efd8), st, 0.6);
}

void paintFruit(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    // Variant 1 is a pear, drawn as one closed outline from the stalk down the right side, under
    // the base and up the left. The variants differ only in this path: the fill, stalk, leaf and
    // highlight below serve both.
    if (o.variant == 1) {
        cairo_move_to(cr, 0, -0.75 * H);
        cairo_curve_to(cr, 0.45 * W, -0.75 * H, 0.3 * W, -0.2 * H, 0.8 * W, 0.35 * H);
        cairo_curve_to(cr, 1.0 * W, 0.95 * H, -1.0 * W, 0.95 * H, -0.8 * W, 0.35 * H);
        cairo_curve_to(cr, -0.3 * W, -0.2 * H, -0.45 * W, -0.75 * H, 0, -0.75 * H);
        cairo_close_path(cr);
    } else {
        ellipsePath(cr, 0, 0.12 * H, 0.95 * W, 0.75 * H);
    }
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_move_to(cr, 0, -0.55 * H);
    cairo_line_to(cr, 0.05 * W, -0.95 * H);
    strokeLine(cr, kWood, st, 1.4);
    cairo_save(cr);
    cairo_translate(cr, 0.3 * W, -0.82 * H);
    cairo_rotate(cr, -0.4);
    ellipsePath(cr, 0, 0, 0.25 * W, 0.1 * H);
    cairo_restore(cr);
    fillOutlined(cr, kLeaf, st, 0.5);
    ellipsePath(cr, -0.4 * W, -0.1 * H, 0.12 * W, 0.18 * H);
    fillFlat(cr, withAlpha(kWhite, 0.35), st);
}

void paintClock(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // One radius taken from the smaller half size serves the case, the face and the hands, so the
    // clock stays round or square in any box.
    const double R = std::min(W, H) * 0.95;
    if (o.variant == 1) {
        roundedRectPath(cr, -R, -R, 2 * R, 2 * R, 0.2 * R);
        fillShaded(cr, o.c1, st, -R, -R, R, R);
    } else {
        cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
        fillShaded(cr, o.c1, st, -R, -R, R, R);
    }
    cairo_arc(cr, 0, 0, 0.78 * R, 0, 2 * M_PI);
    fillOutlined(cr, rgb(0xfbf8ee), st, 0.6);
    // Twelve ticks at 30 degree steps, between 0.6 R and 0.7 R, inside the face's edge at 0.78 R.
    // Both hands start with a move back to the centre so that they are separate lines in one
    // stroke.
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        cairo_move_to(cr, 0.6 * R * std::cos(a), 0.6 * R * std::sin(a));
        cairo_line_to(cr, 0.7 * R * std::cos(a), 0.7 * R * std::sin(a));
    }
    strokeLine(cr, kInk, st, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0.1 * R, -0.5 * R);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0.4 * R, 0.15 * R);
    strokeLine(cr, kInk, st, 1.4);
}

void paintFrame(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    cairo_rectangle(cr, -0.95 * W, -0.95 * H, 1.9 * W, 1.9 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    const double ix = 0.75 * W, iy = 0.75 * H;
    // The picture is clipped to the opening at 0.75 of the half sizes, because its parts are not
    // cut to fit: the land runs to the edges and the curve could stray over them. The thin line
    // round the opening is stroked after the restore, so that it is not cut in half.
    cairo_save(cr);
    cairo_rectangle(cr, -ix, -iy, 2 * ix, 2 * iy);
    cairo_clip(cr);
    if (o.variant == 0) {
        // fillVertical takes plain colours and no Style, so both ends of the sky are passed
        // through lit here. The other fills in the picture are given the Style directly.
        fillVertical(cr, -ix, -iy, 2 * ix, 2 * iy, lit(st, rgb(0x9fd0ee)), lit(st, rgb(0xe8f4f8)));
        cairo_move_to(cr, -ix, iy * 0.3);
        cairo_curve_to(cr, -0.3 * ix, -0.3 * iy, 0.2 * ix, 0.4 * iy, ix, 0.0);
        cairo_line_to(cr, ix, iy);
        cairo_line_to(cr, -ix, iy);
        cairo_close_path(cr);
        fillFlat(cr, o.c2, st);
        dot(cr, 0.45 * ix, -0.45 * iy, 0.2 * iy, rgb(0xffe070), st);
    } else {
        cairo_rectangle(cr, -ix, -iy, 2 * ix, 2 * iy);
        fillFlat(cr, rgb(0xf4ead4), st);
        cairo_arc(cr, 0, -0.1 * iy, 0.45 * std::min(ix, iy), 0, 2 * M_PI);
        fillOutlined(cr, o.c2, st, 0.6);
        // The lower block starts at 0.35 iy and is 0.65 iy high, so it ends exactly on the lower
        // edge of the opening. With the disc above it, partly covered by it, it makes a simple
        // portrait.
        cairo_rectangle(cr, -0.35 * ix, 0.35 * iy, 0.7 * ix, 0.65 * iy);
        fillOutlined(cr, o.c2, st, 0.6);
    }
    cairo_restore(cr);
    cairo_rectangle(cr, -ix, -iy, 2 * ix, 2 * iy);
    cairo_set_line_width(cr, 1.0);
    setColor(cr, shade(lit(st, o.c1), 0.5));
    cairo_stroke(cr);
}

void paintWindow(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // Night moves the glass from the window's own accent colour towards a warm yellow. This mixed
    // colour is the base for both ends of the gradient below, so the shading keeps the same tint.
    const Color glass = mix(o.c2, rgb(0xffd870), st.night);
    // Traces the outline of the glass for three variants: an arched window, a round one, and a
    // plain rectangle for any other value. For the arch, the straight side ends exactly where the
    // half circle begins, at -0.55 W and -0.3 H, so the line cairo adds to the arc has no length.
    auto pane = [&] {
        cairo_new_path(cr);
        if (o.variant == 1) {
            cairo_move_to(cr, -0.55 * W, 0.8 * H);
            cairo_line_to(cr, -0.55 * W, -0.3 * H);
            cairo_arc(cr, 0, -0.3 * H, 0.55 * W, M_PI, 2 * M_PI);
            cairo_line_to(cr, 0.55 * W, 0.8 * H);
            cairo_close_path(cr);
        } else if (o.variant == 2) {
            const double R = std::min(0.85 * W, 0.85 * H);
            cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
        } else {
            cairo_rectangle(cr, -0.55 * W, -0.8 * H, 1.1 * W, 1.6 * H);
        }
    };
    // A round window has neither shutters nor sill. For the others the shutters are given their
    // left edges directly, -0.97 W and 0.6 W, because a rectangle is measured from the left. All
    // are painted before the glass.
    if (o.variant != 2) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_rectangle(cr, side < 0 ? -0.97 * W : 0.6 * W, -0.8 * H, 0.37 * W, 1.6 * H);
            fillShaded(cr, o.c1, st, -W, -H, W, H);
        }
        cairo_rectangle(cr, -0.7 * W, 0.8 * H, 1.4 * W, 0.15 * H);
        fillOutlined(cr, rgb(0xe8e2d6), st, 0.6);
    }
    pane();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -H, 0, H);
    const Color gl = lit(st, glass), gd = lit(st, shade(glass, 0.75));
    cairo_pattern_add_color_stop_rgb(g, 0, gl.r, gl.g, gl.b);
    cairo_pattern_add_color_stop_rgb(g, 1, gd.r, gd.g, gd.b);
    cairo_set_source(cr, g);
    // The fill keeps the path so that the window's frame can be stroked along the same outline.
    // The round variant has a heavy frame of 0.18 W in the main colour, the others a thin pale
    // one. The pattern may be released between the two since the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, lit(st, o.variant == 2 ? o.c1 : rgb(0xf4f0e8)));
    cairo_set_line_width(cr, o.variant == 2 ? 0.18 * W : 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -0.85 * H);
    cairo_line_to(cr, 0, 0.8 * H);
    cairo_move_to(cr, -0.55 * W, 0.05 * H);
    cairo_line_to(cr, 0.55 * W, 0.05 * H);
    cairo_save(cr);
    pane();
    cairo_clip(cr);
    strokeLine(cr, rgb(0xf4f0e8), st, 1.6);
    cairo_restore(cr);
}

void paintSign(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    cairo_move_to(cr, -0.97 * W, -0.85 * H);
    cairo_line_to(cr, 0.6 * W, -0.85 * H);
    strokeLine(cr, kInk, st, 1.6);
    // Two short chains hang from the rod down to -0.5 H. The board is painted after them and
    // covers their lower ends where it reaches that high.
    for (double x : {-0.5, 0.4}) {
        cairo_move_to(cr, x * W, -0.85 * H);
        cairo_line_to(cr, x * W, -0.5 * H);
    }
    strokeLine(cr, kInk, st, 0.8);
    if (o.variant == 1)
        ellipsePath(cr, -0.05 * W, 0.2 * H, 0.85 * W, 0.75 * H);
    else
        roundedRectPath(cr, -0.9 * W, -0.5 * H, 1.7 * W, 1.45 * H, 3);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // A cup: the sign of a café.
    roundedRectPath(cr, -0.35 * W, -0.05 * H, 0.5 * W, 0.6 * H, 2);
    fillOutlined(cr, o.c2, st, 0.6);
    // The handle's arc starts from an empty path so that no line joins it to an earlier point. Its
    // centre at 0.17 W is just outside the cup's right edge at 0.15 W.
    cairo_new_path(cr);
    cairo_arc(cr, 0.17 * W, 0.25 * H, 0.14 * W, -M_PI / 2, M_PI / 2);
    strokeLine(cr, o.c2, st, 1.6);
}

void paintCandle(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    glow(cr, 0, -0.75 * H, W * 0.97, rgb(0xffd080), 0.4 + 0.4 * st.night);
    cairo_rectangle(cr, -0.45 * W, -0.55 * H, 0.9 * W, 1.42 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0, 0.9 * H, 0.95 * W, 0.07 * H);
    fillOutlined(cr, o.c2, st, 0.6);
    // The flame and its pale core are filled through setColor and cairo_fill, without the Style,
    // so they look the same by day and by night. What night changes is the glow behind, from 0.4
    // to 0.8.
    ellipsePath(cr, 0, -0.78 * H, 0.25 * W, 0.17 * H);
    setColor(cr, rgb(0xffc040));
    cairo_fill(cr);
    ellipsePath(cr, 0, -0.74 * H, 0.12 * W, 0.09 * H);
    setColor(cr, rgb(0xfff6c0));
    cairo_fill(cr);
}

void paintBottle(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // The outline goes round from the left of the neck, and the shoulder curves on the two sides
    // mirror each other with their points in reverse order. The cork covers the top 0.12 H and is
    // slightly wider than the neck, 0.35 W against 0.3 W.
    cairo_move_to(cr, -0.3 * W, -0.97 * H);
    cairo_line_to(cr, 0.3 * W, -0.97 * H);
    cairo_line_to(cr, 0.3 * W, -0.5 * H);
    cairo_curve_to(cr, 0.9 * W, -0.35 * H, 0.9 * W, -0.3 * H, 0.9 * W, -0.1 * H);
    cairo_line_to(cr, 0.9 * W, 0.9 * H);
    cairo_line_to(cr, -0.9 * W, 0.9 * H);
    cairo_line_to(cr, -0.9 * W, -0.1 * H);
    cairo_curve_to(cr, -0.9 * W, -0.3 * H, -0.9 * W, -0.35 * H, -0.3 * W, -0.5 * H);
    cairo_close_path(cr);
    fillShaded(cr, withAlpha(o.c1, 0.95), st, -W, -H, W, H);
    cairo_rectangle(cr, -0.9 * W, 0.1 * H, 1.8 * W, 0.35 * H);
    fillOutlined(cr, o.c2, st, 0.5);
    cairo_rectangle(cr, -0.35 * W, -0.97 * H, 0.7 * W, 0.12 * H);
    fillFlat(cr, kWood, st);
}

// --- animals ------------------------------------------------------------------------------

void paintCow(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.85 * W, 0.09 * H);
    // The x values are the middles of the legs, and 0.055 is half a leg's width. The hooves are
    // painted in the same loop, over the lower end of each leg. The body comes later and covers
    // the legs from its lower edge at 0.28 H upwards.
    for (double x : {-0.58, -0.36, 0.22, 0.44}) {
        cairo_rectangle(cr, (x - 0.055) * W, 0.05 * H, 0.11 * W, 0.8 * H);
        fillShaded(cr, shade(o.c1, 0.9), st, -W, -H, W, H);
        cairo_rectangle(cr, (x - 0.055) * W, 0.78 * H, 0.11 * W, 0.1 * H);
        fillFlat(cr, kInk, st);
    }
    cairo_move_to(cr, -0.74 * W, -0.3 * H);
    cairo_curve_to(cr, -0.9 * W, -0.1 * H, -0.92 * W, 0.15 * H, -0.88 * W, 0.35 * H);
    strokeLine(cr, shade(o.c1, 0.8), st, 0.03 * W + 0.8);
    dot(cr, -0.88 * W, 0.38 * H, 0.05 * W, kInk, st);
    // The body's outline is a closure because it is filled once and then used again as a clip for
    // the patches. The patches are allowed to hang over the edge, as a coat's pattern does, and
    // are trimmed by it.
    auto body = [&] { roundedRectPath(cr, -0.78 * W, -0.5 * H, 1.38 * W, 0.78 * H, 0.32 * H); };
    body();
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    if (o.variant == 0) {
        cairo_save(cr);
        body();
        cairo_clip(cr);
        for (const auto& p : {std::array<double, 3>{-0.45, -0.25, 0.2},
                              {0.05, 0.0, 0.24},
                              {0.4, -0.35, 0.16},
                              {-0.2, 0.2, 0.14}}) {
            ellipsePath(cr, p[0] * W, p[1] * H, p[2] * W, p[2] * 1.4 * H);
            fillFlat(cr, o.c2, st);
        }
        cairo_restore(cr);
    }
    ellipsePath(cr, 0.05 * W, 0.3 * H, 0.12 * W, 0.09 * H);
    fillOutlined(cr, rgb(0xf0a8b0), st, 0.5);
    // Head, turned towards the viewer.
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, 0.72 * W + side * 0.2 * W, -0.6 * H, 0.08 * W, 0.06 * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        polyPath(cr, {0.72 * W + side * 0.08 * W, -0.72 * H, 0.72 * W + side * 0.13 * W, -0.95 * H,
                      0.72 * W + side * 0.15 * W, -0.7 * H});
        fillOutlined(cr, rgb(0xf2ead8), st, 0.5);
    }
    ellipsePath(cr, 0.72 * W, -0.45 * H, 0.16 * W, 0.3 * H);
    // In the patched variant the head has the body's colour; in the plain one it is a little
    // lighter, since there are no patches to set it off from the body behind.
    fillShaded(cr, o.variant == 0 ? o.c1 : shade(o.c1, 1.15), st, -W, -H, W, H);
    ellipsePath(cr, 0.72 * W, -0.22 * H, 0.14 * W, 0.12 * H);
    fillOutlined(cr, rgb(0xf0b8b8), st, 0.5);
    for (int side = -1; side <= 1; side += 2) {
        dot(cr, 0.72 * W + side * 0.06 * W, -0.58 * H, 0.025 * W, kInk, st);
        dot(cr, 0.72 * W + side * 0.05 * W, -0.22 * H, 0.018 * W, shade(rgb(0xf0b8b8), 0.6), st);
    }
}

void paintRabbit(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.8 * W, 0.09 * H);
    dot(cr, -0.62 * W, 0.35 * H, 0.2 * W, shade(o.c1, 1.25), st);
    ellipsePath(cr, -0.1 * W, 0.35 * H, 0.6 * W, 0.5 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0.1 * W, 0.78 * H, 0.3 * W, 0.1 * H);
    fillShaded(cr, shade(o.c1, 1.1), st, -W, -H, W, H);
    const double hx = 0.42 * W, hy = -0.15 * H;
    // The ears are drawn before the head so that the head covers their roots. Standing ears are
    // ellipses turned about their own middle, placed half a box above the head's centre.
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        if (o.variant == 0) {
            cairo_translate(cr, hx + (k ? 0.14 : -0.1) * W, hy - 0.5 * H);
            cairo_rotate(cr, k ? 0.25 : -0.1);
            ellipsePath(cr, 0, 0, 0.11 * W, 0.38 * H);
        } else {
            // For hanging ears the origin is put at the side of the head and turned first, and the
            // ellipse is then set 0.18 H along the turned axis. The ear thus swings about its root
            // like a pendulum: 0.9 radians takes the left one down and to the left, and -0.9 the
            // right one down and to the right.
            cairo_translate(cr, hx + (k ? 0.28 : -0.22) * W, hy - 0.05 * H);
            cairo_rotate(cr, k ? -0.9 : 0.9);
            ellipsePath(cr, 0, 0.18 * H, 0.1 * W, 0.3 * H);
        }
        cairo_restore(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    ellipsePath(cr, hx, hy, 0.3 * W, 0.28 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    eye(cr, hx + 0.12 * W, hy - 0.05 * H, 0.06 * H, st);
    dot(cr, hx + 0.28 * W, hy + 0.06 * H, 0.035 * H, rgb(0xe88a9a), st);
}

void paintPigeon(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.7 * W, 0.08 * H);
    for (double x : {-0.08, 0.12}) {
        cairo_move_to(cr, x * W, 0.45 * H);
        cairo_line_to(cr, x * W, 0.88 * H);
        cairo_line_to(cr, (x + 0.12) * W, 0.88 * H);
    }
    strokeLine(cr, rgb(0xd86a5a), st, 0.05 * W + 0.6);
    polyPath(cr, {-0.55 * W, 0.1 * H, -0.97 * W, 0.35 * H, -0.9 * W, 0.5 * H, -0.45 * W, 0.35 * H});
    fillOutlined(cr, shade(o.c1, 0.75), st);
    ellipsePath(cr, -0.05 * W, 0.15 * H, 0.55 * W, 0.38 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, -0.2 * W, 0.05 * H, 0.35 * W, 0.2 * H);
    fillOutlined(cr, shade(o.c1, 0.85), st, 0.6);
    const bool pecking = o.variant == 1;
    // Pecking moves the head forwards and down to 0.5 H; otherwise it is up at -0.55 H. The neck
    // is a thick stroke from a fixed point in the body to this spot, and beak and eye are offsets
    // from it, so one pair of values moves the whole head.
    const double hx = pecking ? 0.62 * W : 0.42 * W, hy = pecking ? 0.5 * H : -0.55 * H;
    cairo_move_to(cr, 0.3 * W, -0.05 * H);
    cairo_line_to(cr, hx, hy);
    strokeLine(cr, o.c2, st, 0.26 * W);
    dot(cr, hx, hy, 0.2 * W, shade(o.c1, 0.95), st);
    polyPath(cr, {hx + 0.16 * W, hy - 0.05 * H, hx + 0.36 * W, hy + 0.05 * H, hx + 0.16 * W,
                  hy + 0.12 * H});
    fillFlat(cr, rgb(0x5a5050), st);
    dot(cr, hx + 0.06 * W, hy - 0.05 * H, 0.05 * W, rgb(0xe86a2a), st);
}

void paintOwl(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // Perched on a short branch.
    cairo_move_to(cr, -0.97 * W, 0.85 * H);
    cairo_line_to(cr, 0.97 * W, 0.8 * H);
    strokeLine(cr, kWood, st, 0.1 * H);
    for (int side = -1; side <= 1; side += 2)
        polyPath(
            cr, {side * 0.3 * W, -0.75 * H, side * 0.6 * W, -0.97 * H, side * 0.65 * W, -0.55 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_move_to(cr, 0, -0.8 * H);
    cairo_curve_to(cr, 0.85 * W, -0.8 * H, 0.85 * W, 0.8 * H, 0, 0.8 * H);
    cairo_curve_to(cr, -0.85 * W, 0.8 * H, -0.85 * W, -0.8 * H, 0, -0.8 * H);
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0, 0.35 * H, 0.42 * W, 0.38 * H);
    fillFlat(cr, shade(o.c1, 1.35), st);
    // Nine small arcs in three rows make the breast feathers. From 0.2 to pi - 0.2 the arc runs
    // along the underside of its circle, as y grows downwards, so each looks like a shallow cup.
    for (int k = 0; k < 3; ++k)
        for (int j = -1; j <= 1; ++j) {
            // Without a fresh sub-path cairo would draw a line from the end of one feather to the
            // start of the next. This lets the nine arcs share a single stroke.
            cairo_new_sub_path(cr);
            cairo_arc(cr, j * 0.18 * W, (0.15 + k * 0.18) * H, 0.07 * W, 0.2, M_PI - 0.2);
        }
    strokeLine(cr, shade(o.c1, 0.7), st, 0.8);
    for (int side = -1; side <= 1; side += 2) {
        // Three discs of falling size, 0.26 W, 0.14 W and 0.07 W, on the same centre: the pale
        // face disc, the iris in the accent colour, and the pupil. Their order matters, since each
        // is painted over the larger one.
        dot(cr, side * 0.28 * W, -0.35 * H, 0.26 * W, rgb(0xf4ecd8), st);
        dot(cr, side * 0.28 * W, -0.35 * H, 0.14 * W, o.c2, st);
        dot(cr, side * 0.28 * W, -0.35 * H, 0.07 * W, kInk, st);
    }
    polyPath(cr, {-0.08 * W, -0.2 * H, 0.08 * W, -0.2 * H, 0, -0.02 * H});
    fillOutlined(cr, rgb(0xe8a030), st, 0.5);
    for (int side = -1; side <= 1; side += 2)
        for (int k = -1; k <= 1; ++k) {
            // Each foot is three claws that spread slightly, from steps of 0.05 W to 0.07 W. They
            // end at 0.85 H, within the thickness of the branch, which was painted first, so the
            // owl grips it from the front.
            cairo_move_to(cr, side * 0.2 * W + k * 0.05 * W, 0.72 * H);
            cairo_line_to(cr, side * 0.2 * W + k * 0.07 * W, 0.85 * H);
        }
    strokeLine(cr, rgb(0xe8a030), st, 1.2);
}

void paintFox(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.85 * W, 0.08 * H);
    // Bushy tail with a white tip.
    cairo_move_to(cr, -0.45 * W, 0.1 * H);
    cairo_curve_to(cr, -0.95 * W, -0.1 * H, -0.95 * W, 0.6 * H, -0.6 * W, 0.7 * H);
    cairo_curve_to(cr, -0.6 * W, 0.45 * H, -0.5 * W, 0.35 * H, -0.35 * W, 0.3 * H);
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, -0.72 * W, 0.6 * H, 0.1 * W, 0.12 * H);
    fillFlat(cr, kWhite, st);
    for (double x : {-0.3, -0.15, 0.25, 0.38}) {
        cairo_rectangle(cr, (x - 0.04) * W, 0.2 * H, 0.08 * W, 0.65 * H);
        fillShaded(cr, shade(o.c1, 0.8), st, -W, -H, W, H);
        cairo_rectangle(cr, (x - 0.04) * W, 0.72 * H, 0.08 * W, 0.15 * H);
        fillFlat(cr, kInk, st);
    }
    ellipsePath(cr, 0.02 * W, 0.15 * H, 0.48 * W, 0.3 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0.1 * W, 0.3 * H, 0.28 * W, 0.12 * H);
    fillFlat(cr, withAlpha(kWhite, 0.85), st);
    // Ears, face, muzzle, nose and eye are offsets from this one point, so the head can be moved
    // by two numbers. The face's right corner at hx + 0.38 W comes to 0.96 W, and the nose is set
    // almost on it.
    const double hx = 0.58 * W, hy = -0.3 * H;
    for (int side = -1; side <= 1; side += 2)
        polyPath(cr, {hx + side * 0.05 * W, hy - 0.2 * H, hx + side * 0.18 * W, hy - 0.65 * H,
                      hx + side * 0.26 * W, hy - 0.1 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    polyPath(cr, {hx - 0.24 * W, hy - 0.15 * H, hx + 0.24 * W, hy - 0.15 * H, hx + 0.38 * W,
                  hy + 0.25 * H, hx, hy + 0.35 * H, hx - 0.2 * W, hy + 0.2 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    polyPath(cr, {hx + 0.05 * W, hy + 0.1 * H, hx + 0.38 * W, hy + 0.25 * H, hx, hy + 0.35 * H});
    fillFlat(cr, kWhite, st);
    dot(cr, hx + 0.37 * W, hy + 0.24 * H, 0.04 * W, kInk, st);
    dot(cr, hx + 0.1 * W, hy - 0.02 * H, 0.035 * W, kInk, st);
}

void paintDeer(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.92 * H, 0.75 * W, 0.06 * H);
    for (double x : {-0.45, -0.28, 0.22, 0.38}) {
        cairo_move_to(cr, x * W, 0.1 * H);
        cairo_line_to(cr, x * W, 0.9 * H);
    }
    strokeLine(cr, shade(o.c1, 0.8), st, 0.07 * W);
    ellipsePath(cr, -0.05 * W, 0.1 * H, 0.55 * W, 0.2 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    for (const auto& p : {std::array<double, 2>{-0.3, 0.02}, {-0.1, 0.12}, {0.1, 0.0}})
        dot(cr, p[0] * W, p[1] * H, 0.035 * W, withAlpha(kWhite, 0.8), st);
    polyPath(cr, {0.3 * W, 0.0, 0.45 * W, -0.45 * H, 0.62 * W, -0.45 * H, 0.5 * W, 0.1 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    const double hx = 0.6 * W, hy = -0.48 * H;
    // Only variant 0 has antlers. They are drawn before the ears and head, which cover their
    // roots.
    if (o.variant == 0) {
        for (int side = -1; side <= 1; side += 2) {
            const double bx = hx + side * 0.08 * W;
            cairo_move_to(cr, bx, hy - 0.08 * H);
            cairo_line_to(cr, bx + side * 0.15 * W, hy - 0.45 * H);
            // The side branches start on the main beam, which climbs from 0.08 H to 0.45 H above
            // hy while moving out by 0.15 W: at 0.07 W along it is about 0.25 H up, and at 0.12 W
            // about 0.37 H. A change to the beam's ends means working out both starting points
            // again. The highest tip is at -0.98 H.
            cairo_move_to(cr, bx + side * 0.07 * W, hy - 0.25 * H);
            cairo_line_to(cr, bx + side * 0.25 * W, hy - 0.3 * H);
            cairo_move_to(cr, bx + side * 0.12 * W, hy - 0.37 * H);
            cairo_line_to(cr, bx + side * 0.05 * W, hy - 0.5 * H);
        }
        strokeLine(cr, rgb(0x8a6a48), st, 0.035 * W + 0.6);
    }
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, hx + side * 0.15 * W, hy - 0.05 * H, 0.09 * W, 0.04 * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    ellipsePath(cr, hx + 0.05 * W, hy + 0.02 * H, 0.1 * W, 0.1 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, hx + 0.16 * W, hy + 0.06 * H, 0.08 * W, 0.05 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    dot(cr, hx + 0.23 * W, hy + 0.05 * H, 0.025 * W, kInk, st);
    dot(cr, hx + 0.07 * W, hy - 0.01 * H, 0.02 * W, kInk, st);
    dot(cr, -0.58 * W, 0.0, 0.06 * W, kWhite, st);
}

void paintCamel(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.92 * H, 0.8 * W, 0.06 * H);
    for (double x : {-0.5, -0.35, 0.25, 0.4}) {
        cairo_move_to(cr, x * W, 0.05 * H);
        cairo_line_to(cr, x * W, 0.9 * H);
    }
    strokeLine(cr, shade(o.c1, 0.85), st, 0.07 * W);
    cairo_move_to(cr, -0.7 * W, 0.2 * H);
    // Variant 0 has two humps that meet in a dip at -0.2 H, the other a single broad one. Both
    // begin at the rump and end at 0.5 W and height 0, so the belly curve that follows closes
    // either outline.
    if (o.variant == 0) {
        cairo_curve_to(cr, -0.7 * W, -0.8 * H, -0.2 * W, -0.8 * H, -0.12 * W, -0.2 * H);
        cairo_curve_to(cr, 0.0, -0.75 * H, 0.45 * W, -0.75 * H, 0.5 * W, 0.0);
    } else {
        cairo_curve_to(cr, -0.7 * W, -0.95 * H, 0.5 * W, -0.95 * H, 0.5 * W, 0.0);
    }
    cairo_line_to(cr, 0.5 * W, 0.25 * H);
    cairo_curve_to(cr, 0.2 * W, 0.35 * H, -0.4 * W, 0.35 * H, -0.7 * W, 0.2 * H);
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The neck is a stroke in the body's own colour, starting inside the body at 0.45 W so that
    // the two run together. The head is painted over its upper end.
    cairo_move_to(cr, 0.45 * W, 0.0);
    cairo_curve_to(cr, 0.65 * W, 0.05 * H, 0.7 * W, -0.3 * H, 0.72 * W, -0.55 * H);
    strokeLine(cr, o.c1, st, 0.12 * W);
    ellipsePath(cr, 0.8 * W, -0.6 * H, 0.16 * W, 0.1 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    dot(cr, 0.8 * W, -0.65 * H, 0.025 * W, kInk, st);
    cairo_move_to(cr, -0.68 * W, 0.1 * H);
    cairo_line_to(cr, -0.82 * W, 0.45 * H);
    strokeLine(cr, shade(o.c1, 0.7), st, 1.2);
    // A saddle blanket in the accent colour.
    polyPath(cr, {-0.25 * W, -0.3 * H, 0.15 * W, -0.3 * H, 0.2 * W, 0.1 * H, -0.3 * W, 0.1 * H});
    fillOutlined(cr, o.c2, st, 0.6);
}

void paintSnail(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.9 * W, 0.08 * H);
    // The foot, the neck and the head are one closed outline in a fixed colour; only the shell
    // takes the object's colour. The shell is painted later and covers the back where it sits.
    cairo_move_to(cr, -0.95 * W, 0.85 * H);
    cairo_line_to(cr, 0.6 * W, 0.85 * H);
    cairo_curve_to(cr, 0.75 * W, 0.85 * H, 0.8 * W, 0.5 * H, 0.7 * W, -0.1 * H);
    cairo_line_to(cr, 0.55 * W, -0.1 * H);
    cairo_curve_to(cr, 0.5 * W, 0.4 * H, 0.4 * W, 0.5 * H, 0.0, 0.55 * H);
    cairo_line_to(cr, -0.85 * W, 0.6 * H);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0xd8c8a0), st, -W, -H, W, H);
    for (int side = 0; side < 2; ++side) {
        const double x = 0.62 * W + side * 0.12 * W;
        cairo_move_to(cr, 0.63 * W, -0.05 * H);
        cairo_line_to(cr, x, -0.6 * H);
        strokeLine(cr, rgb(0xb8a880), st, 1.0);
        dot(cr, x, -0.62 * H, 0.04 * W, kInk, st);
    }
    // The shell stays a circle because its radius comes from the smaller of the two half sizes. It
    // gives fillShaded its own bounds and not the whole snail's.
    const double cx = -0.2 * W, cy = 0.05 * H, R = std::min(0.55 * W, 0.55 * H);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    fillShaded(cr, o.c1, st, cx - R, cy - R, cx + R, cy + R);
    cairo_move_to(cr, cx, cy);
    // The whorl is a spiral of short straight steps: the radius grows evenly with the angle from 0
    // to 0.85 R over 5.5 pi, that is two and three quarter turns. A step of 0.2 radians makes
    // about 87 points, close enough together to look curved, and the last stays inside the shell's
    // edge.
    for (double a = 0; a < 5.5 * M_PI; a += 0.2) {
        const double rr = R * 0.85 * a / (5.5 * M_PI);
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    strokeLine(cr, shade(o.c1, 0.6), st, 1.2);
}

void paintDuck(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // Swimming: ripples under the body.
    ellipsePath(cr, 0, 0.8 * H, 0.97 * W, 0.15 * H);
    fillFlat(cr, withAlpha(kWhite, 0.35), st);
    // The body is left with a straight edge from the breast to the back and closes at the raised
    // tail, at -0.9 W and -0.2 H. It reaches down into the pale ripple, which was painted first,
    // so the duck sits in the water.
    cairo_move_to(cr, -0.9 * W, 0.1 * H);
    cairo_curve_to(cr, -0.9 * W, 0.9 * H, 0.6 * W, 0.9 * H, 0.6 * W, 0.3 * H);
    cairo_line_to(cr, 0.1 * W, 0.1 * H);
    cairo_curve_to(cr, -0.4 * W, -0.1 * H, -0.7 * W, 0.0, -0.9 * W, -0.2 * H);
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, -0.15 * W, 0.35 * H, 0.35 * W, 0.18 * H);
    fillOutlined(cr, shade(o.c1, 0.85), st, 0.6);
    cairo_arc(cr, 0.45 * W, -0.35 * H, 0.28 * W, 0, 2 * M_PI);
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    polyPath(cr, {0.68 * W, -0.4 * H, 0.97 * W, -0.3 * H, 0.68 * W, -0.2 * H});
    fillOutlined(cr, rgb(0xf0a020), st, 0.6);
    dot(cr, 0.52 * W, -0.45 * H, 0.05 * W, kInk, st);
}

void paintFishSchool(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    static const double layouts[2][7][3] = {{{-0.6, -0.5, 1.0},
                                             {0.05, -0.65, 0.9},
                                             {0.6, -0.35, 1.0},
                                             {-0.3, 0.0, 1.1},
                                             {0.35, 0.15, 0.95},
                                             {-0.65, 0.55, 0.9},
                                             {0.1, 0.6, 1.0}},
                                            {{-0.6, -0.1, 1.0},
                                             {-0.2, -0.55, 0.95},
                                             {0.2, -0.2, 1.1},
                                             {0.6, -0.6, 0.9},
                                             {0.6, 0.3, 1.0},
                                             {-0.25, 0.45, 0.9},
                                             {0.25, 0.65, 0.95}}};
    // Rows are x, y and size. The position is a fraction of the room left after the fish's own
    // size, so no fish leaves the box: with size 1.0 a fish is 0.3 W in half length, x = 0.6 gives
    // a centre at 0.6 * 0.7 W = 0.42 W, and its tail ends at 0.72 W.
    for (const auto& f : layouts[o.variant % 2]) {
        const double fw = 0.3 * W * f[2], fh = 0.17 * H * f[2];
        const double x = f[0] * (W - fw), y = f[1] * (H - fh);
        polyPath(cr, {x + 0.6 * fw, y, x + fw, y - 0.7 * fh, x + fw, y + 0.7 * fh});
        fillOutlined(cr, o.c2, st, 0.5);
        ellipsePath(cr, x - 0.1 * fw, y, 0.72 * fw, fh);
        // Each fish is shaded in its own small box and so looks like a whole fish; with the box of
        // the school, those at one side would all come out alike. The tail is drawn before the
        // body, which covers its point.
        fillShaded(cr, o.c1, st, x - fw, y - fh, x + fw, y + fh);
        dot(cr, x - 0.5 * fw, y - 0.15 * fh, 0.14 * fh, kInk, st);
    }
}

// --- out of doors, made or grown ----------------------------------------------------------

void paintFence(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.97 * W, 0.07 * H);
    if (o.variant == 0) {
        const int n = 6;
        // The width is shared out among six pickets. Each takes 0.76 of its share with 0.12 free
        // on either side, so gaps between pickets are 0.24 of a share and the fence ends with half
        // a gap at both sides. The rails are painted first and show in the gaps.
        const double pw = 1.94 * W / n;
        for (double y : {-0.2, 0.45}) {
            cairo_rectangle(cr, -0.97 * W, y * H, 1.94 * W, 0.14 * H);
            fillShaded(cr, shade(o.c1, 0.9), st, -W, -H, W, H);
        }
        for (int k = 0; k < n; ++k) {
            const double x = -0.97 * W + k * pw + 0.12 * pw, w = 0.76 * pw;
            polyPath(cr, {x, 0.9 * H, x, -0.7 * H, x + w / 2, -0.97 * H, x + w, -0.7 * H, x + w,
                          0.9 * H});
            fillShaded(cr, o.c1, st, -W, -H, W, H);
        }
    } else {
        for (double x : {-0.88, 0.0, 0.88}) {
            cairo_rectangle(cr, (x - 0.07) * W, -0.85 * H, 0.14 * W, 1.75 * H);
            fillShaded(cr, shade(o.c1, 0.85), st, -W, -H, W, H);
        }
        // The two rails are slightly askew: the right end is 0.05 H higher than the left. The snow
        // is a strip 0.07 H deep that follows the same slant above the rail's upper edge. Posts
        // come first so that the rails cross in front of them.
        for (double y : {-0.6, 0.1}) {
            polyPath(cr, {-0.97 * W, y * H, 0.97 * W, (y - 0.05) * H, 0.97 * W, (y + 0.17) * H,
                          -0.97 * W, (y + 0.22) * H});
            fillShaded(cr, o.c1, st, -W, -H, W, H);
            if (st.snow) {
                polyPath(cr, {-0.97 * W, y * H, 0.97 * W, (y - 0.05) * H, 0.97 * W, (y - 0.12) * H,
                              -0.97 * W, (y - 0.07) * H});
                fillFlat(cr, kWhite, st);
            }
        }
    }
}

void paintBench(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.95 * W, 0.08 * H);
    // For each side this collects one leg and, for the bench with a back, the upright behind it.
    // The whole frame is stroked once, after the loop, and the slats are painted over it.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.75 * W, 0.05 * H);
        cairo_line_to(cr, side * 0.8 * W, 0.9 * H);
        if (o.variant == 0) {
            cairo_move_to(cr, side * 0.75 * W, 0.05 * H);
            cairo_line_to(cr, side * 0.72 * W, -0.85 * H);
        }
    }
    strokeLine(cr, o.c2, st, 0.06 * W);
    if (o.variant == 0)
        for (double y : {-0.8, -0.5}) {
            roundedRectPath(cr, -0.9 * W, y * H, 1.8 * W, 0.2 * H, 2);
            fillShaded(cr, o.c1, st, -W, -H, W, H);
        }
    for (double y : {-0.05, 0.15}) {
        roundedRectPath(cr, -0.95 * W, y * H, 1.9 * W, 0.17 * H, 2);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
    }
    cairo_move_to(cr, -0.7 * W, 0.35 * H);
    cairo_line_to(cr, 0.7 * W, 0.35 * H);
    strokeLine(cr, o.c2, st, 0.05 * W);
}

// Shared by the bicycle and the wheelbarrow. The tyre is stroked directly with a width in
// proportion to r, so its colour goes through lit by hand; the spokes use strokeLine, which is
// given the Style. The tyre extends 0.07 r beyond r. The path must be empty on entry, or the first
// arc is joined to it.
void wheel(cairo_t* cr, double x, double y, double r, const Style& st) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, r * 0.14);
    setColor(cr, lit(st, kInk));
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    strokeLine(cr, rgb(0xb0b0b8), st, 0.5);
}

void paintBicycle(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.95 * W, 0.08 * H);
    // The wheels are sized by both half sizes and then placed from the outside in: their hubs lie
    // one radius inside 0.95 W and one radius above 0.92 H. For W = 80 and H = 50, r is 24 and the
    // hubs are at -52 and 52, so the wheels do not overlap.
    const double r = std::min(0.4 * W, 0.48 * H);
    const double wy = 0.92 * H - r, lx = -0.95 * W + r, rx = 0.95 * W - r;
    wheel(cr, lx, wy, r, st);
    wheel(cr, rx, wy, r, st);
    // The frame hangs on three named points besides the hubs: px, py for the pedals, sx, sy for
    // the saddle and hx, hy for the handlebar. The rear triangle is closed; the front one is left
    // open because the saddle end already meets the first, and the fork is a line of its own. One
    // stroke then gives all the tubes the same width.
    const double px = -0.05 * W, py = wy, sx = -0.2 * W, sy = -0.3 * H, hx = 0.45 * W,
                 hy = -0.35 * H;
    cairo_move_to(cr, lx, wy);
    cairo_line_to(cr, px, py);
    cairo_line_to(cr, sx, sy);
    cairo_close_path(cr);
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, hx - 0.05 * W, sy + 0.05 * H);
    cairo_line_to(cr, sx, sy);
    cairo_move_to(cr, rx, wy);
    cairo_line_to(cr, hx, hy);
    strokeLine(cr, o.c1, st, 0.05 * W + 0.8);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, hx - 0.12 * W, hy - 0.1 * H);
    strokeLine(cr, kInk, st, 0.04 * W + 0.5);
    roundedRectPath(cr, sx - 0.12 * W, sy - 0.1 * H, 0.24 * W, 0.08 * H, 2);
    fillOutlined(cr, kInk, st, 0.5);
    dot(cr, px, py, 0.05 * W, rgb(0x707078), st);
    // The second variant carries a basket on the handlebar. It is placed from hx and hy and
    // painted last, so it covers the bar's end; the two flowers go above its rim.
    if (o.variant == 1) {
        polyPath(cr, {hx + 0.02 * W, hy - 0.2 * H, hx + 0.38 * W, hy - 0.2 * H, hx + 0.33 * W,
                      hy + 0.15 * H, hx + 0.06 * W, hy + 0.15 * H});
        fillShaded(cr, rgb(0xc89a5a), st, -W, -H, W, H);
        dot(cr, hx + 0.12 * W, hy - 0.25 * H, 0.06 * W, o.c2, st);
        dot(cr, hx + 0.24 * W, hy - 0.27 * H, 0.06 * W, shade(o.c2, 1.2), st);
    }
}

void paintMailbox(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.85 * W, 0.08 * H);
    if (o.variant == 0) {
        // A pillar box.
        cairo_move_to(cr, -0.75 * W, 0.9 * H);
        cairo_line_to(cr, -0.75 * W, -0.55 * H);
        // The rounded top has control points at -H, but the curve climbs only three quarters of
        // the way to them from -0.55 H, to about -0.89 H. The collar at -0.6 H covers the place
        // where the curve begins.
        cairo_curve_to(cr, -0.75 * W, -1.0 * H, 0.75 * W, -1.0 * H, 0.75 * W, -0.55 * H);
        cairo_line_to(cr, 0.75 * W, 0.9 * H);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        cairo_rectangle(cr, -0.85 * W, -0.6 * H, 1.7 * W, 0.1 * H);
        fillOutlined(cr, shade(o.c1, 0.85), st, 0.6);
        roundedRectPath(cr, -0.45 * W, -0.38 * H, 0.9 * W, 0.09 * H, 1);
        fillFlat(cr, kInk, st);
        roundedRectPath(cr, -0.3 * W, -0.15 * H, 0.6 * W, 0.25 * H, 2);
        fillOutlined(cr, kWhite, st, 0.5);
        cairo_rectangle(cr, -0.85 * W, 0.8 * H, 1.7 * W, 0.1 * H);
        fillOutlined(cr, shade(o.c1, 0.7), st, 0.6);
    } else {
        cairo_rectangle(cr, -0.12 * W, -0.2 * H, 0.24 * W, 1.1 * H);
        fillShaded(cr, kWood, st, -W, -H, W, H);
        cairo_move_to(cr, -0.9 * W, 0.0);
        cairo_line_to(cr, -0.9 * W, -0.55 * H);
        cairo_curve_to(cr, -0.9 * W, -0.9 * H, 0.9 * W, -0.9 * H, 0.9 * W, -0.55 * H);
        cairo_line_to(cr, 0.9 * W, 0.0);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        // The little flag is painted after the box so that it stands in front of its right side,
        // rising to -0.95 H, above the rounded top.
        cairo_rectangle(cr, 0.55 * W, -0.95 * H, 0.12 * W, 0.45 * H);
        fillOutlined(cr, o.c2, st, 0.5);
    }
}

void paintTowel(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // Lying on the ground, seen from above at a slant.
    auto shape = [&] {
        polyPath(cr,
                 {-0.7 * W, -0.6 * H, 0.75 * W, -0.6 * H, 0.97 * W, 0.8 * H, -0.95 * W, 0.8 * H});
    };
    shape();
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    if (o.variant == 0) {
        // Stripes start at -0.9, -0.54, -0.18, 0.18, 0.54 and 0.9. Each is 0.15 W wide at the far
        // edge and 0.18 W at the near one, in keeping with the slant. The first and last overhang
        // the towel and are trimmed by the clip.
        for (double x = -0.9; x < 1.0; x += 0.36) {
            polyPath(cr, {x * W, -0.6 * H, (x + 0.15) * W, -0.6 * H, (x + 0.2) * W, 0.8 * H,
                          (x + 0.02) * W, 0.8 * H});
            fillFlat(cr, o.c2, st);
        }
    } else {
        // Three rows of four dots. Each nearer row is moved right by 0.05 W so that the columns
        // lean with the cloth.
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 4; ++k)
                dot(cr, (-0.55 + k * 0.38 + j * 0.05) * W, (-0.35 + j * 0.45) * H, 0.09 * W, o.c2,
                    st);
    }
    cairo_restore(cr);
    shape();
    cairo_set_line_width(cr, st.outline);
    setColor(cr, shade(lit(st, o.c1), 0.55));
    cairo_stroke(cr);
}

void paintDeckchair(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.9 * W, 0.08 * H);
    cairo_move_to(cr, -0.6 * W, -0.9 * H);
    cairo_line_to(cr, 0.7 * W, 0.9 * H);
    cairo_move_to(cr, 0.6 * W, 0.0);
    cairo_line_to(cr, -0.5 * W, 0.9 * H);
    cairo_move_to(cr, -0.35 * W, 0.45 * H);
    cairo_line_to(cr, 0.85 * W, 0.1 * H);
    strokeLine(cr, kWood, st, 0.07 * W + 0.6);
    // The sling is one closed shape, hung from the upper rail at -0.85 H and sagging to the front.
    // It is traced for the fill, for the clip and for the edge that is drawn once the stripes are
    // on.
    auto fabric = [&] {
        cairo_move_to(cr, -0.75 * W, -0.85 * H);
        cairo_line_to(cr, -0.35 * W, -0.85 * H);
        cairo_curve_to(cr, -0.1 * W, -0.2 * H, 0.3 * W, 0.2 * H, 0.75 * W, 0.15 * H);
        cairo_line_to(cr, 0.6 * W, 0.4 * H);
        cairo_curve_to(cr, 0.1 * W, 0.45 * H, -0.3 * W, 0.0, -0.75 * W, -0.85 * H);
        cairo_close_path(cr);
    };
    fabric();
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_save(cr);
    fabric();
    cairo_clip(cr);
    // The stripes are slanting lines from above the box to below it, moved right by W on the way
    // down, so they run roughly along the cloth. They start at k = -1 and step by 0.3, which gives
    // seven; the clip keeps them to the fabric.
    for (double k = -1; k < 1; k += 0.3) {
        cairo_move_to(cr, (k - 0.5) * W, -H);
        cairo_line_to(cr, (k + 0.5) * W, H);
    }
    strokeLine(cr, o.c2, st, 0.08 * W);
    cairo_restore(cr);
    fabric();
    cairo_set_line_width(cr, st.outline);
    setColor(cr, shade(lit(st, o.c1), 0.55));
    cairo_stroke(cr);
}

void paintLog(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.85 * H, 0.97 * W, 0.12 * H);
    if (o.variant == 0) {
        roundedRectPath(cr, -0.85 * W, -0.35 * H, 1.6 * W, 1.15 * H, 0.2 * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        for (double y : {-0.05, 0.25, 0.5}) {
            cairo_move_to(cr, -0.7 * W, y * H);
            cairo_curve_to(cr, -0.3 * W, (y - 0.06) * H, 0.1 * W, (y + 0.06) * H, 0.55 * W, y * H);
        }
        strokeLine(cr, shade(o.c1, 0.7), st, 0.8);
        ellipsePath(cr, 0.75 * W, 0.22 * H, 0.2 * W, 0.57 * H);
        fillShaded(cr, rgb(0xe0c08a), st, -W, -H, W, H);
        // Two growth rings, at 0.65 and 0.35 of the cut face, share its centre and its
        // proportions. They are stroked directly and not through a helper, so lit is applied here.
        for (double k : {0.65, 0.35}) {
            ellipsePath(cr, 0.75 * W, 0.22 * H, 0.2 * W * k, 0.57 * H * k);
            cairo_set_line_width(cr, 0.8);
            setColor(cr, lit(st, rgb(0xa87a4a)));
            cairo_stroke(cr);
        }
        polyPath(cr, {-0.3 * W, -0.3 * H, -0.2 * W, -0.8 * H, -0.05 * W, -0.3 * H});
        fillOutlined(cr, kLeaf, st, 0.5);
    } else {
        // A tree stump with roots.
        polyPath(cr, {-0.95 * W, 0.85 * H, -0.6 * W, 0.5 * H, -0.6 * W, -0.6 * H, 0.6 * W, -0.6 * H,
                      0.6 * W, 0.5 * H, 0.95 * W, 0.85 * H, 0.2 * W, 0.75 * H, -0.2 * W, 0.8 * H});
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        for (double x : {-0.35, 0.0, 0.3}) {
            cairo_move_to(cr, x * W, -0.45 * H);
            cairo_line_to(cr, (x + 0.05) * W, 0.5 * H);
        }
        strokeLine(cr, shade(o.c1, 0.7), st, 0.8);
        ellipsePath(cr, 0, -0.6 * H, 0.6 * W, 0.3 * H);
        fillShaded(cr, rgb(0xe0c08a), st, -W, -H, W, H);
        for (double k : {0.65, 0.35}) {
            ellipsePath(cr, 0, -0.6 * H, 0.6 * W * k, 0.3 * H * k);
            cairo_set_line_width(cr, 0.8);
            setColor(cr, lit(st, rgb(0xa87a4a)));
            cairo_stroke(cr);
        }
    }
}

void paintFern(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    // Seven fronds fan out from one root at 0.32 radians apart. The outer ones are shorter, down
    // to 0.7 of the middle one's 1.7 H. Length is measured by H, so the factor W / H turns the
    // sideways part into a share of the width: for k = 3 the tip is at about 0.60 W and 0.22 H.
    for (int k = -3; k <= 3; ++k) {
        const double a = k * 0.32;
        const double len = (1 - std::abs(k) * 0.1) * 1.7 * H;
        const double ex = std::sin(a) * len * 0.62 * W / H, ey = 0.9 * H - std::cos(a) * len;
        const double ax = ex * 0.35, ay = 0.9 * H - len * 0.75;
        cairo_move_to(cr, 0, 0.9 * H);
        cairo_curve_to(cr, ax, ay, ex * 0.8, ey, ex, std::max(ey, -0.95 * H));
        strokeLine(cr, shade(o.c1, 0.8), st, 1.0);
        // Six leaflets sit along the stem at sevenths of its curve. The sums repeat the cubic of
        // the stem above with the same points, including the limit at -0.95 H; x has no first term
        // because the root is at 0. Leaflets shrink towards the tip and are at least 1.5 long. If
        // the stem's curve changes, this must too.
        for (int j = 1; j < 7; ++j) {
            const double t = j / 7.0, u = 1 - t;
            const double x = 3 * u * t * t * ex * 0.8 + t * t * t * ex + 3 * u * u * t * ax;
            const double y = u * u * u * 0.9 * H + 3 * u * u * t * ay + 3 * u * t * t * ey +
                             t * t * t * std::max(ey, -0.95 * H);
            const double l = (1 - t) * 0.16 * W + 1.5;
            ellipsePath(cr, x, y, l, l * 0.35);
        }
        // For negative odd k the remainder is -1, which also counts as true, so the two sides of
        // the fern get the same pattern of tones.
        fillFlat(cr, k % 2 ? o.c1 : shade(o.c1, 1.1), st);
    }
}

void paintHayBale(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.97 * W, 0.1 * H);
    if (o.variant == 0) {
        roundedRectPath(cr, -0.8 * W, -0.75 * H, 1.5 * W, 1.63 * H, 0.25 * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        ellipsePath(cr, 0.7 * W, 0.07 * H, 0.25 * W, 0.8 * H);
        fillShaded(cr, shade(o.c1, 1.1), st, -W, -H, W, H);
        cairo_move_to(cr, 0.7 * W, 0.07 * H);
        // The rolled straw is a spiral of three full turns, 6 pi, with a radius that grows evenly
        // to 1 and is then stretched to 0.22 W by 0.72 H. That is slightly less than the end face
        // of 0.25 W by 0.8 H, so the last turn stays on it.
        for (double a = 0; a < 6 * M_PI; a += 0.25) {
            const double rr = a / (6 * M_PI);
            cairo_line_to(cr, 0.7 * W + 0.22 * W * rr * std::cos(a),
                          0.07 * H + 0.72 * H * rr * std::sin(a));
        }
        strokeLine(cr, shade(o.c1, 0.75), st, 0.8);
    } else {
        cairo_rectangle(cr, -0.95 * W, -0.45 * H, 1.9 * W, 1.32 * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        for (double x : {-0.4, 0.4}) {
            cairo_move_to(cr, x * W, -0.45 * H);
            cairo_line_to(cr, x * W, 0.87 * H);
        }
        strokeLine(cr, rgb(0xc84a3a), st, 1.4);
    }
    // Nine loose straws: x moves steadily from -0.7 W to 0.5 W while k % 3 - 1 cycles through -1,
    // 0 and 1, which spreads them over three heights without random numbers. They are drawn on
    // both kinds of bale.
    for (int k = 0; k < 9; ++k) {
        const double x = (-0.7 + 0.15 * k) * W, y = (k % 3 - 1) * 0.25 * H;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 0.1 * W, y + 0.05 * H);
    }
    strokeLine(cr, shade(o.c1, 0.8), st, 0.7);
}

void paintSled(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.97 * W, 0.1 * H);
    cairo_move_to(cr, -0.9 * W, 0.75 * H);
    cairo_line_to(cr, 0.75 * W, 0.75 * H);
    cairo_curve_to(cr, 0.95 * W, 0.75 * H, 0.97 * W, 0.35 * H, 0.8 * W, 0.3 * H);
    strokeLine(cr, rgb(0x5a5a62), st, 0.09 * H);
    for (double x : {-0.6, 0.0, 0.5}) {
        cairo_move_to(cr, x * W, 0.75 * H);
        cairo_line_to(cr, x * W, 0.3 * H);
    }
    strokeLine(cr, rgb(0x5a5a62), st, 0.06 * H);
    // The seat is painted after the runners and struts, so it covers the tops of the struts, which
    // end at 0.3 H, within the seat's thickness of 0.05 H to 0.33 H.
    roundedRectPath(cr, -0.85 * W, 0.05 * H, 1.6 * W, 0.28 * H, 3);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    for (double x = -0.75; x < 0.7; x += 0.3) {
        cairo_move_to(cr, x * W, 0.08 * H);
        cairo_line_to(cr, x * W, 0.3 * H);
    }
    strokeLine(cr, shade(o.c1, 0.7), st, 0.7);
    cairo_move_to(cr, 0.8 * W, 0.1 * H);
    cairo_curve_to(cr, 0.95 * W, -0.5 * H, 0.4 * W, -0.9 * H, 0.1 * W, -0.6 * H);
    strokeLine(cr, o.c2, st, 1.2);
}

void paintIgloo(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.97 * W, 0.1 * H);
    // The dome is 1.8 H high from a base at 0.88 H. It is filled once and then traced again as the
    // clip that trims the block pattern. Clearing the path first matters in the second use as
    // well, since the arc would join on to an earlier point.
    auto dome = [&] {
        cairo_new_path(cr);
        domePath(cr, 0.88 * H, 0.95 * W, 1.8 * H);
        cairo_close_path(cr);
    };
    dome();
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_save(cr);
    dome();
    cairo_clip(cr);
    // Four joints at steps of 0.36 H cut the 1.8 H height into five courses. In each odd course
    // the upright joints move by 0.2 W, half a block, so that they do not line up with those of
    // the courses above and below. The lines run past the dome and rely on the clip.
    for (int k = 1; k < 5; ++k) {
        const double y = 0.88 * H - k * 0.36 * H;
        cairo_move_to(cr, -W, y);
        cairo_line_to(cr, W, y);
        const double off = (k % 2) * 0.2 * W;
        for (double x = -W + off; x < W; x += 0.4 * W) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 0.36 * H);
        }
    }
    strokeLine(cr, shade(o.c1, 0.8), st, 0.8);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The doorway is one outline: up the left side, round the arch, and down the right. The side
    // ends exactly at the arc's starting point, so cairo's joining line has no length. It is
    // filled after the restore, over the block joints.
    cairo_move_to(cr, -0.28 * W, 0.88 * H);
    cairo_line_to(cr, -0.28 * W, 0.4 * H);
    cairo_arc(cr, 0, 0.4 * H, 0.28 * W, M_PI, 2 * M_PI);
    cairo_line_to(cr, 0.28 * W, 0.88 * H);
    cairo_close_path(cr);
    fillOutlined(cr, rgb(0x3a4a6a), st);
}

void paintTumbleweed(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    const double R = std::min(W, H) * 0.85;
    for (int k = 0; k < 9; ++k) {
        // The variant is added to the angle as whole radians, which turns the arrangement of the
        // loops rather than changing their sizes. With a centre 0.15 R out and a half height of at
        // most 0.7 R, the loops stay within 0.85 R.
        const double a = k * 0.7 + o.variant;
        cairo_new_sub_path(cr);
        // Nine ellipses of slightly different sizes, picked by k % 4 and k % 3, overlap to make
        // the tangle. They are stroked together; nothing is filled, so the background shows
        // through.
        ellipsePath(cr, std::cos(a) * 0.15 * R, std::sin(a) * 0.15 * R, R * (0.55 + 0.05 * (k % 4)),
                    R * (0.7 - 0.04 * (k % 3)));
    }
    strokeLine(cr, o.c1, st, 1.3);
    // Twelve twigs run from near the middle outwards and are bent round by 1.1 radians on the way,
    // so they cross the loops and do not look like spokes. Their ends also lie at 0.85 R.
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2.1;
        cairo_move_to(cr, std::cos(a) * 0.3 * R, std::sin(a) * 0.3 * R);
        cairo_line_to(cr, std::cos(a + 1.1) * 0.85 * R, std::sin(a + 1.1) * 0.85 * R);
    }
    strokeLine(cr, shade(o.c1, 0.75), st, 0.9);
}

void paintPot(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.08 * H);
    if (o.variant == 0) {
        // An amphora with two handles.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, side * 0.25 * W, -0.75 * H);
            cairo_curve_to(cr, side * 0.85 * W, -0.75 * H, side * 0.85 * W, -0.35 * H,
                           side * 0.55 * W, -0.3 * H);
            strokeLine(cr, shade(o.c1, 0.85), st, 0.1 * W + 0.6);
        }
        cairo_move_to(cr, -0.22 * W, -0.95 * H);
        cairo_line_to(cr, 0.22 * W, -0.95 * H);
        cairo_line_to(cr, 0.2 * W, -0.6 * H);
        cairo_curve_to(cr, 0.95 * W, -0.4 * H, 0.8 * W, 0.5 * H, 0.2 * W, 0.9 * H);
        cairo_line_to(cr, -0.2 * W, 0.9 * H);
        cairo_curve_to(cr, -0.8 * W, 0.5 * H, -0.95 * W, -0.4 * H, -0.2 * W, -0.6 * H);
        cairo_close_path(cr);
    } else {
        // A round cooking pot.
        cairo_move_to(cr, -0.5 * W, -0.6 * H);
        cairo_line_to(cr, 0.5 * W, -0.6 * H);
        cairo_curve_to(cr, 1.05 * W, -0.3 * H, 1.0 * W, 0.7 * H, 0.4 * W, 0.9 * H);
        cairo_line_to(cr, -0.4 * W, 0.9 * H);
        cairo_curve_to(cr, -1.0 * W, 0.7 * H, -1.05 * W, -0.3 * H, -0.5 * W, -0.6 * H);
        cairo_close_path(cr);
    }
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    for (double y : {-0.15, 0.05}) {
        cairo_move_to(cr, -0.7 * W, y * H);
        cairo_curve_to(cr, -0.3 * W, (y + 0.08) * H, 0.3 * W, (y + 0.08) * H, 0.7 * W, y * H);
    }
    strokeLine(cr, o.c2, st, 0.05 * H + 0.5);
    // The mouth is a dark ellipse on the upper edge of the outline, at the height and half width
    // of each variant's rim: -0.95 H and 0.22 W for the amphora, -0.6 H and 0.5 W for the round
    // pot. It has to follow any change to those two outlines.
    ellipsePath(cr, 0, o.variant == 0 ? -0.95 * H : -0.6 * H, o.variant == 0 ? 0.22 * W : 0.5 * W,
                0.05 * H);
    fillFlat(cr, shade(o.c1, 0.55), st);
}

void paintWheelbarrow(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.95 * W, 0.1 * H);
    const double r = 0.28 * H;
    cairo_move_to(cr, -0.97 * W, -0.25 * H);
    cairo_line_to(cr, 0.55 * W, 0.3 * H);
    cairo_move_to(cr, -0.45 * W, 0.1 * H);
    cairo_line_to(cr, -0.5 * W, 0.88 * H);
    strokeLine(cr, kWood, st, 0.06 * H + 0.8);
    wheel(cr, 0.6 * W, 0.88 * H - r, r, st);
    // Soil and a plant in the tray.
    ellipsePath(cr, 0.05 * W, -0.3 * H, 0.55 * W, 0.18 * H);
    fillFlat(cr, rgb(0x6a4a30), st);
    polyPath(cr, {-0.1 * W, -0.35 * H, 0.0, -0.97 * H, 0.1 * W, -0.35 * H});
    fillOutlined(cr, kLeaf, st, 0.5);
    polyPath(cr, {0.15 * W, -0.35 * H, 0.35 * W, -0.8 * H, 0.28 * W, -0.3 * H});
    fillOutlined(cr, shade(kLeaf, 1.15), st, 0.5);
    polyPath(cr, {-0.6 * W, -0.35 * H, 0.7 * W, -0.35 * H, 0.5 * W, 0.35 * H, -0.35 * W, 0.35 * H});
    fillShaded(cr, o.c1, st, -W, -H, W, H);
}

void paintAnchor(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.8 * W, 0.07 * H);
    // The anchor is four separate pieces in one path, the ring, the shank, the stock and the
    // curved arms, divided by moves so that they are not joined. It is stroked twice, the first
    // time wider by twice the outline, so the dark edge runs round the whole and not across the
    // joints.
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, 0, -0.75 * H, 0.15 * W, 0, 2 * M_PI);
        cairo_move_to(cr, 0, -0.6 * H);
        cairo_line_to(cr, 0, 0.75 * H);
        cairo_move_to(cr, -0.45 * W, -0.35 * H);
        cairo_line_to(cr, 0.45 * W, -0.35 * H);
        cairo_move_to(cr, -0.85 * W, 0.2 * H);
        cairo_curve_to(cr, -0.8 * W, 0.7 * H, -0.3 * W, 0.8 * H, 0, 0.8 * H);
        cairo_curve_to(cr, 0.3 * W, 0.8 * H, 0.8 * W, 0.7 * H, 0.85 * W, 0.2 * H);
    };
    shape();
    strokeLine(cr, shade(o.c1, 0.55), st, 0.16 * W + 2 * st.outline);
    shape();
    strokeLine(cr, o.c1, st, 0.16 * W);
    for (int side = -1; side <= 1; side += 2) {
        polyPath(cr,
                 {side * 0.97 * W, 0.05 * H, side * 0.7 * W, 0.25 * H, side * 0.95 * W, 0.35 * H});
        fillOutlined(cr, o.c1, st);
    }
}

void paintLifebuoy(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double R = std::min(W, H) * 0.95, r = R * 0.55;
    for (int k = 0; k < 8; ++k) {
        // Each of the eight segments is an arc out along R, a straight line to the inner edge, and
        // the inner arc run backwards. cairo_arc_negative is needed for the way back: a forward
        // arc from a1 to a0 would go round the rest of the circle.
        const double a0 = k * M_PI / 4, a1 = a0 + M_PI / 4;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, R, a0, a1);
        cairo_arc_negative(cr, 0, 0, r, a1, a0);
        cairo_close_path(cr);
        fillFlat(cr, k % 2 ? kWhite : o.c1, st);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
    // Starts the inner circle as a separate figure, so no line is drawn from the outer circle to
    // the inner one and both edges fit in one stroke.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, st.outline);
    setColor(cr, shade(lit(st, o.c1), 0.5));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, (R + r) / 2, 0, 2 * M_PI);
    // The rope is a dashed circle halfway across the ring. Dash and gap are 0.4 R each, and the
    // circle is 2 pi * 0.775 R = 4.87 R long, so about six lengths of rope show. The temporary
    // array may go after the call because cairo copies the values. The dash is switched off again
    // below, or later strokes would be broken too.
    cairo_set_dash(cr, std::array<double, 2>{R * 0.4, R * 0.4}.data(), 2, 0);
    strokeLine(cr, rgb(0xe8dcc0), st, 0.8);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void paintBollard(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.9 * W, 0.1 * H);
    cairo_rectangle(cr, -0.55 * W, -0.3 * H, 1.1 * W, 1.15 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0, -0.4 * H, 0.95 * W, 0.25 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    ellipsePath(cr, 0, -0.5 * H, 0.7 * W, 0.15 * H);
    fillOutlined(cr, shade(o.c1, 1.2), st, 0.6);
    // A rope looped round it.
    cairo_move_to(cr, -0.55 * W, 0.1 * H);
    cairo_curve_to(cr, -0.2 * W, 0.3 * H, 0.2 * W, 0.3 * H, 0.55 * W, 0.1 * H);
    cairo_move_to(cr, 0.55 * W, 0.1 * H);
    cairo_curve_to(cr, 0.8 * W, 0.3 * H, 0.9 * W, 0.6 * H, 0.97 * W, 0.85 * H);
    strokeLine(cr, o.c2, st, 0.12 * W);
}

// --- in space -----------------------------------------------------------------------------

void paintStation(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    if (o.variant == 1) {
        const double R = std::min(W, H) * 0.9;
        cairo_new_path(cr);
        // The rim is stroked wide in a dark tone and then narrower in its own colour, so it is
        // edged inside and out. The spokes start at 45 degrees and are painted over the rim; the
        // hub, last, covers their crossing.
        cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
        strokeLine(cr, shade(o.c1, 0.6), st, 0.2 * R + 2 * st.outline);
        cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
        strokeLine(cr, o.c1, st, 0.2 * R);
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2 + M_PI / 4;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, R * std::cos(a), R * std::sin(a));
        }
        strokeLine(cr, rgb(0x9098a8), st, 0.06 * R);
        // Twelve lit windows sit on the middle of the rim, 30 degrees apart. They are added after
        // the spokes, so a spoke's end does not cover one.
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6;
            dot(cr, R * std::cos(a), R * std::sin(a), 0.04 * R, rgb(0xfff0a0), st);
        }
        cairo_arc(cr, 0, 0, 0.25 * R, 0, 2 * M_PI);
        fillShaded(cr, o.c2, st, -R, -R, R, R);
        return;
    }
    // Each side gets two panels, one above and one below the truss, each 0.52 W wide and divided
    // by three lines into four cells of 0.13 W. The truss ends at 0.71 W, the middle of the
    // panels, and the module in the centre is painted last over its inner end.
    for (int side = -1; side <= 1; side += 2) {
        const double x0 = side < 0 ? -0.97 * W : 0.45 * W;
        for (double y : {-0.75, 0.25}) {
            cairo_rectangle(cr, x0, y * H, 0.52 * W, 0.5 * H);
            fillShaded(cr, rgb(0x3a5aa8), st, -W, -H, W, H);
            for (int k = 1; k < 4; ++k) {
                cairo_move_to(cr, x0 + k * 0.13 * W, y * H);
                cairo_line_to(cr, x0 + k * 0.13 * W, (y + 0.5) * H);
            }
            strokeLine(cr, rgb(0x8aa8e0), st, 0.6);
        }
        cairo_move_to(cr, side * 0.2 * W, 0);
        cairo_line_to(cr, side * 0.71 * W, 0);
        strokeLine(cr, rgb(0x9098a8), st, 0.08 * H);
    }
    roundedRectPath(cr, -0.25 * W, -0.28 * H, 0.5 * W, 0.56 * H, 0.1 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.08 * W, -0.6 * H, 0.16 * W, 0.35 * H);
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    for (double x : {-0.13, 0.0, 0.13})
        dot(cr, x * W, 0.0, 0.035 * W, rgb(0xfff0a0), st);
}

void paintComet(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    const double hx = 0.6 * W, hy = -0.45 * H, R = std::min(0.3 * W, 0.45 * H);
    // The tail leaves the head at its top and at its bottom, one radius from the centre, and
    // narrows to a single point at the lower left, so its upper end is as wide as the head.
    cairo_move_to(cr, hx, hy - R);
    cairo_curve_to(cr, 0.0, -0.3 * H, -0.5 * W, 0.3 * H, -0.97 * W, 0.9 * H);
    cairo_curve_to(cr, -0.4 * W, 0.5 * H, 0.1 * W, 0.2 * H, hx, hy + R);
    cairo_close_path(cr);
    // The gradient runs along the tail from the head to the tip and ends at an alpha of 0, so the
    // tail fades into the sky. Both stops use the same colour: fading to another one would tint
    // the tip. lit is applied by hand as the pattern does not see the Style.
    cairo_pattern_t* g = cairo_pattern_create_linear(hx, hy, -0.97 * W, 0.9 * H);
    const Color c = lit(st, o.c1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The halo and the white core are painted over the tail's wide end and hide its straight inner
    // edge. The core is 0.6 R, so the halo shows round it.
    glow(cr, hx, hy, R * 1.25, o.c1, 0.7);
    dot(cr, hx, hy, R * 0.6, kWhite, st);
}

void paintAstronaut(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.92 * H, 0.8 * W, 0.06 * H);
    roundedRectPath(cr, -0.75 * W, -0.35 * H, 0.4 * W, 0.7 * H, 4);
    fillShaded(cr, rgb(0xc8ccd4), st, -W, -H, W, H);
    for (int side = -1; side <= 1; side += 2) {
        // A rectangle is measured from its left edge, so the left leg's start is moved by its
        // width: -0.05 W - 0.4 W = -0.45 W, against 0.05 W for the right one. The legs thus mirror
        // each other with 0.1 W between them.
        roundedRectPath(cr, side * 0.05 * W - (side > 0 ? 0 : 0.4 * W), 0.3 * H, 0.4 * W, 0.62 * H,
                        4);
        fillShaded(cr, rgb(0xf2f4f6), st, -W, -H, W, H);
        // One arm is raised and the other hangs: the right hand is at -0.58 H and the left at 0.18
        // H. Both start at the shoulder, inside the torso's outline, and the torso is painted
        // after this loop to cover the joints.
        cairo_move_to(cr, side * 0.4 * W, -0.2 * H);
        cairo_line_to(cr, side * 0.8 * W, side > 0 ? -0.55 * H : 0.15 * H);
        strokeLine(cr, rgb(0xf2f4f6), st, 0.26 * W);
        dot(cr, side * 0.82 * W, side > 0 ? -0.58 * H : 0.18 * H, 0.14 * W, o.c1, st);
    }
    roundedRectPath(cr, -0.5 * W, -0.35 * H, W, 0.8 * H, 0.2 * W);
    fillShaded(cr, rgb(0xf2f4f6), st, -W, -H, W, H);
    roundedRectPath(cr, -0.25 * W, -0.15 * H, 0.5 * W, 0.25 * H, 2);
    fillOutlined(cr, o.c1, st, 0.6);
    cairo_arc(cr, 0, -0.6 * H, 0.45 * W, 0, 2 * M_PI);
    fillShaded(cr, rgb(0xf2f4f6), st, -W, -H, W, H);
    ellipsePath(cr, 0.05 * W, -0.6 * H, 0.32 * W, 0.2 * H);
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    ellipsePath(cr, 0.15 * W, -0.65 * H, 0.1 * W, 0.05 * H);
    fillFlat(cr, withAlpha(kWhite, 0.7), st);
}

void paintDome(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.88 * H, 0.97 * W, 0.1 * H);
    if (o.variant == 1) {
        // The mast is painted before the glass, which covers its lower part from -0.2 H up to the
        // dome's surface. The lamp at its end stays clear of the dome.
        cairo_move_to(cr, 0.3 * W, -0.2 * H);
        cairo_line_to(cr, 0.45 * W, -0.95 * H);
        strokeLine(cr, rgb(0x9098a8), st, 1.2);
        dot(cr, 0.45 * W, -0.95 * H, 0.05 * W, rgb(0xff5050), st);
    }
    cairo_rectangle(cr, -0.97 * W, 0.6 * H, 1.94 * W, 0.28 * H);
    fillShaded(cr, rgb(0x9098a8), st, -W, -H, W, H);
    cairo_new_path(cr);
    domePath(cr, 0.62 * H, 0.85 * W, 1.35 * H);
    cairo_close_path(cr);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    // The ribs are narrower domes of the same height, at 0.35 and 0.65 of the width, so they meet
    // at the top like meridians. They are stroked with the path left open; closing it would add a
    // line along the base.
    for (double a : {0.35, 0.65}) {
        cairo_new_path(cr);
        domePath(cr, 0.62 * H, 0.85 * W * a, 1.35 * H);
        strokeLine(cr, shade(o.c1, 0.75), st, 0.8);
    }
    roundedRectPath(cr, -0.15 * W, 0.2 * H, 0.3 * W, 0.42 * H, 3);
    fillOutlined(cr, o.c2, st, 0.6);
}

// --- indoors, furniture and kitchenware ---------------------------------------------------

void paintStove(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.97 * W, 0.07 * H);
    const double top = -0.3 * H;
    if (o.variant == 0) {
        // A pot with a lid.
        roundedRectPath(cr, -0.55 * W, -0.8 * H, 0.7 * W, 0.5 * H, 3);
        fillShaded(cr, rgb(0xb8bcc4), st, -W, -H, W, H);
        ellipsePath(cr, -0.2 * W, -0.8 * H, 0.38 * W, 0.06 * H);
        fillOutlined(cr, rgb(0x9ca0a8), st, 0.6);
        dot(cr, -0.2 * W, -0.87 * H, 0.05 * W, kInk, st);
    } else {
        // A kettle.
        ellipsePath(cr, 0.3 * W, -0.52 * H, 0.32 * W, 0.24 * H);
        fillShaded(cr, o.c2, st, -W, -H, W, H);
        cairo_move_to(cr, 0.02 * W, -0.5 * H);
        cairo_line_to(cr, -0.15 * W, -0.75 * H);
        strokeLine(cr, shade(o.c2, 0.8), st, 0.06 * W);
        cairo_new_path(cr);
        cairo_arc(cr, 0.3 * W, -0.7 * H, 0.17 * W, M_PI, 2 * M_PI);
        strokeLine(cr, kInk, st, 1.2);
    }
    cairo_rectangle(cr, -0.97 * W, top, 1.94 * W, 1.2 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.97 * W, top, 1.94 * W, 0.16 * H);
    fillOutlined(cr, shade(o.c1, 0.85), st, 0.6);
    for (double x : {-0.6, -0.2, 0.2, 0.6})
        dot(cr, x * W, top + 0.08 * H, 0.06 * W, kInk, st);
    roundedRectPath(cr, -0.75 * W, 0.0, 1.5 * W, 0.75 * H, 4);
    fillOutlined(cr, shade(o.c1, 0.92), st, 0.6);
    roundedRectPath(cr, -0.55 * W, 0.15 * H, 1.1 * W, 0.4 * H, 3);
    fillOutlined(cr, rgb(0x3a3034), st, 0.6);
    cairo_move_to(cr, -0.5 * W, 0.07 * H);
    cairo_line_to(cr, 0.5 * W, 0.07 * H);
    strokeLine(cr, rgb(0xc0c4cc), st, 0.05 * H);
}

void paintCupboard(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    cairo_rectangle(cr, -0.97 * W, -0.9 * H, 1.94 * W, 1.8 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    for (int side = -1; side <= 1; side += 2) {
        // The doors are given their left edges directly. Each is 0.84 W wide, from -0.88 W to
        // -0.04 W and from 0.04 W to 0.88 W, which leaves a strip of 0.08 W between them. The
        // knobs are placed at 0.12 W from the middle, on the inner edge of each door.
        const double x0 = side < 0 ? -0.88 * W : 0.04 * W;
        // The door's outline is laid down before the branch, and the first fill in either branch
        // uses it. Code put between this line and those fills must not touch the path.
        roundedRectPath(cr, x0, -0.8 * H, 0.84 * W, 1.6 * H, 2);
        if (o.variant == 1) {
            fillOutlined(cr, shade(o.c1, 0.95), st, 0.6);
            cairo_rectangle(cr, x0 + 0.1 * W, -0.7 * H, 0.64 * W, 1.4 * H);
            fillFlat(cr, rgb(0xd8e8ee), st);
            cairo_move_to(cr, x0 + 0.1 * W, -0.05 * H);
            cairo_line_to(cr, x0 + 0.74 * W, -0.05 * H);
            strokeLine(cr, shade(o.c1, 0.8), st, 1.2);
            for (double y : {-0.15, 0.6}) {
                for (int k = 0; k < 2; ++k) {
                    ellipsePath(cr, x0 + (0.27 + k * 0.3) * W, (y - 0.2) * H, 0.13 * W, 0.2 * H);
                    fillOutlined(cr, k ? o.c2 : kWhite, st, 0.5);
                }
            }
        } else {
            fillShaded(cr, shade(o.c1, 1.05), st, -W, -H, W, H);
            roundedRectPath(cr, x0 + 0.12 * W, -0.65 * H, 0.6 * W, 1.3 * H, 2);
            cairo_set_line_width(cr, 0.8);
            setColor(cr, lit(st, shade(o.c1, 0.8)));
            cairo_stroke(cr);
        }
        dot(cr, side * 0.12 * W, 0.3 * H, 0.05 * W, o.c2, st);
    }
}

void paintPan(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    // Hanging from a hook at the top of the box.
    cairo_move_to(cr, 0, -0.97 * H);
    cairo_line_to(cr, 0, -0.88 * H);
    strokeLine(cr, kInk, st, 1.0);
    if (o.variant == 0) {
        roundedRectPath(cr, -0.12 * W, -0.9 * H, 0.24 * W, 0.9 * H, 0.1 * W);
        fillShaded(cr, kWood, st, -W, -H, W, H);
        // The pan hangs with its lower edge at 0.95 H and is held by width and height. For W = 50
        // and H = 100, R is 47.5 and the centre is at 47.5, so the upper edge is at 0, where the
        // handle ends. The inner disc on the same centre makes the rim.
        const double R = std::min(0.95 * W, 0.48 * H);
        cairo_arc(cr, 0, 0.95 * H - R, R, 0, 2 * M_PI);
        fillShaded(cr, o.c1, st, -R, 0.95 * H - 2 * R, R, 0.95 * H);
        cairo_arc(cr, 0, 0.95 * H - R, R * 0.75, 0, 2 * M_PI);
        fillFlat(cr, shade(o.c1, 0.75), st);
    } else {
        roundedRectPath(cr, -0.1 * W, -0.9 * H, 0.2 * W, 1.3 * H, 0.08 * W);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        ellipsePath(cr, 0, 0.65 * H, 0.8 * W, 0.3 * H);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        ellipsePath(cr, 0, 0.6 * H, 0.6 * W, 0.2 * H);
        fillFlat(cr, shade(o.c1, 0.8), st);
    }
}

void paintPlate(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    if (o.variant == 0) {
        // The stack is painted from the bottom plate up, 0.3 H apart, so each plate covers the
        // back of the one below. Tones alternate to keep the edges apart. The last is at 0.75 H -
        // 0.9 H = -0.15 H, the height at which the decoration is then drawn.
        for (int k = 0; k < 4; ++k) {
            const double y = 0.75 * H - k * 0.3 * H;
            ellipsePath(cr, 0, y, 0.95 * W, 0.2 * H);
            fillShaded(cr, k % 2 ? o.c1 : shade(o.c1, 1.15), st, -W, -H, W, H);
        }
        ellipsePath(cr, 0, 0.75 * H - 0.9 * H, 0.55 * W, 0.1 * H);
        fillOutlined(cr, o.c2, st, 0.6);
    } else {
        // A bowl of fruit.
        for (const auto& p :
             {std::array<double, 3>{-0.35, -0.35, 0.3}, {0.3, -0.4, 0.3}, {0.0, -0.6, 0.3}})
            dot(cr, p[0] * W, p[1] * H, p[2] * std::min(W, H * 1.2),
                p[0] < 0   ? rgb(0xd8302a)
                : p[0] > 0 ? rgb(0xf49a20)
                           : rgb(0x8ac83a),
                st);
        cairo_move_to(cr, -0.95 * W, -0.3 * H);
        cairo_curve_to(cr, -0.9 * W, 0.7 * H, 0.9 * W, 0.7 * H, 0.95 * W, -0.3 * H);
        cairo_close_path(cr);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        cairo_rectangle(cr, -0.3 * W, 0.55 * H, 0.6 * W, 0.35 * H);
        fillShaded(cr, shade(o.c1, 0.9), st, -W, -H, W, H);
        cairo_move_to(cr, -0.85 * W, 0.0);
        cairo_curve_to(cr, -0.5 * W, 0.15 * H, 0.5 * W, 0.15 * H, 0.85 * W, 0.0);
        strokeLine(cr, o.c2, st, 0.1 * H);
    }
}

void paintCake(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    ellipsePath(cr, 0, 0.85 * H, 0.97 * W, 0.12 * H);
    fillOutlined(cr, kWhite, st);
    const int layers = o.variant == 0 ? 2 : 3;
    const double top = o.variant == 0 ? -0.35 * H : -0.7 * H;
    // The layers divide the height between the top and the plate at 0.8 H evenly: two of 0.575 H
    // for the low cake, three of 0.5 H for the tall one. Changing the number of layers or the top
    // therefore leaves no gap at the bottom.
    const double lh = (0.8 * H - top) / layers;
    for (int k = 0; k < layers; ++k) {
        cairo_rectangle(cr, -0.8 * W, top + k * lh, 1.6 * W, lh);
        fillShaded(cr, k % 2 ? o.c2 : shade(rgb(0xf2d8a8), 1.0), st, -W, -H, W, H);
    }
    ellipsePath(cr, 0, top, 0.8 * W, 0.12 * H);
    fillShaded(cr, o.c1, st, -W, -H, W, H);
    cairo_move_to(cr, -0.8 * W, top);
    // The icing drips in a zigzag of nine points 0.2 W apart, from edge to edge. Even points are
    // 0.05 H below the top and odd ones 0.18 H. The thick stroke in the icing's colour joins up
    // with the ellipse above.
    for (int k = 0; k <= 8; ++k)
        cairo_line_to(cr, (-0.8 + k * 0.2) * W, top + (k % 2 ? 0.18 : 0.05) * H);
    strokeLine(cr, o.c1, st, 0.08 * H);
    dot(cr, 0, top - 0.12 * H, 0.12 * std::min(W, H), rgb(0xd8202a), st);
    cairo_move_to(cr, 0, top - 0.22 * H);
    cairo_curve_to(cr, 0.05 * W, top - 0.32 * H, 0.12 * W, top - 0.32 * H, 0.15 * W, top - 0.3 * H);
    strokeLine(cr, kLeaf, st, 0.8);
}

void paintChair(cairo_t* cr, double W, double H, const Obj& o, const Style& st) {
    groundShadow(cr, st, 0, 0.9 * H, 0.9 * W, 0.07 * H);
    // The rear posts lean in slightly towards the floor and run the full height, while the front
    // legs below start under the seat and spread a little. The seat is painted after them and
    // hides the joints.
    for (double x : {-0.75, 0.75}) {
        cairo_move_to(cr, x * W, -0.95 * H);
        cairo_line_to(cr, x * W * 0.95, 0.9 * H);
    }
    strokeLine(cr, o.c1, st, 0.13 * W);
    for (double x : {-0.45, 0.45}) {
        cairo_move_to(cr, x * W, 0.15 * H);
        cairo_line_to(cr, x * W * 1.05, 0.82 * H);
    }
    strokeLine(cr, shade(o.c1, 0.8), st, 0.11 * W);
    // One variant has a ladder back of three rails, the other a rounded panel with a cushion in
    // the accent colour. Both fit between the posts at 0.75 W, so the rest of the chair is the
    // same.
    if (o.variant == 0)
        for (double y : {-0.85, -0.6, -0.35}) {
            cairo_rectangle(cr, -0.75 * W, y * H, 1.5 * W, 0.1 * H);
            fillShaded(cr, o.c1, st, -W, -H, W, H);
        }
    else {
        roundedRectPath(cr, -0.75 * W, -0.9 * H, 1.5 * W, 0.6 * H, 0.2 * W);
        fillShaded(cr, o.c1, st, -W, -H, W, H);
        roundedRectPath(cr, -0.5 * W, -0.78 * H, W, 0.36 * H, 0.15 * W);
        fillOutlined(cr, o.c2, st, 0.6);
    }
    // The seat is wider at the front, 0.9 W, than at the back, 0.8 W, as if seen from slightly
    // above. The board below it starts on the seat's front edge at 0.1 H and has the same width,
    // so the two read as one solid.
    polyPath(cr, {-0.9 * W, 0.1 * H, 0.9 * W, 0.1 * H, 0.8 * W, -0.05 * H, -0.8 * W, -0.05 * H});
    fillShaded(cr, o.c2, st, -W, -H, W, H);
    cairo_rectangle(cr, -0.9 * W, 0.1 * H, 1.8 * W, 0.1 * H);
    fillShaded(cr, shade(o.c1, 0.85), st, -W, -H, W, H);
}

// --- the kinds ----------------------------------------------------------------------------

constexpr unsigned kAll = kAdd | kRemove | kRecolour | kResize | kReshape;
// For kinds whose look would suffer from a new colour, such as the star, the rock or the cow. The
// painter does not read this; it only marks which changes the row allows.
constexpr unsigned kNoColour = kAdd | kRemove | kResize | kReshape;
// Leaves out the change of variant. Kinds with a single variant, such as the kite or the chest,
// have no other shape to turn into. Some with two, such as the butterfly and the cup, carry it as
// well, so the flag cannot be read off from the number of variants.
constexpr unsigned kNoReshape = kAdd | kRemove | kRecolour | kResize;

// Palettes that several kinds share. Tents, cars, umbrellas, balloons and kites:
constexpr Palette kBright = {.main =
                                 oneOf(0xe84a3a, 0x3a7ad8, 0xf4c030, 0x3aa860, 0xf08a30, 0x8a5ad0),
                             .accent = oneOf(0xfbf6ea, 0xf4d040, 0xe84a3a, 0x3a7ad8),
                             .paleAccent = 0x3a7ad8};
// Bushes, trees, pines and palms:
constexpr Palette kLeafy = {.main = hsvIn({0.22, 0.36}, {0.5, 0.7}, {0.45, 0.7}),
                            .accent = oneOf(0xe03a3a, 0xf0a020, 0xf070a0)};
// Cups, teapots and jars:
constexpr Palette kCrockery = {
    .main = oneOf(0xe8604a, 0x4a8ad8, 0xf4c848, 0x5ab07a, 0xf4f0e8, 0xc870a8),
    .accent = oneOf(0xf4f0e8, 0xe84a3a, 0x3a6ad0, 0xf4c848)};
// Anchors and bollards:
constexpr Palette kIron = {.main = oneOf(0x3a3e48, 0x4a4e58, 0x5a3a30), .accent = fixed(0xd8c090)};
// Space stations and domes:
constexpr Palette kSpacecraft = {.main = oneOf(0xe8eaee, 0xd0d4dc, 0xc8b898),
                                 .accent = oneOf(0xe84a3a, 0x3a7ad8, 0xf4c030, 0x8fd0f0)};
// Cupboards and chairs:
constexpr Palette kFurniture = {
    .main = oneOf(0xa87040, 0xc0884a, 0xf2ede2, 0x8ab0a0, 0x9ab0d0, 0xe8d0a0),
    .accent = oneOf(0xc8a040, 0xe84a3a, 0x3a6ad0, 0xf4f0e8)};

// Every kind's facts, one row each in the order of the enum; adding a kind means adding its
// enumerator, its painter above and its row here. Kept by hand as rows of facts: clang-format
// would put each fact on a line of its own.
// clang-format off
constexpr KindInfo kKinds[] = {
    // In the air or in space.
    {.kind = Kind::Bird, .name = "bird", .aspect = 1.6, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintBird, .lifeSize = 0.8,
     .colours = {.main = oneOf(0xf4f4f0, 0x4a4a58, 0x6a88c8, 0xc85a3a), .accent = fixed(0xf0a030)}},
    {.kind = Kind::Cloud, .name = "cloud", .aspect = 1.8, .variants = 2,
     .changes = kAdd | kRemove | kResize, .grounded = false, .paint = paintCloud, .hue = Hue::Own,
     .colours = {.main = fixed(0xffffff)}},
    {.kind = Kind::Balloon, .name = "balloon", .aspect = 0.75, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintBalloon, .colours = kBright},
    {.kind = Kind::Kite, .name = "kite", .aspect = 0.6, .variants = 1, .changes = kNoReshape,
     .grounded = false, .paint = paintKite, .colours = kBright},
    {.kind = Kind::Butterfly, .name = "butterfly", .aspect = 1.2, .variants = 2,
     .changes = kNoReshape, .grounded = false, .paint = paintButterfly, .lifeSize = 0.62,
     .colours = {.main = oneOf(0xf08a30, 0x4a8ae8, 0xf4c840, 0xe870a8, 0x9a6ad8),
                 .accent = oneOf(0x2a2630, 0xfbf6ea)}},
    {.kind = Kind::Bee, .name = "bee", .aspect = 1.3, .variants = 1,
     .changes = kAdd | kRemove | kResize, .grounded = false, .paint = paintBee, .lifeSize = 0.55,
     .hue = Hue::Own},
    {.kind = Kind::Star, .name = "star", .aspect = 1.0, .variants = 2, .changes = kNoColour,
     .grounded = false, .paint = paintStar, .hue = Hue::Own, .colours = {.main = fixed(0xffe27a)}},
    {.kind = Kind::Planet, .name = "planet", .aspect = 1.3, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintPlanet},
    {.kind = Kind::Rocket, .name = "rocket", .aspect = 0.45, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintRocket},
    {.kind = Kind::Satellite, .name = "satellite", .aspect = 1.6, .variants = 1,
     .changes = kNoReshape, .grounded = false, .paint = paintSatellite},
    {.kind = Kind::Ufo, .name = "ufo", .aspect = 1.6, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintUfo},
    {.kind = Kind::Asteroid, .name = "asteroid", .aspect = 1.1, .variants = 2,
     .changes = kAdd | kRemove | kResize, .grounded = false, .paint = paintAsteroid,
     .hue = Hue::Own, .colours = {.main = hsvIn(0.08, 0.2, {0.5, 0.7})}},
    {.kind = Kind::Lantern, .name = "lantern", .aspect = 0.7, .variants = 1, .changes = kNoReshape,
     .grounded = false, .paint = paintLantern},
    {.kind = Kind::Snowflake, .name = "snowflake", .aspect = 1.0, .variants = 2,
     .changes = kAdd | kRemove | kResize, .grounded = false, .paint = paintSnowflake,
     .hue = Hue::Own, .colours = {.main = fixed(0xffffff)}},
    // In water.
    {.kind = Kind::Fish, .name = "fish", .aspect = 1.6, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintFish, .lifeSize = 0.8,
     .colours = {.main = oneOf(0xf49a30, 0xf4d040, 0x4ab0e8, 0xe86a8a, 0x8ad060, 0xb080e0),
                 .accent = oneOf(0xfbf6ea, 0xe84a3a, 0x2a6ad0)}},
    {.kind = Kind::Jellyfish, .name = "jellyfish", .aspect = 0.8, .variants = 2,
     .changes = kNoReshape, .grounded = false, .paint = paintJellyfish},
    {.kind = Kind::Bubbles, .name = "bubbles", .aspect = 0.8, .variants = 2,
     .changes = kAdd | kRemove | kResize, .grounded = false, .paint = paintBubbles, .hue = Hue::Own,
     .colours = {.main = fixed(0xcfefff)}},
    {.kind = Kind::Crab, .name = "crab", .aspect = 1.4, .variants = 2, .changes = kNoReshape,
     .grounded = true, .paint = paintCrab, .lifeSize = 0.7},
    {.kind = Kind::Starfish, .name = "starfish", .aspect = 1.0, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintStarfish, .lifeSize = 0.62},
    {.kind = Kind::Shell, .name = "shell", .aspect = 1.1, .variants = 2, .changes = kNoReshape,
     .grounded = true, .paint = paintShell, .lifeSize = 0.55, .hue = Hue::Own},
    {.kind = Kind::Coral, .name = "coral", .aspect = 1.0, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintCoral},
    {.kind = Kind::Seaweed, .name = "seaweed", .aspect = 0.4, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintSeaweed, .hue = Hue::Autumn,
     .colours = {.main = hsvIn({0.25, 0.38}, 0.6, 0.7)}},
    {.kind = Kind::Chest, .name = "chest", .aspect = 1.3, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintChest,
     .colours = {.main = hsvIn({0.06, 0.1}, {0.45, 0.6}, {0.55, 0.75}), .accent = fixed(0xe8c040)}},
    {.kind = Kind::Sailboat, .name = "sailboat", .aspect = 1.0, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintSailboat},
    {.kind = Kind::Buoy, .name = "buoy", .aspect = 0.7, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintBuoy},
    // On the ground.
    {.kind = Kind::Flower, .name = "flower", .aspect = 0.55, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintFlower, .lifeSize = 0.62,
     .colours = {.main = oneOf(0xe84a4a, 0xf4c430, 0xf6f2ea, 0xf08ab0, 0xa070d8, 0xf49a40,
                               0x6a9ae8),
                 .accent = oneOf(0xf8d040, 0x8a5a2a, 0xf8e8a0)}},
    {.kind = Kind::Bush, .name = "bush", .aspect = 1.5, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintBush, .hue = Hue::Autumn, .colours = kLeafy},
    {.kind = Kind::Rock, .name = "rock", .aspect = 1.5, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintRock, .hue = Hue::Own,
     .colours = {.main = hsvIn({0.05, 0.6}, 0.08, {0.55, 0.7})}},
    {.kind = Kind::Mushroom, .name = "mushroom", .aspect = 0.9, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintMushroom, .lifeSize = 0.62,
     .colours = {.main = oneOf(0xd83a30, 0xb87a48, 0xe8a040, 0xc85a8a), .accent = fixed(0xfbf6ea)}},
    {.kind = Kind::Tree, .name = "tree", .aspect = 0.75, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintTree, .lifeSize = 1.25, .hue = Hue::Autumn, .colours = kLeafy},
    {.kind = Kind::Pine, .name = "pine", .aspect = 0.55, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintPine, .lifeSize = 1.25, .hue = Hue::Own, .colours = kLeafy},
    {.kind = Kind::Palm, .name = "palm", .aspect = 0.75, .variants = 2,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintPalm, .lifeSize = 1.25,
     .hue = Hue::Own, .colours = kLeafy},
    {.kind = Kind::Cactus, .name = "cactus", .aspect = 0.6, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintCactus, .hue = Hue::Autumn,
     .colours = {.main = hsvIn({0.28, 0.38}, 0.5, 0.6), .accent = fixed(0xf070a0)},
     .thinVariant = 2},
    {.kind = Kind::Sheep, .name = "sheep", .aspect = 1.4, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintSheep, .hue = Hue::Own,
     .colours = {.main = fixed(0xf8f6ee), .accent = fixed(0x3a3438)}},
    {.kind = Kind::Snowman, .name = "snowman", .aspect = 0.65, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintSnowman, .hue = Hue::Own},
    {.kind = Kind::Penguin, .name = "penguin", .aspect = 0.6, .variants = 2,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintPenguin, .lifeSize = 0.8,
     .hue = Hue::Own, .colours = {.main = fixed(0x2c3040), .accent = fixed(0xe04040)}},
    {.kind = Kind::Present, .name = "present", .aspect = 0.9, .variants = 2, .changes = kNoReshape,
     .grounded = true, .paint = paintPresent, .lifeSize = 0.7},
    {.kind = Kind::Umbrella, .name = "umbrella", .aspect = 0.9, .variants = 2,
     .changes = kNoReshape, .grounded = true, .paint = paintUmbrella, .colours = kBright},
    {.kind = Kind::Ball, .name = "ball", .aspect = 1.0, .variants = 2, .changes = kNoReshape,
     .grounded = true, .paint = paintBall, .lifeSize = 0.62},
    {.kind = Kind::Bucket, .name = "bucket", .aspect = 0.9, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintBucket, .lifeSize = 0.7},
    {.kind = Kind::Sandcastle, .name = "sandcastle", .aspect = 1.2, .variants = 2,
     .changes = kNoColour, .grounded = true, .paint = paintSandcastle, .hue = Hue::Own,
     .colours = {.main = fixed(0xd8b070)}},
    {.kind = Kind::Tent, .name = "tent", .aspect = 1.3, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintTent, .colours = kBright},
    {.kind = Kind::Campfire, .name = "campfire", .aspect = 1.2, .variants = 1,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintCampfire},
    {.kind = Kind::Lamppost, .name = "lamppost", .aspect = 0.2, .variants = 1,
     .changes = kNoReshape, .grounded = true, .paint = paintLamppost,
     .colours = {.main = fixed(0x3a4048)}},
    {.kind = Kind::Car, .name = "car", .aspect = 1.8, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintCar, .colours = kBright},
    {.kind = Kind::Hydrant, .name = "hydrant", .aspect = 0.6, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintHydrant, .lifeSize = 0.8},
    {.kind = Kind::Gnome, .name = "gnome", .aspect = 0.55, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintGnome, .lifeSize = 0.7,
     .colours = {.main = oneOf(0xd83a30, 0xe06a30, 0x3a6ad0),
                 .accent = oneOf(0x3a6ad0, 0x3aa860, 0x8a5a30)}},
    {.kind = Kind::WateringCan, .name = "watering can", .aspect = 1.3, .variants = 1,
     .changes = kNoReshape, .grounded = true, .paint = paintWateringCan, .lifeSize = 0.7},
    {.kind = Kind::PotPlant, .name = "pot plant", .aspect = 0.7, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintPotPlant, .lifeSize = 0.8},
    {.kind = Kind::Birdhouse, .name = "birdhouse", .aspect = 0.6, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintBirdhouse},
    {.kind = Kind::Crate, .name = "crate", .aspect = 1.0, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintCrate,
     .colours = {.main = hsvIn({0.06, 0.1}, {0.45, 0.6}, {0.55, 0.75}), .accent = fixed(0x5a5a60)}},
    {.kind = Kind::Barrel, .name = "barrel", .aspect = 0.75, .variants = 2, .changes = kNoReshape,
     .grounded = true, .paint = paintBarrel,
     .colours = {.main = hsvIn({0.06, 0.1}, {0.45, 0.6}, {0.55, 0.75}), .accent = fixed(0x5a5a60)}},
    {.kind = Kind::House, .name = "house", .aspect = 1.0, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintHouse, .lifeSize = 1.25,
     .colours = {.main = oneOf(0xf4ead2, 0xf2d8c0, 0xdfe8f0, 0xf0e0a8, 0xe8d0d8, 0xd8e8c8),
                 .accent = oneOf(0xb8503c, 0x8a4a3a, 0x4a5a78, 0x6a6a70, 0xc06a3a)}},
    {.kind = Kind::Pyramid, .name = "pyramid", .aspect = 1.6, .variants = 2,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintPyramid, .hue = Hue::Own,
     .colours = {.main = fixed(0xe0b070)}},
    {.kind = Kind::Cat, .name = "cat", .aspect = 0.9, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintCat, .lifeSize = 0.8, .hue = Hue::Own,
     .colours = {.main = oneOf(0xe89040, 0x6a6a72, 0x3a3438, 0xe8e0d0)}},
    {.kind = Kind::Sunflower, .name = "sunflower", .aspect = 0.25, .variants = 1,
     .changes = kNoReshape, .grounded = true, .paint = paintSunflower, .hue = Hue::RedBloom,
     .colours = {.main = fixed(0xffc820), .accent = fixed(0x6a4020)}},
    {.kind = Kind::Birch, .name = "birch", .aspect = 0.2, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintBirch, .hue = Hue::AutumnAccent,
     .colours = {.main = fixed(0xf2f0e8), .accent = hsvIn({0.22, 0.32}, 0.6, 0.65)}},
    {.kind = Kind::Flag, .name = "flag", .aspect = 0.3, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintFlag},
    // Indoors.
    {.kind = Kind::Cup, .name = "cup", .aspect = 1.1, .variants = 2, .changes = kNoReshape,
     .grounded = true, .paint = paintCup, .lifeSize = 0.7, .colours = kCrockery},
    {.kind = Kind::Teapot, .name = "teapot", .aspect = 1.4, .variants = 2, .changes = kNoReshape,
     .grounded = true, .paint = paintTeapot, .colours = kCrockery},
    {.kind = Kind::Jar, .name = "jar", .aspect = 0.7, .variants = 2, .changes = kNoReshape,
     .grounded = true, .paint = paintJar, .lifeSize = 0.8, .colours = kCrockery},
    {.kind = Kind::Fruit, .name = "fruit", .aspect = 1.0, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintFruit, .lifeSize = 0.62,
     .colours = {.main = oneOf(0xd8302a, 0x8ac83a, 0xf49a20, 0xf0d040)}},
    {.kind = Kind::Clock, .name = "clock", .aspect = 1.0, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintClock},
    {.kind = Kind::Frame, .name = "picture", .aspect = 1.2, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintFrame},
    {.kind = Kind::Window, .name = "window", .aspect = 0.8, .variants = 3, .changes = kAll,
     .grounded = false, .paint = paintWindow,
     .colours = {.main = oneOf(0x3a7a58, 0x4a6a9a, 0x8a5a3a, 0xa83a3a, 0x5a8a9a),
                 .accent = fixed(0xa8d8f0)}},
    {.kind = Kind::Sign, .name = "sign", .aspect = 1.4, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintSign},
    {.kind = Kind::Candle, .name = "candle", .aspect = 0.25, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintCandle, .lifeSize = 0.8},
    {.kind = Kind::Bottle, .name = "bottle", .aspect = 0.35, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintBottle,
     .colours = {.main = oneOf(0x3a8a4a, 0x8a3a3a, 0x3a6a9a, 0xc89a3a), .accent = fixed(0xf4ecd8)}},
    // Animals.
    {.kind = Kind::Cow, .name = "cow", .aspect = 1.5, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintCow, .hue = Hue::Own,
     .colours = {.main = oneOf(0xf6f2ea, 0xf6f2ea, 0x9a5a38, 0xc89060),
                 .accent = oneOf(0x2a2628, 0x6a3a28)}},
    {.kind = Kind::Rabbit, .name = "rabbit", .aspect = 0.95, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintRabbit, .lifeSize = 0.7, .hue = Hue::Own,
     .colours = {.main = oneOf(0xb08a68, 0xd8c8b0, 0x8a8078, 0xf2eee6), .accent = fixed(0xf0a8b0)}},
    {.kind = Kind::Pigeon, .name = "pigeon", .aspect = 1.1, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintPigeon, .lifeSize = 0.55, .hue = Hue::Own,
     .colours = {.main = oneOf(0x8a90a0, 0x9a9aa8, 0x7a8090), .accent = oneOf(0x5a8a7a, 0x7a5a8a)}},
    {.kind = Kind::Owl, .name = "owl", .aspect = 0.8, .variants = 1,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintOwl, .hue = Hue::Own,
     .colours = {.main = oneOf(0x8a6040, 0xa07850, 0x7a6a5a), .accent = oneOf(0xf0b020, 0xe88a20)}},
    {.kind = Kind::Fox, .name = "fox", .aspect = 1.4, .variants = 1,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintFox, .hue = Hue::Own,
     .colours = {.main = oneOf(0xe07a30, 0xd86a28, 0xe89040)}},
    {.kind = Kind::Deer, .name = "deer", .aspect = 0.95, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintDeer, .hue = Hue::Own,
     .colours = {.main = oneOf(0xb07a48, 0xa06a40, 0xc08a58)}},
    {.kind = Kind::Camel, .name = "camel", .aspect = 1.3, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintCamel, .hue = Hue::Own,
     .colours = {.main = oneOf(0xc8a070, 0xd0a878, 0xb89060),
                 .accent = oneOf(0xc83a3a, 0x3a6ac8, 0xe8a030, 0x3a9a6a)}},
    {.kind = Kind::Snail, .name = "snail", .aspect = 1.3, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintSnail, .lifeSize = 0.55,
     .colours = {.main = oneOf(0xc87a4a, 0xd8a050, 0xa86a8a, 0x8a9a5a)}},
    {.kind = Kind::Duck, .name = "duck", .aspect = 1.25, .variants = 1, .changes = kNoReshape,
     .grounded = false, .paint = paintDuck, .lifeSize = 0.62, .hue = Hue::Own,
     .colours = {.main = oneOf(0xf6f2ea, 0xb08a60, 0xf4d040),
                 .accent = oneOf(0x3a8a5a, 0xf6f2ea, 0xf4d040)}},
    {.kind = Kind::FishSchool, .name = "school of fish", .aspect = 1.5, .variants = 2,
     .changes = kAll, .grounded = false, .paint = paintFishSchool},
    // Out of doors, made or grown.
    {.kind = Kind::Fence, .name = "fence", .aspect = 2.0, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintFence,
     .colours = {.main = oneOf(0xf2ede2, 0xb08050, 0x9a6a40, 0xe8e0d0, 0x6a8aa8)}},
    {.kind = Kind::Bench, .name = "bench", .aspect = 1.8, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintBench,
     .colours = {.main = oneOf(0xa87040, 0x8a5a32, 0x3a7a4a, 0xc0884a),
                 .accent = oneOf(0x3a3a40, 0x2a4a3a)}},
    {.kind = Kind::Bicycle, .name = "bicycle", .aspect = 1.6, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintBicycle},
    {.kind = Kind::Mailbox, .name = "post box", .aspect = 0.6, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintMailbox,
     .colours = {.main = oneOf(0xd8302a, 0xd8302a, 0x3a5ab0, 0xf0c030), .accent = fixed(0xe8402a)}},
    {.kind = Kind::Towel, .name = "towel", .aspect = 1.8, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintTowel},
    {.kind = Kind::Deckchair, .name = "deckchair", .aspect = 0.95, .variants = 1,
     .changes = kNoReshape, .grounded = true, .paint = paintDeckchair},
    {.kind = Kind::Log, .name = "log", .aspect = 1.9, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintLog, .hue = Hue::Own,
     .colours = {.main = hsvIn({0.06, 0.09}, 0.5, {0.45, 0.6})}},
    {.kind = Kind::Fern, .name = "fern", .aspect = 1.3, .variants = 1,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintFern, .hue = Hue::Own,
     .colours = {.main = hsvIn({0.24, 0.34}, 0.6, {0.5, 0.65})}},
    {.kind = Kind::HayBale, .name = "hay bale", .aspect = 1.3, .variants = 2, .changes = kNoColour,
     .grounded = true, .paint = paintHayBale, .hue = Hue::Own,
     .colours = {.main = hsvIn({0.11, 0.14}, 0.55, {0.8, 0.9})}},
    {.kind = Kind::Sled, .name = "sled", .aspect = 1.6, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintSled},
    {.kind = Kind::Igloo, .name = "igloo", .aspect = 1.5, .variants = 1,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintIgloo, .lifeSize = 1.25,
     .hue = Hue::Own, .colours = {.main = fixed(0xeef4fa)}},
    {.kind = Kind::Tumbleweed, .name = "tumbleweed", .aspect = 1.0, .variants = 2,
     .changes = kAdd | kRemove | kResize, .grounded = true, .paint = paintTumbleweed,
     .lifeSize = 0.8, .hue = Hue::Own, .colours = {.main = hsvIn(0.08, 0.45, {0.5, 0.65})}},
    {.kind = Kind::Pot, .name = "pot", .aspect = 0.8, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintPot,
     .colours = {.main = hsvIn({0.03, 0.08}, {0.5, 0.65}, {0.6, 0.8}),
                 .accent = oneOf(0x3a2a24, 0xf2e8d8, 0x2a5a8a)}},
    {.kind = Kind::Wheelbarrow, .name = "wheelbarrow", .aspect = 1.5, .variants = 1,
     .changes = kNoReshape, .grounded = true, .paint = paintWheelbarrow},
    {.kind = Kind::Anchor, .name = "anchor", .aspect = 0.8, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintAnchor, .colours = kIron},
    {.kind = Kind::Lifebuoy, .name = "lifebuoy", .aspect = 1.0, .variants = 1,
     .changes = kNoReshape, .grounded = false, .paint = paintLifebuoy,
     .colours = {.main = oneOf(0xe8402a, 0xf07a20)}},
    {.kind = Kind::Bollard, .name = "bollard", .aspect = 0.75, .variants = 1, .changes = kNoReshape,
     .grounded = true, .paint = paintBollard, .colours = kIron},
    // In space.
    {.kind = Kind::Station, .name = "space station", .aspect = 1.8, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintStation, .colours = kSpacecraft},
    {.kind = Kind::Comet, .name = "comet", .aspect = 1.8, .variants = 1,
     .changes = kAdd | kRemove | kResize, .grounded = false, .paint = paintComet, .hue = Hue::Own,
     .colours = {.main = oneOf(0xbfe8ff, 0xfff0b0, 0xc8ffe8)}},
    {.kind = Kind::Astronaut, .name = "astronaut", .aspect = 0.7, .variants = 1,
     .changes = kNoReshape, .grounded = true, .paint = paintAstronaut,
     .colours = {.main = oneOf(0xe84a3a, 0x3a7ad8, 0xf4c030), .accent = oneOf(0xf0b040, 0x5a8ad8)}},
    {.kind = Kind::Dome, .name = "dome", .aspect = 1.6, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintDome, .colours = kSpacecraft},
    // Indoors.
    {.kind = Kind::Stove, .name = "stove", .aspect = 1.0, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintStove,
     .colours = {.main = oneOf(0xf2f0ea, 0xe8e4dc, 0xc8403a, 0x5a8aa8, 0x3a3a40),
                 .accent = oneOf(0xe84a3a, 0x3a7ad8, 0xf4c030)}},
    {.kind = Kind::Cupboard, .name = "cupboard", .aspect = 1.2, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintCupboard, .colours = kFurniture},
    {.kind = Kind::Pan, .name = "pan", .aspect = 0.5, .variants = 2, .changes = kAll,
     .grounded = false, .paint = paintPan,
     .colours = {.main = oneOf(0x3a3a40, 0xc87a4a, 0xb8bcc4)}},
    {.kind = Kind::Plate, .name = "plates", .aspect = 1.3, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintPlate,
     .colours = {.main = oneOf(0xf6f2ea, 0xe8f0f6, 0x9ac0e0, 0xf0d8a0),
                 .accent = oneOf(0x3a6ad0, 0xe84a3a, 0xf4c848)}},
    {.kind = Kind::Cake, .name = "cake", .aspect = 1.05, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintCake,
     .colours = {.main = oneOf(0xf8f4ee, 0xf6c0d0, 0x8a5a3a),
                 .accent = oneOf(0xe85a7a, 0x8a5a3a, 0xf4c848)}},
    {.kind = Kind::Chair, .name = "chair", .aspect = 0.6, .variants = 2, .changes = kAll,
     .grounded = true, .paint = paintChair, .colours = kFurniture},
};
// clang-format on
static_assert(std::size(kKinds) == static_cast<std::size_t>(Kind::Count));

// Runs at compile time. kindInfo uses the enum value as an index, so a row in the wrong place
// would give one kind another's painter and sizes. The size check above catches a missing row but
// not two rows swapped: exchange the bee and the star and the count is still right, while this
// returns false at the first of them.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (kKinds[i].kind != static_cast<Kind>(i))
            return false;
    return true;
}
static_assert(inEnumOrder(), "kKinds must list the kinds in the order of the enum");

// --- drawing and colouring ----------------------------------------------------------------

double draw(Rng& rng, const Channel& c) {
    return c.draw(rng);
}

// Turns a palette entry into a colour. The one passed as drawn is used when the entry has no
// opinion of its own, so defaultColours can draw its general colours first and let the table
// replace them. Keep and Fixed take nothing from the generator here, OneOf takes one number, and
// Hsv takes three channel draws.
Color pick(const ColourPick& p, Rng& rng, const Color& drawn) {
    switch (p.how) {
    case ColourPick::How::Keep:
        return drawn;
    case ColourPick::How::Fixed:
        return rgb(p.hexes[0]);
    case ColourPick::How::OneOf:
        // Takes one number from the generator and reduces it to an index. The count must be above
        // zero, or the remainder is undefined. A colour listed twice, like the white of the cow or
        // the red of the post box, is twice as likely.
        return rgb(p.hexes[rng.next() % static_cast<std::uint64_t>(p.count)]);
    case ColourPick::How::Hsv: {
        // Value, then saturation, then hue: the order the committed artwork was drawn in.
        const double v = draw(rng, p.v);
        const double s = draw(rng, p.s);
        // Only the last draw may stand inside the call. C++ leaves the order in which arguments
        // are evaluated open, so with all three in one call a different compiler could hand the
        // same random numbers to different channels and change the colours for a given seed.
        return hsv(draw(rng, p.h), s, v);
    }
    }
    // Reached only if how holds none of the listed values. It returns the drawn colour, the same
    // as Keep, so that the function has a result on each path.
    return drawn;
}

} // namespace

// The enum value is the index, which inEnumOrder guarantees is the right row. There is no range
// check: the argument has to be a real kind and not Kind::Count. The reference is to the constant
// table and stays valid for the life of the program.
const KindInfo& kindInfo(Kind k) {
    return kKinds[static_cast<int>(k)];
}

// Places one object and hands over to its painter. The painter works in a frame with the origin at
// the object's middle and the box from -W to W and -H to H, so it knows nothing of position, scale
// or direction. Whatever it changes in the context is undone at the end.
void drawObject(cairo_t* cr, const Obj& o, const Style& st) {
    const KindInfo& info = kindInfo(o.kind);
    cairo_save(cr);
    cairo_translate(cr, o.cx, o.cy);
    double W = o.w / 2, H = o.h / 2;
    // The two moves keep the pivot in place. With H = 50 and a scale of 0.5, the foot at y = 50
    // stays at 50 while the top at -50 comes to 0, so a shrunken tree still stands on the ground.
    // With a pivot of 0 the moves cancel out and the object shrinks about its middle.
    if (o.scale != 1) {
        // Grounded objects shrink towards their foot, the others towards their centre.
        const double pivot = info.grounded ? H : 0;
        cairo_translate(cr, 0, pivot);
        cairo_scale(cr, o.scale, o.scale);
        cairo_translate(cr, 0, -pivot);
    }
    // The caller's Style is read-only and shared with other objects, so a copy is changed.
    // Mirroring the frame would also mirror the light; negating lightX first cancels that, so the
    // object turns round but the light still falls from the same side of the picture.
    Style s = st;
    if (o.flip) {
        cairo_scale(cr, -1, 1);
        s.lightX = -s.lightX;
    }
    // A current path is not part of what cairo_save stores, so anything left by earlier drawing
    // would be picked up by the painter's first shape. Painters rely on starting empty: many begin
    // with an arc or an ellipse without clearing the path.
    cairo_new_path(cr);
    info.paint(cr, W, H, o, s);
    // Besides the position and the flip this takes back the line width, the fill rule, the dash,
    // the source colour and any clip, so one painter's settings do not leak into the next object.
    cairo_restore(cr);
}

void defaultColours(Kind k, Rng& rng, Color& c1, Color& c2) {
    // Pleasant, not neon: moderate saturation, bright but not white.
    c1 = drawHsv(rng, {0, 1}, {0.45, 0.7}, {0.75, 0.92});
    c2 = drawHsv(rng, {hueOf(c1) + 0.3, hueOf(c1) + 0.6}, {0.45, 0.7}, {0.75, 0.92});
    const Palette& own = kindInfo(k).colours;
    // The main colour is settled before the accent, and each may consume random numbers depending
    // on how its entry is set. Swapping the two lines would change the colours that a given seed
    // produces.
    c1 = pick(own.main, rng, c1);
    c2 = pick(own.accent, rng, c2);
    // If both colours come out lighter than 0.65, stripes or trim would hardly show, so the
    // palette's darker accent takes over. A value of 0 means that the palette has none, and black
    // can therefore not be used as one.
    if (own.paleAccent && luma(c1) > 0.65 && luma(c2) > 0.65)
        c2 = rgb(own.paleAccent);
}

// Chooses colours that stand out from a background of lightness ground. Each call draws afresh, so
// with a running generator a retry gets new colours as well as a stronger push. Only c1 is moved
// away from the ground; c2 remains as defaultColours left it.
void contrastColours(Kind k, Rng& rng, int attempt, double ground, Color& c1, Color& c2) {
    defaultColours(k, rng, c1, c2);
    // Kinds that may have any hue are treated more freely: from the third try on, attempt 2, their
    // main colour is drawn again over the whole wheel, dropping the palette's choice. Kinds with a
    // hue of their own keep it and only grow lighter or darker.
    const bool anyHue = kindInfo(k).hue == Hue::Any;
    if (anyHue && attempt >= 2)
        c1 = drawHsv(rng, {0, 1}, {0.5, 0.75}, {0.7, 0.9});
    // Away from the ground's lightness; where there is no room that way, the other way.
    // Leaves go darker unless the ground is dark: a bush lightened to stand out from grass
    // looks sickly and pale, a deep green one still looks like a bush.
    const bool leafy = kindInfo(k).hue == Hue::Autumn;
    // For most kinds the direction is the one in which the colour already differs: a luma of 0.6
    // on a ground of 0.4 goes lighter. Near the ends of the scale it is turned round, so on a
    // ground above 0.78 the colour goes darker even if it was lighter, and below 0.22 it goes
    // lighter.
    bool lighter = leafy ? ground < 0.3 : luma(c1) > ground;
    if (lighter && ground > 0.78)
        lighter = false;
    else if (!lighter && ground < 0.22)
        lighter = true;
    // If four tries have not been enough, the odd ones from the fifth on, 5, 7 and so on, go the
    // other way. This overrides the limits above, so that a direction which keeps failing is not
    // the only one tried.
    if (attempt >= 4 && attempt % 2 == 1)
        lighter = !lighter;
    // The push starts at 0.2 and grows by 0.12 a try: 0.2, 0.32, 0.44, then 0.56. Kinds with a hue
    // of their own stop at 0.5, which they reach at attempt 3, so they stay recognisable; the
    // others go on to 0.75, reached at attempt 5. A push of 0.32 means brightening by 1.32 or
    // shading by 0.68.
    const double push = std::min(anyHue ? 0.75 : 0.5, 0.2 + 0.12 * attempt);
    // Lighter keeps the colour's saturation: mixing a green bush with white gave a washed-out,
    // sickly one.
    c1 = lighter ? brighten(c1, 1 + push) : shade(c1, 1 - push);
}

} // namespace assetgen

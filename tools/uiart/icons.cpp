// The white icons that sit on the round buttons. Each is drawn in a 128-pixel box with about
// 16 pixels left free around it for the shadow; lines are 12 to 16 pixels wide.
#include <cmath>
#include <numbers>

#include "look.h"
#include "sprites.h"

namespace uiart {
namespace {

constexpr double kPi = std::numbers::pi;

/// Scales the 128-pixel design box to the canvas, so the icons could be drawn at other sizes.
void designBox(Canvas& c, const DrawFn& draw) {
    whiteGlyph(c, [&](cairo_t* cr) {
        cairo_scale(cr, c.width() / 128.0, c.height() / 128.0);
        draw(cr);
    });
}

/// Fills the current path and strokes it with round joins, which rounds its corners by half
/// of `round`.
void fillRounded(cairo_t* cr, double round) {
    cairo_fill_preserve(cr);
    softLine(cr, round);
    cairo_stroke(cr);
}

/// The slash of an "off" icon: a clear band across the glyph with the white line in it.
void slash(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    softLine(cr, 26);
    polyline(cr, {26, 22, 106, 102});
    cairo_stroke(cr);
    cairo_restore(cr);
    softLine(cr, 11);
    polyline(cr, {26, 22, 106, 102});
    cairo_stroke(cr);
}

void speaker(cairo_t* cr, double dx) {
    polygon(cr, {22 + dx, 50, 40 + dx, 50, 62 + dx, 30, 62 + dx, 98, 40 + dx, 78, 22 + dx, 78});
    fillRounded(cr, 10);
}

void notes(cairo_t* cr) {
    // Two beamed eighth notes, heads slanted.
    for (const auto& [hx, hy] : {std::pair{42.0, 92.0}, std::pair{90.0, 82.0}}) {
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 15, 11);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    softLine(cr, 9);
    polyline(cr, {54, 90, 54, 36});
    polyline(cr, {102, 80, 102, 26});
    cairo_stroke(cr);
    polygon(cr, {50, 30, 106, 18, 106, 36, 50, 48});
    fillRounded(cr, 6);
}

void phone(cairo_t* cr) {
    softLine(cr, 9);
    roundedRectPath(cr, 46, 24, 36, 80, 9);
    cairo_stroke(cr);
    softLine(cr, 8);
    polyline(cr, {58, 92, 70, 92});
    cairo_stroke(cr);
}

void vibrationMarks(cairo_t* cr) {
    softLine(cr, 8);
    for (const double side : {-1.0, 1.0}) {
        const double x = 64 + side * 30;
        // A short zigzag each side of the phone.
        polyline(cr, {x, 42, x + side * 8, 53, x, 64, x + side * 8, 75, x, 86});
        cairo_stroke(cr);
    }
}

/// An infinity sign: a clock with no end, for relaxed play.
void infinity(cairo_t* cr) {
    softLine(cr, 13);
    cairo_move_to(cr, 64, 64);
    cairo_curve_to(cr, 84, 34, 112, 40, 112, 64);
    cairo_curve_to(cr, 112, 88, 84, 94, 64, 64);
    cairo_curve_to(cr, 44, 34, 16, 40, 16, 64);
    cairo_curve_to(cr, 16, 88, 44, 94, 64, 64);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

/// A ball at rest on the ground, for reduced motion.
void ballAtRest(cairo_t* cr) {
    circle(cr, 64, 58, 24);
    cairo_fill(cr);
    softLine(cr, 12);
    polyline(cr, {24, 96, 104, 96});
    cairo_stroke(cr);
}

/// An arrow along the x axis, pointing right, in the band y 36..92.
void arrowRight(cairo_t* cr) {
    softLine(cr, 16);
    polyline(cr, {24, 64, 96, 64});
    cairo_stroke(cr);
    polyline(cr, {68, 36, 98, 64, 68, 92});
    cairo_stroke(cr);
}

} // namespace

void paintIconPause(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        roundedRectPath(cr, 34, 28, 22, 72, 8);
        roundedRectPath(cr, 72, 28, 22, 72, 8);
        cairo_fill(cr);
    });
}

void paintIconPlay(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        polygon(cr, {46, 32, 46, 96, 98, 64});
        fillRounded(cr, 14);
    });
}

void paintIconHint(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        // The glass: a round top narrowing into the neck.
        circle(cr, 64, 56, 26);
        cairo_fill(cr);
        polygon(cr, {48, 70, 80, 70, 76, 86, 52, 86});
        fillRounded(cr, 6);
        // A highlight cut into the glass.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        softLine(cr, 6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 64, 56, 16, kPi * 1.05, kPi * 1.45);
        cairo_stroke(cr);
        cairo_restore(cr);
        // The screw base.
        roundedRectPath(cr, 50, 90, 28, 7, 3.5);
        roundedRectPath(cr, 54, 100, 20, 7, 3.5);
        cairo_fill(cr);
        // Rays.
        softLine(cr, 7);
        for (const double a : {-90.0, -45.0, -135.0, 0.0, 180.0}) {
            const double t = a * kPi / 180;
            polyline(cr, {64 + 34 * std::cos(t), 56 + 34 * std::sin(t), 64 + 44 * std::cos(t),
                          56 + 44 * std::sin(t)});
        }
        cairo_stroke(cr);
    });
}

/// The compare lens: a magnifier whose glass holds a picture's two halves, one filled, one
/// open, as the lens shows one copy fading into the other.
void paintIconCompare(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        softLine(cr, 12);
        circle(cr, 56, 56, 32);
        cairo_stroke(cr);
        softLine(cr, 18);
        polyline(cr, {81, 81, 106, 106});
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 56, 56, 20, kPi / 2, kPi * 3 / 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        softLine(cr, 5);
        polyline(cr, {56, 36, 56, 76});
        cairo_stroke(cr);
    });
}

void paintIconVideo(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        softLine(cr, 10);
        roundedRectPath(cr, 20, 28, 88, 62, 12);
        cairo_stroke(cr);
        polygon(cr, {56, 46, 56, 72, 79, 59});
        fillRounded(cr, 7);
        softLine(cr, 9);
        polyline(cr, {48, 104, 80, 104});
        polyline(cr, {64, 92, 64, 104});
        cairo_stroke(cr);
    });
}

void paintIconClockPlus(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        softLine(cr, 11);
        circle(cr, 56, 70, 36);
        cairo_stroke(cr);
        softLine(cr, 10);
        polyline(cr, {56, 48, 56, 70, 72, 80});
        cairo_stroke(cr);
        // The plus sits in a white badge, cut free of the clock's rim.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        circle(cr, 94, 32, 26);
        cairo_fill(cr);
        cairo_restore(cr);
        circle(cr, 94, 32, 20);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        polyline(cr, {83, 32, 105, 32});
        polyline(cr, {94, 21, 94, 43});
        cairo_stroke(cr);
        cairo_restore(cr);
    });
}

void paintIconHome(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        roundedRectPath(cr, 84, 28, 14, 30, 3);
        cairo_fill(cr);
        softLine(cr, 14);
        polyline(cr, {18, 64, 64, 24, 110, 64});
        cairo_stroke(cr);
        polygon(cr, {34, 60, 64, 36, 94, 60, 94, 104, 34, 104});
        fillRounded(cr, 8);
        // The door, arched at the top.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 64, 82, 10, kPi, 2 * kPi);
        cairo_line_to(cr, 74, 110);
        cairo_line_to(cr, 54, 110);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

void paintIconReplay(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        const double cx = 64, cy = 66, r = 36;
        const double start = -kPi / 4; // The arrow's head, upper right.
        softLine(cr, 14);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, start, start + 1.62 * kPi);
        cairo_stroke(cr);
        // The head points along the arc towards the top: the replay turns anticlockwise.
        const double px = cx + r * std::cos(start), py = cy + r * std::sin(start);
        const double tx = std::sin(start), ty = -std::cos(start); // Tangent, anticlockwise.
        const double nx = std::cos(start), ny = std::sin(start);  // Outward normal.
        const double len = 22, half = 20;
        polygon(cr, {px + tx * len, py + ty * len, px + nx * half - tx * 4, py + ny * half - ty * 4,
                     px - nx * half - tx * 4, py - ny * half - ty * 4});
        fillRounded(cr, 6);
    });
}

void paintIconNext(Canvas& c) {
    designBox(c, arrowRight);
}

void paintIconBack(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        cairo_translate(cr, 128, 0);
        cairo_scale(cr, -1, 1);
        arrowRight(cr);
    });
}

void paintIconLevels(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                roundedRectPath(cr, 22 + col * 30, 22 + row * 30, 24, 24, 6);
        cairo_fill(cr);
    });
}

void paintIconSettings(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        const double cx = 64, cy = 64, outer = 46, inner = 35;
        const int teeth = 8;
        cairo_new_sub_path(cr);
        for (int k = 0; k < teeth; ++k) {
            const double a = k * 2 * kPi / teeth;
            // A tooth is narrower at its tip than at its root.
            cairo_arc(cr, cx, cy, inner, a - 0.24 - (2 * kPi / teeth - 0.48), a - 0.24);
            cairo_line_to(cr, cx + outer * std::cos(a - 0.15), cy + outer * std::sin(a - 0.15));
            cairo_arc(cr, cx, cy, outer, a - 0.15, a + 0.15);
            cairo_line_to(cr, cx + inner * std::cos(a + 0.24), cy + inner * std::sin(a + 0.24));
        }
        cairo_close_path(cr);
        fillRounded(cr, 5);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        circle(cr, cx, cy, 15);
        cairo_fill(cr);
    });
}

void paintIconSound(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        speaker(cr, -4);
        softLine(cr, 10);
        for (const double r : {20.0, 38.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 60, 64, r, -0.75, 0.75);
        }
        cairo_stroke(cr);
    });
}

void paintIconSoundOff(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        speaker(cr, -4);
        softLine(cr, 11);
        polyline(cr, {76, 50, 104, 78});
        polyline(cr, {104, 50, 76, 78});
        cairo_stroke(cr);
    });
}

void paintIconMusic(Canvas& c) {
    designBox(c, notes);
}

void paintIconMusicOff(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        notes(cr);
        slash(cr);
    });
}

void paintIconVibrate(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        phone(cr);
        vibrationMarks(cr);
    });
}

void paintIconVibrateOff(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        phone(cr);
        vibrationMarks(cr);
        slash(cr);
    });
}

void paintIconRelaxed(Canvas& c) {
    designBox(c, infinity);
}

void paintIconRelaxedOff(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        infinity(cr);
        slash(cr);
    });
}

void paintIconMotionStill(Canvas& c) {
    designBox(c, ballAtRest);
}

void paintIconMotionStillOff(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        ballAtRest(cr);
        slash(cr);
    });
}

void paintIconRate(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        softLine(cr, 11);
        star(cr, 64, 68, 48, 21);
        cairo_stroke(cr);
    });
}

void paintIconMore(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        for (const double x : {30.0, 64.0, 98.0})
            circle(cr, x, 64, 12);
        cairo_fill(cr);
    });
}

void paintIconClose(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        softLine(cr, 18);
        polyline(cr, {36, 36, 92, 92});
        polyline(cr, {92, 36, 36, 92});
        cairo_stroke(cr);
    });
}

void paintIconHelp(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        softLine(cr, 16);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 64, 46, 22, kPi * 1.02, kPi * 2.2);
        cairo_curve_to(cr, 72, 66, 64, 68, 64, 78);
        cairo_stroke(cr);
        circle(cr, 64, 102, 10);
        cairo_fill(cr);
    });
}

void paintIconExit(Canvas& c) {
    designBox(c, [](cairo_t* cr) {
        // A door frame open to the right, and an arrow leaving through it.
        softLine(cr, 12);
        polyline(cr, {64, 24, 26, 24, 26, 104, 64, 104});
        cairo_stroke(cr);
        softLine(cr, 14);
        polyline(cr, {50, 64, 104, 64});
        polyline(cr, {84, 44, 106, 64, 84, 84});
        cairo_stroke(cr);
    });
}

} // namespace uiart

/*
 * Draws the tutorial pages with cairo and saves them as numbered PNG files. For each page,
 * writeTutorial creates a new surface, paints the background for that page index, then calls the
 * page's own function on top. The page functions place fixed coordinates on that surface and share
 * helpers for text, wrapped paragraphs and a miniature level picture. Within a page, cairo state
 * such as the colour, line width and line cap carries over from one step to the next, so the order
 * of drawing matters.
 */
#include "tutorial.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <cairo.h>

#include "draw.h"
#include "objects.h"
#include "render.h"

namespace assetgen {

namespace {

constexpr double PW = kTutorialWidth, PH = kTutorialHeight;
const Color kText = rgb(0x2e3550);

// Draws one line of text centred on cx, with y as its baseline rather than its top.
void text(cairo_t* cr, const std::string& s, double cx, double y, double size, bool bold,
          const Color& c) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The bearing is the gap between the drawing origin and the first ink. With width 100, bearing
    // 3 and cx 300, the origin is 247 and the ink runs from 250 to 350.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, y);
    setColor(cr, c);
    cairo_show_text(cr, s.c_str());
    // Showing text leaves the current point at its end; without this the next arc or line
    // would start with a stroke from there (a stray line into the title).
    cairo_new_path(cr);
}

/// Centred paragraph wrapped to `width`; returns the y below it.
double paragraph(cairo_t* cr, const std::string& s, double y, double size, double width) {
    // Wrapping measures with the current font, so it must be the same face, weight and size that
    // text() later draws the lines with.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    std::istringstream words(s);
    std::string word, line;
    std::vector<std::string> lines;
    while (words >> word) {
        const std::string attempt = line.empty() ? word : line + " " + word;
        cairo_text_extents_t e;
        cairo_text_extents(cr, attempt.c_str(), &e);
        // A line is closed only when it already holds a word. A single word wider than `width`
        // therefore gets a line of its own and overhangs, with no blank line before it.
        if (e.width > width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else {
            line = attempt;
        }
    }
    // The last line never meets the overflow test, so it is added here. Text without words gives
    // no lines and returns y unchanged.
    if (!line.empty())
        lines.push_back(line);
    for (const std::string& l : lines) {
        text(cr, l, PW / 2, y, size, false, kText);
        // At size 24 the step is 34.8, so a paragraph starting at 640 has its second baseline at
        // 674.8.
        y += size * 1.45;
    }
    return y;
}

void background(cairo_t* cr, int page) {
    // `page` counts from 0: the top hue goes from 0.55 on the first page to 0.82 on the fourth.
    const double hue = 0.55 + page * 0.09;
    fillVertical(cr, 0, 0, PW, PH, hsv(hue, 0.25, 0.98), hsv(hue + 0.05, 0.4, 0.9));
    roundedRectPath(cr, 30, 30, PW - 60, PH - 60, 36);
    setColor(cr, withAlpha(rgb(0xffffff), 0.82));
    cairo_fill(cr);
    // No page dots on the page itself: the tutorial's pager shows a live row of them.
}

// Builds a closed path only; the caller fills and strokes it. It runs from the bottom tip up the
// left side to the notch, then back down the mirrored right side. With s = 34 and cy = 250, the
// tip is at 280.6 and the notch at 234.7.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.4, cy, cx - s * 0.9, cy - s * 1.1, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.1, cx + s * 1.4, cy, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

/// A miniature level: sky, hill, sun and a tree, with or without the red flower.
void miniPicture(cairo_t* cr, double x, double y, double w, double h, bool flower) {
    const Style st;
    cairo_save(cr);
    roundedRectPath(cr, x, y, w, h, 14);
    // The clip trims the hill and objects to the rounded frame. It lasts until the restore below.
    cairo_clip(cr);
    fillVertical(cr, x, y, w, h, rgb(0x6ab4ec), rgb(0xd8f0fc));
    cairo_arc(cr, x + w * 0.8, y + h * 0.25, h * 0.12, 0, 2 * M_PI);
    setColor(cr, rgb(0xffe27a));
    cairo_fill(cr);
    cairo_move_to(cr, x, y + h);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.45, x + w * 0.7, y + h * 0.7, x + w, y + h * 0.55);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setColor(cr, rgb(0x7cc45a));
    cairo_fill(cr);
    Obj tree;
    tree.kind = Kind::Tree;
    tree.cx = x + w * 0.25;
    tree.cy = y + h * 0.5;
    tree.h = h * 0.55;
    tree.w = tree.h * 0.75;
    tree.c1 = rgb(0x4f9a3a);
    drawObject(cr, tree, st);
    if (flower) {
        Obj f;
        f.kind = Kind::Flower;
        f.cx = x + w * 0.62;
        f.cy = y + h * 0.72;
        f.h = h * 0.38;
        f.w = f.h * 0.55;
        f.c1 = rgb(0xe8384a);
        f.c2 = rgb(0xffd040);
        drawObject(cr, f, st);
    }
    // Lifting the clip before the border is drawn keeps the outer half of its 3-unit line from
    // being cut off, and lets the rest of the page draw outside the picture.
    cairo_restore(cr);
    roundedRectPath(cr, x, y, w, h, 14);
    cairo_set_line_width(cr, 3);
    setColor(cr, rgb(0x40507a));
    cairo_stroke(cr);
}

void fingerTap(cairo_t* cr, double x, double y, const Color& ring) {
    cairo_arc(cr, x, y, 30, 0, 2 * M_PI);
    cairo_set_line_width(cr, 5);
    setColor(cr, ring);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
    setColor(cr, withAlpha(ring, 0.8));
    cairo_fill(cr);
}

void page1(cairo_t* cr) {
    text(cr, "Spot the differences", PW / 2, 105, 36, true, kText);
    miniPicture(cr, 110, 150, 380, 200, true);
    miniPicture(cr, 110, 370, 380, 200, false);
    // These factors repeat the flower's 0.62 and 0.72 from miniPicture, so both places must change
    // together. The ring lands at (345.6, 274), 20 above the flower's cy.
    fingerTap(cr, 110 + 380 * 0.62, 150 + 200 * 0.72 - 20, rgb(0x30b060));
    paragraph(cr,
              "The two pictures look alike, but five things are different. Tap a difference "
              "on either picture to find it on both.",
              640, 24, 470);
}

void page2(cairo_t* cr) {
    text(cr, "Five lives", PW / 2, 105, 36, true, kText);
    for (int k = 0; k < 5; ++k) {
        const double cx = 130 + k * 85, cy = 250;
        heartPath(cr, cx, cy, 34);
        // Four hearts are red and the last is grey, showing one life already lost.
        setColor(cr, k < 4 ? rgb(0xe8384a) : rgb(0xc8ccd8));
        cairo_fill_preserve(cr);
        setColor(cr, k < 4 ? rgb(0x9a1c2a) : rgb(0x8a90a0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // A wrong tap on an empty spot of the picture.
    miniPicture(cr, 150, 340, 300, 170, false);
    // The two passes give the two strokes of a cross centred on (380, 400), inside the picture.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 380 - 22, 400 - side * 22);
        cairo_line_to(cr, 380 + 22, 400 + side * 22);
    }
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, rgb(0xe8384a));
    cairo_stroke(cr);
    paragraph(cr,
              "A tap where there is no difference costs one life. When all five are gone, "
              "the level is lost: look closely before you tap.",
              600, 24, 470);
}

void page3(cairo_t* cr) {
    text(cr, "Beat the clock", PW / 2, 105, 36, true, kText);
    const double cx = PW / 2, cy = 290, r = 120;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, rgb(0x4a7ad8));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 14, 0, 2 * M_PI);
    setColor(cr, rgb(0xfbfaf4));
    cairo_fill(cr);
    for (int k = 0; k < 12; ++k) {
        // Ticks are 30 degrees apart and run from radius 90 to 98, inside the face's radius of
        // 106.
        const double a = k * M_PI / 6;
        cairo_move_to(cr, cx + (r - 30) * std::cos(a), cy + (r - 30) * std::sin(a));
        cairo_line_to(cr, cx + (r - 22) * std::cos(a), cy + (r - 22) * std::sin(a));
    }
    cairo_set_line_width(cr, 4);
    setColor(cr, kText);
    cairo_stroke(cr);
    text(cr, "02 : 00", cx, cy + 14, 40, true, kText);
    for (int k = 0; k < 5; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 140 + k * 80, 480);
        for (int p = 0; p < 10; ++p) {
            // Ten points alternate between radius 30 and 13, starting straight up because y grows
            // downwards.
            const double a = -M_PI / 2 + p * M_PI / 5, rr = p % 2 ? 13 : 30;
            if (p == 0)
                cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a));
            else
                cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
        }
        cairo_close_path(cr);
        // Restoring undoes the translation so that the stars' offsets don't add up. The path is
        // not part of cairo's saved state, so it survives to be painted below.
        cairo_restore(cr);
        setColor(cr, rgb(0xffc830));
        cairo_fill_preserve(cr);
        setColor(cr, rgb(0xc08a10));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    paragraph(cr,
              "Each level gives you two minutes. Finish quickly, keep your lives and skip the "
              "hints to earn all five stars.",
              600, 24, 470);
}

void page4(cairo_t* cr) {
    text(cr, "Hints and zoom", PW / 2, 105, 36, true, kText);
    // The hint button as the game shows it: an orange round button with a white light bulb
    // (a question mark there would be the level list's help button).
    cairo_arc(cr, 180, 266, 70, 0, 2 * M_PI);
    setColor(cr, rgb(0xc9550b));
    cairo_fill(cr);
    // The same circle, 8 higher, leaves a crescent of the darker one showing as the button's lower
    // rim.
    cairo_arc(cr, 180, 258, 70, 0, 2 * M_PI);
    setColor(cr, rgb(0xff7a1f));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0xb8500c));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const Color white = rgb(0xffffff);
    cairo_arc(cr, 180, 240, 24, 0, 2 * M_PI);
    setColor(cr, white);
    cairo_fill(cr);
    polyPath(cr, {165, 252, 195, 252, 191, 270, 169, 270});
    cairo_fill(cr);
    for (const double y : {276.0, 285.0}) {
        // The second bar is narrower but still centred on 180: x 168 and width 24, then x 171 and
        // width 18.
        cairo_rectangle(cr, 168 + (y - 276) / 3, y, 24 - 2 * (y - 276) / 3, 5);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    // Degrees, with -90 pointing up. The five rays cover the upper half and leave the bulb's base
    // clear.
    for (const double a : {-90.0, -45.0, -135.0, 0.0, 180.0}) {
        const double t = a * M_PI / 180;
        cairo_move_to(cr, 180 + 32 * std::cos(t), 240 + 32 * std::sin(t));
        cairo_line_to(cr, 180 + 42 * std::cos(t), 240 + 42 * std::sin(t));
    }
    cairo_stroke(cr);
    text(cr, "Hint", 180, 370, 26, true, kText);
    // Two fingers pinching apart.
    for (int side = -1; side <= 1; side += 2) {
        // Side 1 puts a fingertip at (470, 210), up and to the right; side -1 puts the other at
        // (370, 310).
        const double x = 420 + side * 50, y = 260 - side * 50;
        cairo_arc(cr, x, y, 22, 0, 2 * M_PI);
        setColor(cr, rgb(0x4a7ad8));
        cairo_fill(cr);
        cairo_move_to(cr, x + side * 30, y - side * 30);
        cairo_line_to(cr, x + side * 62, y - side * 62);
        cairo_set_line_width(cr, 6);
        setColor(cr, kText);
        cairo_stroke(cr);
        // The arrow's tip lies beyond the shaft's end at 62, so the shaft's round cap doesn't
        // blunt the point. For side 1 the tip is (540, 140).
        const double tx = x + side * 70, ty = y - side * 70;
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, tx - side * 22, ty + side * 2);
        cairo_line_to(cr, tx - side * 2, ty + side * 22);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    text(cr, "Zoom", 420, 370, 26, true, kText);
    paragraph(cr,
              "Stuck? A hint circles a difference for two seconds, or watch a short video for "
              "one more. Pinch or scroll to zoom in, and drag to look around: both pictures "
              "move together.",
              470, 24, 470);
}

} // namespace

void writeTutorial(const std::filesystem::path& dir) {
    // The order here sets the file names: index 0 becomes 1.png. A page count above the number of
    // functions listed would leave null pointers to be called.
    void (*pages[kTutorialPages])(cairo_t*) = {page1, page2, page3, page4};
    for (int p = 0; p < kTutorialPages; ++p) {
        cairo_surface_t* s =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kTutorialWidth, kTutorialHeight);
        cairo_t* cr = cairo_create(s);
        background(cr, p);
        pages[p](cr);
        cairo_destroy(cr);
        // The surface is a plain C handle that nothing frees automatically, so a failed write must
        // release it before passing the exception on. Pages written earlier stay on disk.
        try {
            writePng(s, dir / (std::to_string(p + 1) + ".png"));
        } catch (...) {
            cairo_surface_destroy(s);
            throw;
        }
        cairo_surface_destroy(s);
    }
}

} // namespace assetgen

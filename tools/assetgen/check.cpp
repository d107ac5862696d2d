/*
 * Checks a folder of level pictures and difference sprites against the game's difference table and
 * draws a contact sheet of the levels. runCheck counts the pictures, then lets a pool of threads
 * call checkLevel, which returns a level's failures and, if it gets far enough, a thumbnail. The
 * threads share a level counter and write to separate slots, which runCheck reads after joining
 * them. A failure is collected rather than thrown, so one run reports as many problems as it can
 * find.
 */
#include "check.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "game/difference_table.h"
#include "render.h"
#include "scene.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Table points are in picture units and sprites in pixels; kPixelsPerUnit converts between them
// throughout.
constexpr int kPictureW = kPictureWidth * kPixelsPerUnit;  // Pixels.
constexpr int kPictureH = kPictureHeight * kPixelsPerUnit; // Pixels.
constexpr double kCentreTolerance = 3; // Pixels between the visible centre and the point.

// Owns its surface and destroys it once. Load an Image a single time and don't copy it: a second
// load would drop the first surface, and a copy would destroy the same one again.
struct Image {
    cairo_surface_t* s = nullptr;
    ~Image() {
        if (s)
            cairo_surface_destroy(s);
    }
    bool load(const fs::path& file) {
        // On failure cairo returns an error surface, not null, so the status is what tells whether
        // the file was read.
        s = cairo_image_surface_create_from_png(file.c_str());
        return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    }
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    // Premultiplied ARGB (RGB24 reads with alpha 255).
    void pixel(int x, int y, int& a, int& r, int& g, int& b) const {
        // The stride is in bytes and can be larger than 4 * width, so the row is found on the byte
        // pointer before the cast to 32-bit pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
        a = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 ? (v >> 24) & 255 : 255;
        r = (v >> 16) & 255;
        g = (v >> 8) & 255;
        b = v & 255;
    }
};

// Starts empty, with x1 below x0, so w() and h() give 0 until a pixel is added. Adding (5, 7) and
// then (9, 3) gives x 5..9 and y 3..7, 5 by 5 pixels.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // Inclusive, pixels.
    bool empty() const { return x1 < x0; }
    void add(int x, int y) {
        // The first pixel has to set both corners; taking the minimum with the initial 0 would
        // stretch the box to the picture's corner.
        if (empty()) {
            x0 = x1 = x;
            y0 = y1 = y;
            return;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

std::string fmt(double v) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << v;
    return s.str();
}

} // namespace

// Zero stands for "not tied to one": level 0 is the whole folder, difference 0 the whole level.
// Level 7 with difference 3 reads "level 7, difference 3: ...".
std::string describe(const Failure& f) {
    std::string where = f.level ? "level " + std::to_string(f.level) : "asset folder";
    if (f.difference)
        where += ", difference " + std::to_string(f.difference);
    return where + ": " + f.message;
}

// An empty result means the level passes. A missing table row, picture or sprite folder, or a
// wrong picture size, returns early and leaves *thumbnail untouched; later failures still produce
// one. The caller owns the thumbnail and must destroy it; a null pointer asks for none.
std::vector<Failure> checkLevel(const fs::path& dir, int level, cairo_surface_t** thumbnail,
                                double thumbScale) {
    std::vector<Failure> out;
    auto fail = [&](int diff, std::string m) { out.push_back({level, diff, std::move(m)}); };
    const DifferenceRow* row = differenceRow(level);
    if (!row) {
        fail(0, "the difference table has no row for it");
        return out;
    }
    const std::string n = std::to_string(level);
    Image bg;
    if (!bg.load(dir / "bg" / (n + ".png"))) {
        fail(0, "bg/" + n + ".png is missing or not a PNG");
        return out;
    }
    if (bg.width() != kPictureW || bg.height() != kPictureH) {
        fail(0, "bg/" + n + ".png is " + std::to_string(bg.width()) + " x " +
                    std::to_string(bg.height()) + " pixels, not " + std::to_string(kPictureW) +
                    " x " + std::to_string(kPictureH));
        return out;
    }
    // cairo requires a flush before a surface's pixel data is read directly.
    cairo_surface_flush(bg.s);

    // Exactly the sprites 1.png .. 5.png: the engine pairs sprite i with table entry i.
    const fs::path objDir = dir / "obj" / n;
    // With the error code a missing folder doesn't throw: the loop runs zero times and ec is
    // tested after it.
    std::error_code ec;
    int pngs = 0;
    for (const auto& e : fs::directory_iterator(objDir, ec))
        if (e.path().extension() == ".png")
            ++pngs;
    if (ec) {
        fail(0, "obj/" + n + " is missing");
        return out;
    }
    // A wrong count doesn't end the check; the numbered sprites are still examined one by one.
    if (pngs != kDifferencesPerLevel)
        fail(0, "obj/" + n + " holds " + std::to_string(pngs) + " sprites, not " +
                    std::to_string(kDifferencesPerLevel));

    // ox and oy are the sprite's top left corner in picture pixels. ok means that the visible box
    // lies inside the picture, so overlaps and the ring can use it; a sprite with too little
    // contrast is still ok.
    struct Placed {
        Image img;
        Box visible; // Picture pixels.
        double ox = 0, oy = 0;
        bool ok = false;
    };
    std::vector<Placed> sprites(kDifferencesPerLevel);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        Placed& p = sprites[i];
        const int d = i + 1;
        const int X = row->x[i], Y = row->y[i];
        const std::string file = "obj/" + n + "/" + std::to_string(d) + ".png";
        if (!p.img.load(objDir / (std::to_string(d) + ".png"))) {
            fail(d, file + " is missing or not a PNG");
            continue;
        }
        cairo_surface_flush(p.img.s);
        const int w = p.img.width(), h = p.img.height();
        // The engine puts the sprite's centre on the point.
        p.ox = kPixelsPerUnit * X - w / 2.0;
        p.oy = kPixelsPerUnit * Y - h / 2.0;
        Box vis;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int a, r, g, b;
                p.img.pixel(x, y, a, r, g, b);
                if (a > 0)
                    vis.add(x, y);
            }
        if (vis.empty()) {
            fail(d, file + " has no visible pixels");
            continue;
        }
        // The box is inclusive, hence the + 1: pixels 0..9 have their centre at 5, not 4.5.
        const double cx = p.ox + (vis.x0 + vis.x1 + 1) / 2.0;
        const double cy = p.oy + (vis.y0 + vis.y1 + 1) / 2.0;
        const double off = std::hypot(cx - kPixelsPerUnit * X, cy - kPixelsPerUnit * Y);
        if (off > kCentreTolerance)
            fail(d, "its visible pixels are centred " + fmt(off) +
                        " px away from the table point (" + std::to_string(X) + ", " +
                        std::to_string(Y) + ")");
        // An odd size gives half pixels. floor rounds them the same way on both sides of zero:
        // 379.5 becomes 379 and -0.5 becomes -1, where a bare cast would give 0 and miss a sprite
        // reaching over the edge.
        const int ox = static_cast<int>(std::floor(p.ox)), oy = static_cast<int>(std::floor(p.oy));
        p.visible = {vis.x0 + ox, vis.y0 + oy, vis.x1 + ox, vis.y1 + oy};
        // Has to come before the contrast loop, because Image::pixel doesn't check its
        // coordinates.
        if (p.visible.x0 < 0 || p.visible.y0 < 0 || p.visible.x1 >= kPictureW ||
            p.visible.y1 >= kPictureH) {
            fail(d, "its visible pixels reach outside the picture");
            continue;
        }
        // Contrast: the sprite drawn over the picture must change a clear, large enough area.
        Box changed;
        int count = 0;
        for (int y = vis.y0; y <= vis.y1; ++y)
            for (int x = vis.x0; x <= vis.x1; ++x) {
                int a, r, g, b, ba, br, bg2, bb;
                p.img.pixel(x, y, a, r, g, b);
                if (a == 0)
                    continue;
                bg.pixel(x + ox, y + oy, ba, br, bg2, bb);
                // The sprite's colour already includes its alpha, so only the picture's share is
                // scaled. With a = 51, r = 51 and br = 100 the result is 51 + 100 * 204 / 255 =
                // 131, a change of 31.
                const int cr = r + br * (255 - a) / 255, cg = g + bg2 * (255 - a) / 255,
                          cb = b + bb * (255 - a) / 255;
                // The channel that changes most decides, so a change of hue counts even when the
                // other channels stay the same.
                if (std::max({std::abs(cr - br), std::abs(cg - bg2), std::abs(cb - bb)}) >=
                    kChangedLevel) {
                    changed.add(x, y);
                    ++count;
                }
            }
        // The need depends on the table point. The pixel count is tested first, then the box
        // around the changed pixels, so at most one of the two failures is reported.
        const ChangeNeed need = changeNeed(X, Y);
        if (count < need.pixels)
            fail(d, "it changes only " + std::to_string(count) +
                        " pixels of the picture clearly (at least " + std::to_string(need.pixels) +
                        " needed)");
        else if (changed.w() < need.w || changed.h() < need.h ||
                 changed.w() * changed.h() < need.area)
            fail(d, "the change covers " + std::to_string(changed.w()) + " x " +
                        std::to_string(changed.h()) + " px, less than " + std::to_string(need.w) +
                        " x " + std::to_string(need.h) + " px");
        p.ok = true;
    }
    // Visits each pair once and reports it on the later sprite: 2 over 4 is a failure of
    // difference 4.
    for (int a = 0; a < kDifferencesPerLevel; ++a)
        for (int b = a + 1; b < kDifferencesPerLevel; ++b) {
            const Box& p = sprites[a].visible;
            const Box& q = sprites[b].visible;
            if (!sprites[a].ok || !sprites[b].ok)
                continue;
            // Compares bounding boxes, not shapes. Their ends are inclusive, so 10..19 and 19..28
            // overlap while 10..19 and 20..29 don't.
            if (p.x0 <= q.x1 && q.x0 <= p.x1 && p.y0 <= q.y1 && q.y0 <= p.y1)
                fail(b + 1, "it overlaps difference " + std::to_string(a + 1));
        }

    if (thumbnail) {
        const int tw = static_cast<int>(std::lround(kPictureW * thumbScale));
        const int th = static_cast<int>(std::lround(kPictureH * thumbScale));
        cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_RGB24, tw, th);
        cairo_t* cr = cairo_create(t);
        // From here on coordinates are full-size picture pixels, so sprite offsets and table
        // points can be used unchanged.
        cairo_scale(cr, thumbScale, thumbScale);
        cairo_set_source_surface(cr, bg.s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        for (int i = 0; i < kDifferencesPerLevel; ++i) {
            // An error surface used as a source would put the whole cairo context into an error
            // state, and nothing after it would be drawn.
            if (!sprites[i].img.s || cairo_surface_status(sprites[i].img.s) != CAIRO_STATUS_SUCCESS)
                continue;
            cairo_set_source_surface(cr, sprites[i].img.s, sprites[i].ox, sprites[i].oy);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
        }
        // A second loop, so that no sprite is painted over a ring.
        for (int i = 0; i < kDifferencesPerLevel; ++i) {
            // The radius follows the longer visible side: 100 pixels give 62, a ring a little
            // wider than the sprite. Sprites without a usable box get 60.
            const double r = sprites[i].ok
                                 ? std::max(sprites[i].visible.w(), sprites[i].visible.h()) * 0.62
                                 : 60;
            cairo_arc(cr, kPixelsPerUnit * row->x[i], kPixelsPerUnit * row->y[i], r, 0, 2 * M_PI);
            // The width is scaled too: at runCheck's 0.15 it comes to 1.35 pixels.
            cairo_set_line_width(cr, 9);
            cairo_set_source_rgba(cr, 1, 0.1, 0.1, 0.9);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        *thumbnail = t;
    }
    return out;
}

// Returns 0 when all is well, 1 for failures or a contact sheet that couldn't be written, and 2
// when dir isn't a folder. Zero jobs counts as one.
int runCheck(const fs::path& dir, unsigned jobs) {
    std::vector<Failure> failures;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "assetgen: " << dir.string() << " is not a folder\n";
        return 2;
    }
    // The menu counts levels by the sprites directly under bg.
    int bgSprites = 0;
    // A missing bg folder leaves the count at 0, which is then reported like any other wrong
    // count.
    for (const auto& e : fs::directory_iterator(dir / "bg", ec))
        if (e.path().extension() == ".png")
            ++bgSprites;
    if (bgSprites != kLevelCount)
        failures.push_back({0, 0,
                            "bg holds " + std::to_string(bgSprites) + " sprites, not " +
                                std::to_string(kLevelCount)});

    constexpr double scale = 0.15;
    std::vector<cairo_surface_t*> thumbs(kLevelCount, nullptr);
    // Sized before the threads start: each level has its own slot, so no lock is needed and no
    // slot moves while it is written.
    std::vector<std::vector<Failure>> perLevel(kLevelCount);
    std::atomic<int> next{1};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t)
        pool.emplace_back([&] {
            // The atomic increment hands every level to exactly one thread; a thread ends when its
            // number is past kLevelCount.
            for (int level; (level = next++) <= kLevelCount;)
                perLevel[level - 1] = checkLevel(dir, level, &thumbs[level - 1], scale);
        });
    for (auto& t : pool)
        t.join();
    // Joined in level order, so the report doesn't depend on which thread finished first.
    for (auto& f : perLevel)
        failures.insert(failures.end(), f.begin(), f.end());

    const int cols = 10, gap = 8, label = 24;
    // The same rounding as in checkLevel, so the cells have exactly the thumbnails' size.
    const int tw = static_cast<int>(std::lround(kPictureW * scale));
    const int th = static_cast<int>(std::lround(kPictureH * scale));
    // Rounds up: 40 levels would take 4 rows, 41 would take 5.
    const int rows = (kLevelCount + cols - 1) / cols;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * (tw + gap) + gap,
                                                        rows * (th + label + gap) + gap);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    for (int k = 0; k < kLevelCount; ++k) {
        // Integer division gives the row: k = 23 is column 3 of row 2, both counted from 0.
        const double x = gap + (k % cols) * (tw + gap), y = gap + (k / cols) * (th + label + gap);
        // A level whose check returned early has no thumbnail; its cell shows just the caption.
        if (thumbs[k]) {
            cairo_set_source_surface(cr, thumbs[k], x, y + label);
            cairo_paint(cr);
            cairo_surface_destroy(thumbs[k]);
        }
        const bool bad = !perLevel[k].empty();
        cairo_set_source_rgb(cr, bad ? 1 : 0.9, bad ? 0.4 : 0.9, bad ? 0.4 : 0.9);
        cairo_move_to(cr, x + 2, y + 17);
        // k counts from 0 and picks the theme, which repeats after the last name; the caption and
        // layoutName take the level number, k + 1.
        const std::string text = std::to_string(k + 1) + "  " +
                                 themeNames()[k % themeNames().size()] + ": " + layoutName(k + 1) +
                                 (bad ? "  !" : "");
        cairo_show_text(cr, text.c_str());
    }
    cairo_destroy(cr);
    int code = 0;
    // A sheet that can't be written is caught here, so the failures found are still printed.
    try {
        writePng(sheet, dir / "contact-sheet.png");
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        code = 1;
    }
    cairo_surface_destroy(sheet);

    for (const Failure& f : failures)
        std::cerr << "assetgen --check: " << describe(f) << "\n";
    if (!failures.empty()) {
        std::cerr << "assetgen --check: " << failures.size() << " problem(s) in " << dir.string()
                  << "\n";
        return 1;
    }
    std::cout << "assetgen --check: all " << kLevelCount << " levels pass; contact sheet at "
              << (dir / "contact-sheet.png").string() << "\n";
    return code;
}

} // namespace assetgen

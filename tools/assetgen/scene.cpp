// A level's scene: its painted items, the areas kept free of decoration, and its five
// differences, placed, grown and coloured until each one stands out clearly.
//
// Sections, in the order of a scene's life:
//   Scene::Scene                 each point's largest sprite box, clear of its neighbours
//   add .. keptOut               items, room around the differences, areas kept free
//   compare .. applyChange       a change measured in pixels; choosing and making a change
//   placeSpot                    making a difference from one of the theme's kinds
//   measure .. grow              what the checker will measure; growing a change to it
//   finalize                     recolouring or swapping changes that do not stand out
//   paint, paintItems            painting every item in depth order
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kHalfCap = 72; // Largest sprite half size, reference units.
// A point this close to the left or right edge leaves a sprite only twice that width, a few
// pixels on a phone: such a sprite may grow taller instead, up to kThinHalfCap, so the change
// is a long bold strip that still reads.
constexpr int kThinSide = 24;       // Reference units from the edge.
constexpr int kThinHalfCap = 120;   // Largest half height of such a sprite, reference units.
constexpr double kMargin = 2;       // Room between a changed object and its sprite's edge.
constexpr double kThinHeight = 220; // Height of a thin difference where its box allows it.

} // namespace

Scene::Scene(int levelNo, const DifferenceRow& row)
    : level(levelNo), rng(0x5eed0000ull + static_cast<std::uint64_t>(levelNo)) {
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        Spot& s = spots[i];
        s.x = row.x[i];
        s.y = row.y[i];
        s.hx = std::min({s.x, kPictureWidth - s.x, kHalfCap + 1}) - 1;
        const int capY = s.hx < kThinSide ? kThinHalfCap : kHalfCap;
        s.hy = std::min({s.y, kPictureHeight - s.y, capY + 1}) - 1;
    }
    // Shrink neighbouring boxes along the axis where their points are farther apart, until no
    // two boxes overlap (with one unit of air between them).
    for (int a = 0; a < kDifferencesPerLevel; ++a)
        for (int b = a + 1; b < kDifferencesPerLevel; ++b) {
            Spot& p = spots[a];
            Spot& q = spots[b];
            const int dx = std::abs(p.x - q.x), dy = std::abs(p.y - q.y);
            if (dx >= p.hx + q.hx + 1 || dy >= p.hy + q.hy + 1)
                continue;
            if (dx >= dy) {
                const int half = (dx - 1) / 2;
                p.hx = std::min(p.hx, half);
                q.hx = std::min(q.hx, dx - 1 - half);
            } else {
                const int half = (dy - 1) / 2;
                p.hy = std::min(p.hy, half);
                q.hy = std::min(q.hy, dy - 1 - half);
            }
        }
}

void Scene::add(double depth, std::function<void(cairo_t*, const Style&)> paint, Eraser erase) {
    items_.push_back({depth, static_cast<int>(items_.size()), -1, std::move(paint)});
    items_.back().erase = std::move(erase);
}

void Scene::addObject(double depth, const Obj& o) {
    addBoxed(
        depth, [o](cairo_t* cr, const Style& st) { drawObject(cr, o, st); }, o.cx, o.cy, o.w, o.h);
}

void Scene::addBoxed(double depth, std::function<void(cairo_t*, const Style&)> paint, double cx,
                     double cy, double w, double h) {
    add(depth, std::move(paint));
    Item& it = items_.back();
    it.boxed = true;
    it.cx = cx;
    it.cy = cy;
    it.w = w;
    it.h = h;
}

bool Scene::clear(double cx, double cy, double w, double h, double margin, double depth,
                  Kind kind) const {
    for (const Spot& s : spots) {
        if (s.bx == 0)
            continue; // Not placed yet.
        // A thing of the difference's own kind never stands behind it either: a duckling
        // poking out under the duck, a cloud cut off by the cloud in front, look like faults.
        const bool same = kind != Kind::Count && ((s.base && s.base->kind == kind) ||
                                                  (s.altered && s.altered->kind == kind));
        // Painted over an item at this depth (equal depths paint in the order added, and the
        // spot came first).
        if (depth < s.depth && !same)
            continue;
        if (std::abs(cx - s.x) < w / 2 + s.bx + margin &&
            std::abs(cy - s.y) < h / 2 + s.by + margin)
            return false;
    }
    return true;
}

void Scene::keepOut(double cx, double cy, double rx, double ry, Kind welcome) {
    keepOut_.push_back({cx, cy, rx, ry, false, welcome});
}

void Scene::keepOutBox(double cx, double cy, double w, double h) {
    keepOut_.push_back({cx, cy, w / 2, h / 2, true, Kind::Count});
}

bool Scene::keptOut(double x, double y, Kind k) const {
    for (const Area& a : keepOut_) {
        if (k != Kind::Count && k == a.welcome)
            continue;
        const double dx = (x - a.cx) / a.rx, dy = (y - a.cy) / a.ry;
        if (a.box ? std::abs(dx) < 1 && std::abs(dy) < 1 : dx * dx + dy * dy < 1)
            return true;
    }
    return false;
}

namespace {

struct Extent {
    double w = 0, h = 0; // Reference units.
    int pixels = 0;      // Clearly changed pixels at one pixel per unit.
};

/// Where two flushed RGB24 surfaces of the same size differ by at least `level` (of 255) in
/// some channel: the box around those pixels and their number.
ChangeMeasure compare(cairo_surface_t* a, cairo_surface_t* b, int level) {
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* da = cairo_image_surface_get_data(a);
    const unsigned char* db = cairo_image_surface_get_data(b);
    ChangeMeasure m;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = da + y * stride + x * 4;
            const unsigned char* q = db + y * stride + x * 4;
            if (std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) <
                level)
                continue;
            ++m.pixels;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    if (x1 >= 0) {
        m.w = x1 - x0 + 1;
        m.h = y1 - y0 + 1;
    }
    return m;
}

/// Where the two versions of a spot differ when drawn over `backdrop` (what the scene holds
/// so far under the spot's largest box, at one pixel per reference unit).
Extent changeExtent(cairo_surface_t* backdrop, const std::optional<Obj>& a,
                    const std::optional<Obj>& b, const Spot& s, const Style& st) {
    const int w = 2 * s.hx, h = 2 * s.hy;
    auto draw = [&](const std::optional<Obj>& o) {
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(surf);
        cairo_set_source_surface(cr, backdrop, 0, 0);
        cairo_paint(cr);
        cairo_translate(cr, s.hx - s.x, s.hy - s.y);
        if (o)
            drawObject(cr, *o, st);
        cairo_destroy(cr);
        cairo_surface_flush(surf);
        return surf;
    };
    cairo_surface_t* pa = draw(a);
    cairo_surface_t* pb = draw(b);
    // A little stricter than the checker, which looks at twice the resolution.
    const ChangeMeasure m = compare(pa, pb, kChangedLevel + 10);
    cairo_surface_destroy(pa);
    cairo_surface_destroy(pb);
    return {static_cast<double>(m.w), static_cast<double>(m.h), m.pixels};
}

double meanLuma(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = d + y * stride + x * 4; // B, G, R in memory.
            sum += 0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0];
        }
    return w * h > 0 ? sum / (255.0 * w * h) : 0.5;
}

Change pickChange(Rng& r, const KindInfo& info, bool thin) {
    struct Choice {
        Change c;
        double weight;
    };
    std::vector<Choice> choices;
    for (Choice c : {Choice{kAdd, 3}, Choice{kRemove, 3}, Choice{kRecolour, 2.5},
                     Choice{kResize, 1.5}, Choice{kReshape, 2}})
        if ((info.changes & c.c) && !(c.c == kReshape && info.variants < 2) &&
            !(thin && (c.c == kResize || c.c == kReshape)))
            choices.push_back(c);
    double total = 0;
    for (const Choice& c : choices)
        total += c.weight;
    double at = r.uniform() * total;
    for (const Choice& c : choices) {
        if (at < c.weight)
            return c.c;
        at -= c.weight;
    }
    return choices.back().c;
}

void applyChange(Spot& s, const Obj& o, Change change, Rng& r) {
    const KindInfo& info = kindInfo(o.kind);
    const std::string name = info.name;
    Obj other = o;
    s.base.reset();
    s.altered.reset();
    switch (change) {
    case kAdd:
        s.altered = o;
        s.what = name + " added";
        break;
    case kRemove:
        s.base = o;
        s.what = name + " removed";
        break;
    case kRecolour: {
        // Turn the hue by a third to a half of the wheel and keep lightness close, so the
        // change reads as "another colour" rather than as a shadow. Greys and whites take on
        // a clear colour.
        const double turn = r.range(0.3, 0.55);
        auto recolour = [turn](const Color& c) {
            const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
            const double sat = mx > 0 ? (mx - mn) / mx : 0;
            return hsv(hueOf(c) + turn, std::max(0.5, sat), std::clamp(mx, 0.6, 0.92));
        };
        other.c1 = recolour(o.c1);
        other.c2 = recolour(o.c2);
        switch (info.hue) {
        case Hue::Autumn:
            // Plants do not turn purple: they turn autumn red, orange or gold.
            other.c1 = drawHsv(r, {0.0, 0.12}, {0.65, 0.8}, {0.8, 0.92});
            other.c2 = o.c2;
            break;
        case Hue::AutumnAccent:
            other.c1 = o.c1;
            other.c2 = drawHsv(r, {0.08, 0.13}, {0.7, 0.85}, {0.85, 0.95});
            break;
        case Hue::RedBloom:
            other.c1 = drawHsv(r, {0.0, 0.04}, {0.7, 0.8}, {0.75, 0.85});
            break;
        case Hue::Own: {
            // Another of the kind's own colours: the one farthest from this one.
            double best = -1;
            for (int k = 0; k < 8; ++k) {
                Color c1, c2;
                defaultColours(o.kind, r, c1, c2);
                const double d =
                    std::abs(c1.r - o.c1.r) + std::abs(c1.g - o.c1.g) + std::abs(c1.b - o.c1.b);
                if (d > best) {
                    best = d;
                    other.c1 = c1;
                    other.c2 = c2;
                }
            }
            break;
        }
        case Hue::Any:
            break;
        }
        s.base = o;
        s.altered = other;
        s.what = name + " recoloured";
        break;
    }
    case kResize:
        other.scale = 0.6;
        if (r.chance(0.5)) {
            s.base = o;
            s.altered = other;
            s.what = name + " smaller";
        } else {
            s.base = other;
            s.altered = o;
            s.what = name + " bigger";
        }
        break;
    case kReshape:
        other.variant = (o.variant + 1 + r.irange(0, info.variants - 2)) % info.variants;
        s.base = o;
        s.altered = other;
        s.what = name + " reshaped";
        break;
    }
}

} // namespace

void Scene::placeSpot(int i, const std::vector<Kind>& kinds, const std::vector<Kind>& thin,
                      double size, const std::function<double(double)>& depth,
                      const std::function<void(Kind, Color&, Color&)>& colours) {
    Spot& s = spots[i];
    const double maxW = 2 * (s.hx - kMargin), maxH = 2 * (s.hy - kMargin);
    Rng r = rng.fork(100 + i);
    // Near a picture edge the box may be narrower than the usual minimum; then the change
    // fills what there is in that direction and makes up the area in the other.
    const double needW = std::min(kMinDifference - 8, maxW - 4);
    const double needH = std::min(kMinDifference - 8, maxH - 4);
    const double needArea = 1520;
    const double minW = std::min(kMinDifference, maxW), minH = std::min(kMinDifference, maxH);

    std::vector<Kind> order = kinds;
    for (std::size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[r.next() % k]);
    // Candidates: each of the theme's kinds, then the thin ones for a box against a side.
    std::vector<std::pair<Kind, bool>> candidates;
    for (Kind k : order)
        candidates.push_back({k, false});
    for (Kind k : thin)
        candidates.push_back({k, true});

    cairo_surface_t* backdrop = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * s.hx, 2 * s.hy);
    {
        cairo_t* cr = cairo_create(backdrop);
        cairo_translate(cr, s.hx - s.x, s.hy - s.y);
        paintItems(cr, false);
        cairo_destroy(cr);
    }
    const double ground = meanLuma(backdrop);
    bool found = false;
    double w = 0, h = 0;
    for (const auto& [kind, isThin] : candidates) {
        const double aspect = kindInfo(kind).aspect;
        double hh, ww;
        if (isThin) {
            // As tall as the box allows (within reason), so the narrow change is long.
            ww = std::min(maxW, 120 * aspect);
            hh = std::min(maxH, std::max({ww / aspect, 1900 / ww, kThinHeight}));
        } else {
            hh = std::clamp(size * kindInfo(kind).lifeSize * r.range(0.85, 1.15), minH, 140.0);
            ww = hh * aspect;
            const double fit = std::min({1.0, maxW / ww, maxH / hh});
            ww *= fit;
            hh *= fit;
            const double grow = std::max({1.0, minW / ww, minH / hh});
            ww *= grow;
            hh *= grow;
            if (ww > maxW + 1e-9 || hh > maxH + 1e-9)
                continue;
        }
        Obj o;
        o.kind = kind;
        o.cx = s.x;
        o.cy = s.y;
        o.variant = r.irange(0, kindInfo(kind).variants - 1);
        if (isThin && kindInfo(kind).thinVariant >= 0)
            o.variant = kindInfo(kind).thinVariant;
        o.flip = r.chance(0.5);
        defaultColours(kind, r, o.c1, o.c2);
        if (colours)
            colours(kind, o.c1, o.c2);
        // Grow the object, or give it a colour that stands out from what lies beneath, until
        // the change itself (not just its box) is large and clear enough. A recolour or reshape
        // that touches too little of the object gives way to adding or removing all of it.
        const Change picked = pickChange(r, kindInfo(kind), isThin);
        const Change whole = r.chance(0.5) ? kAdd : kRemove;
        const double w0 = ww, h0 = hh;
        for (Change change : {picked, whole}) {
            ww = w0;
            hh = h0;
            for (int attempt = 0; attempt < 6 && !found; ++attempt) {
                o.w = ww;
                o.h = hh;
                applyChange(s, o, change, r);
                const Extent e = changeExtent(backdrop, s.base, s.altered, s, style);
                if (e.w >= needW && e.h >= needH && e.w * e.h >= needArea && e.pixels >= 400) {
                    found = true;
                    break;
                }
                const double k =
                    std::max({1.08, needW / std::max(1.0, e.w), needH / std::max(1.0, e.h),
                              std::sqrt(needArea / std::max(1.0, e.w * e.h))});
                const double fit = std::min({k, maxW / ww, maxH / hh});
                if (fit > 1.0001 && attempt % 2 == 0) {
                    ww *= fit;
                    hh *= fit;
                } else {
                    // A tone of the kind's own colours that stands out from the ground.
                    contrastColours(kind, r, attempt, ground, o.c1, o.c2);
                }
            }
            if (found || change == whole)
                break;
        }
        if (found) {
            w = ww;
            h = hh;
            break;
        }
    }
    cairo_surface_destroy(backdrop);
    if (!found)
        throw std::runtime_error("level " + std::to_string(level) + ": no object fits difference " +
                                 std::to_string(i + 1));
    s.bx = std::min(s.hx, static_cast<int>(std::ceil(w / 2 + kMargin)));
    s.by = std::min(s.hy, static_cast<int>(std::ceil(h / 2 + kMargin)));
    s.depth = depth(s.y + h / 2);
    placed_[i] = true;
    items_.push_back({s.depth, static_cast<int>(items_.size()), i, nullptr});
}

Change Scene::changeOf(const Spot& s) {
    if (!s.base)
        return kAdd;
    if (!s.altered)
        return kRemove;
    return s.base->scale != s.altered->scale       ? kResize
           : s.base->variant != s.altered->variant ? kReshape
                                                   : kRecolour;
}

ChangeMeasure Scene::measure(int i) const {
    const Spot& s = spots[i];
    const int w = 2 * s.bx * kPixelsPerUnit, h = 2 * s.by * kPixelsPerUnit;
    auto crop = [&](bool altered) {
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(surf);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_scale(cr, kPixelsPerUnit, kPixelsPerUnit);
        cairo_translate(cr, -(s.x - s.bx), -(s.y - s.by));
        paint(cr, altered);
        cairo_destroy(cr);
        cairo_surface_flush(surf);
        return surf;
    };
    cairo_surface_t* a = crop(false);
    cairo_surface_t* b = crop(true);
    const ChangeMeasure m = compare(a, b, kChangedLevel);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return m;
}

bool ChangeMeasure::enough(int X, int Y) const {
    const ChangeNeed need = changeNeed(X, Y);
    return pixels >= need.pixels && w >= need.w && h >= need.h && w * h >= need.area;
}

ChangeNeed changeNeed(int X, int Y) {
    auto side = [](int pos, int extent) {
        return kPixelsPerUnit * std::min(40, 2 * std::min(pos, extent - pos) - 8);
    };
    return {side(X, kPictureWidth), side(Y, kPictureHeight),
            static_cast<int>(0.9 * 40 * 40 * kPixelsPerUnit * kPixelsPerUnit), 1200};
}

bool Scene::grow(int i, const ChangeMeasure& m, const ChangeNeed& need) {
    Spot& s = spots[i];
    const Obj& o = s.altered ? *s.altered : *s.base;
    // As far as the change needs, within the largest box the spot may have.
    double k = 1.06 * std::max(need.w / std::max(1.0, static_cast<double>(m.w)),
                               need.h / std::max(1.0, static_cast<double>(m.h)));
    k = std::min({k, 2 * (s.hx - kMargin) / o.w, 2 * (s.hy - kMargin) / o.h});
    if (k < 1.02)
        return false;
    for (std::optional<Obj>* c : {&s.base, &s.altered})
        if (*c) {
            (*c)->w *= k;
            (*c)->h *= k;
        }
    s.bx = std::min(s.hx, static_cast<int>(std::ceil(o.w / 2 + kMargin)));
    s.by = std::min(s.hy, static_cast<int>(std::ceil(o.h / 2 + kMargin)));
    // Decoration painted over the larger box would now cover part of the change.
    constexpr double kAir = 3; // Reference units between the box and what stays.
    for (Item& it : items_) {
        if (it.spot >= 0 || it.depth < s.depth)
            continue;
        if (it.boxed && std::abs(it.cx - s.x) < it.w / 2 + s.bx + kAir &&
            std::abs(it.cy - s.y) < it.h / 2 + s.by + kAir)
            it.dropped = true;
        else if (it.erase)
            it.erase(s.x, s.y, s.bx + kAir, s.by + kAir);
    }
    return true;
}

double Scene::groundLuma(int i) const {
    const Spot& s = spots[i];
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * s.hx, 2 * s.hy);
    cairo_t* cr = cairo_create(surf);
    cairo_translate(cr, s.hx - s.x, s.hy - s.y);
    paintItems(cr, false, i);
    cairo_destroy(cr);
    const double l = meanLuma(surf);
    cairo_surface_destroy(surf);
    return l;
}

void Scene::finalize() {
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        Spot& s = spots[i];
        Rng r = rng.fork(200 + i);
        std::optional<double> ground;
        for (int attempt = 0; !measure(i).enough(s.x, s.y); ++attempt) {
            if (attempt == 10)
                throw std::runtime_error("level " + std::to_string(level) + ": difference " +
                                         std::to_string(i + 1) + " (" + s.what +
                                         ") does not stand out from the picture");
            const ChangeMeasure m = measure(i);
            const ChangeNeed need = changeNeed(s.x, s.y);
            if (m.pixels >= need.pixels / 2 && (m.w < need.w || m.h < need.h) && grow(i, m, need))
                continue;
            if (attempt == 4) {
                // A subtle resize, reshape or recolour: let the whole object come or go.
                const Obj o = s.altered ? *s.altered : *s.base;
                applyChange(s, o, r.chance(0.5) ? kAdd : kRemove, r);
                continue;
            }
            // Too close to what lies beneath (decoration added after the difference was
            // placed, or the other copy): a tone of the kind's own colours that stands out.
            const Change change = changeOf(s);
            const Kind kind = (s.altered ? *s.altered : *s.base).kind;
            if (!ground)
                ground = groundLuma(i);
            Color c1, c2;
            contrastColours(kind, r, attempt, change == kRecolour ? luma(s.base->c1) : *ground, c1,
                            c2);
            if (change == kRecolour) {
                s.altered->c1 = c1;
                s.altered->c2 = c2;
            } else {
                for (std::optional<Obj>* o : {&s.base, &s.altered})
                    if (*o) {
                        (*o)->c1 = c1;
                        (*o)->c2 = c2;
                    }
            }
        }
    }
}

void Scene::paint(cairo_t* cr, bool altered, int onTop) const {
    for (int i = 0; i < kDifferencesPerLevel; ++i)
        if (!placed_[i])
            throw std::logic_error("difference " + std::to_string(i + 1) + " was not placed");
    paintItems(cr, altered, -1, onTop);
}

void Scene::paintItems(cairo_t* cr, bool altered, int skip, int onTop) const {
    std::vector<const Item*> order;
    order.reserve(items_.size());
    for (const Item& it : items_)
        order.push_back(&it);
    std::stable_sort(order.begin(), order.end(), [onTop](const Item* a, const Item* b) {
        const bool ta = onTop >= 0 && a->spot == onTop, tb = onTop >= 0 && b->spot == onTop;
        return ta != tb ? tb : a->depth < b->depth;
    });
    // Every item starts from the same drawing state, so it paints the same whatever was
    // painted before it (a line join left behind would change a star's points).
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Item* it : order) {
        if (it->dropped || (it->spot >= 0 && it->spot == skip))
            continue;
        cairo_save(cr);
        cairo_new_path(cr);
        if (it->spot < 0) {
            it->paint(cr, style);
        } else {
            const Spot& s = spots[it->spot];
            const std::optional<Obj>& o = altered ? s.altered : s.base;
            if (o)
                drawObject(cr, *o, style);
        }
        cairo_restore(cr);
    }
}

} // namespace assetgen

#include "scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kHalfCap = 72;   // Largest sprite half size, reference units.
constexpr double kMargin = 2;  // Room between a changed object and its sprite's edge.

} // namespace

Scene::Scene(int levelNo, const DifferenceRow& row)
    : level(levelNo), rng(0x5eed0000ull + static_cast<std::uint64_t>(levelNo)) {
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        Spot& s = spots[i];
        s.x = row.x[i];
        s.y = row.y[i];
        s.hx = std::min({s.x, kPictureWidth - s.x, kHalfCap + 1}) - 1;
        s.hy = std::min({s.y, kPictureHeight - s.y, kHalfCap + 1}) - 1;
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

void Scene::add(double depth, std::function<void(cairo_t*, const Style&)> paint) {
    items_.push_back({depth, static_cast<int>(items_.size()), -1, std::move(paint)});
}

void Scene::addObject(double depth, const Obj& o) {
    add(depth, [o](cairo_t* cr, const Style& st) { drawObject(cr, o, st); });
}

bool Scene::clear(double cx, double cy, double w, double h, double margin) const {
    for (const Spot& s : spots) {
        if (s.bx == 0)
            continue;
        if (std::abs(cx - s.x) < w / 2 + s.bx + margin &&
            std::abs(cy - s.y) < h / 2 + s.by + margin)
            return false;
    }
    return true;
}

void Scene::placeSpot(int i, const std::vector<Kind>& kinds, const std::vector<Kind>& thin,
                      double size, const std::function<double(double)>& depth,
                      const std::function<void(Kind, Color&, Color&)>& colours) {
    Spot& s = spots[i];
    const double maxW = 2 * (s.hx - kMargin), maxH = 2 * (s.hy - kMargin);
    Rng r = rng.fork(100 + i);
    // Near a picture edge the box may be narrower than the usual minimum; then the object
    // fills what there is in that direction and makes up the area in the other.
    const double minW = std::min(kMinDifference, maxW), minH = std::min(kMinDifference, maxH);
    const double minArea = kMinDifference * kMinDifference * 0.9;
    Kind kind{};
    double w = 0, h = 0;
    bool found = false;
    std::vector<Kind> order = kinds;
    for (std::size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[r.next() % k]);
    for (Kind k : order) {
        const double aspect = kindInfo(k).aspect;
        double hh = std::clamp(size * r.range(0.85, 1.15), minH, 140.0);
        double ww = hh * aspect;
        const double fit = std::min({1.0, maxW / ww, maxH / hh});
        ww *= fit;
        hh *= fit;
        const double grow = std::max({1.0, minW / ww, minH / hh});
        ww *= grow;
        hh *= grow;
        if (ww > maxW + 1e-9 || hh > maxH + 1e-9 || ww * hh < minArea)
            continue;
        kind = k;
        w = ww;
        h = hh;
        found = true;
        break;
    }
    if (!found) {
        // Against a side edge: a tall, thin object.
        kind = r.pick(thin);
        const double aspect = kindInfo(kind).aspect;
        w = std::min(maxW, 120 * aspect);
        h = std::min(maxH, std::max(w / aspect, 1700 / w));
    }
    if (w <= 0 || h <= 0)
        throw std::runtime_error("no room for difference " + std::to_string(i + 1));

    Obj o;
    o.kind = kind;
    o.cx = s.x;
    o.cy = s.y;
    o.w = w;
    o.h = h;
    o.variant = r.irange(0, kindInfo(kind).variants - 1);
    o.flip = r.chance(0.5);
    defaultColours(kind, r, o.c1, o.c2);
    if (colours)
        colours(kind, o.c1, o.c2);

    // Weighted choice among the changes this kind allows.
    const KindInfo& info = kindInfo(kind);
    struct Choice {
        Change c;
        double weight;
    };
    std::vector<Choice> choices;
    for (Choice c : {Choice{kAdd, 3}, Choice{kRemove, 3}, Choice{kRecolour, 2.5},
                     Choice{kResize, 1.5}, Choice{kReshape, 2}})
        if ((info.changes & c.c) && !(c.c == kReshape && info.variants < 2) &&
            !(found == false && (c.c == kResize || c.c == kReshape)))
            choices.push_back(c);
    double total = 0;
    for (const Choice& c : choices)
        total += c.weight;
    double pickAt = r.uniform() * total;
    Change change = choices.front().c;
    for (const Choice& c : choices) {
        if (pickAt < c.weight) {
            change = c.c;
            break;
        }
        pickAt -= c.weight;
    }

    const std::string name = info.name;
    Obj other = o;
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
    s.bx = std::min(s.hx, static_cast<int>(std::ceil(w / 2 + kMargin)));
    s.by = std::min(s.hy, static_cast<int>(std::ceil(h / 2 + kMargin)));
    s.depth = depth(s.y + h / 2);
    placed_[i] = true;
    items_.push_back({s.depth, static_cast<int>(items_.size()), i, nullptr});
}

void Scene::paint(cairo_t* cr, bool altered) const {
    for (int i = 0; i < kDifferencesPerLevel; ++i)
        if (!placed_[i])
            throw std::logic_error("difference " + std::to_string(i + 1) + " was not placed");
    std::vector<const Item*> order;
    order.reserve(items_.size());
    for (const Item& it : items_)
        order.push_back(&it);
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->depth < b->depth; });
    for (const Item* it : order) {
        if (it->spot < 0) {
            it->paint(cr, style);
            continue;
        }
        const Spot& s = spots[it->spot];
        const std::optional<Obj>& o = altered ? s.altered : s.base;
        if (o)
            drawObject(cr, *o, style);
    }
}

} // namespace assetgen

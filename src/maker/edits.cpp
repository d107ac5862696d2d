#include "maker/edits.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "maker/inpaint.h"

namespace maker::detail {

namespace {

constexpr int kFeather = 2;            // Full-size pixels each way the soft edge spreads.
constexpr float kWantedChange = 22.0f; // CIE76 an edit aims at, above the fairness floor.

// Hue turns, as exact cosines and sines (no trigonometry from the C library: see colour.h).
struct Turn {
    float c, s;
};
constexpr Turn kTurns[] = {
    {-0.17364818f, 0.98480775f},  // 100 degrees
    {-0.5f, 0.8660254f},          // 120
    {-0.76604444f, 0.64278761f},  // 140
    {-0.93969262f, 0.34202014f},  // 160
    {-1.0f, 0.0f},                // 180
    {-0.93969262f, -0.34202014f}, // 200
    {-0.76604444f, -0.64278761f}, // 220
    {-0.5f, -0.8660254f},         // 240
    {-0.17364818f, -0.98480775f}, // 260
};

std::uint8_t* patchAt(Patch& p, int x, int y) {
    return p.rgba.data() + (static_cast<std::size_t>(y) * p.w + x) * 4;
}

/// A patch over `r` (a region of the half-size picture) moved by (dx, dy) half-size pixels:
/// alpha the region's mask at full size, softened over kFeather pixels; colour the picture's.
Patch softMask(const Analysis& a, const Region& r, int dx = 0, int dy = 0) {
    Patch p;
    const int m = kFeather + 1;
    p.x0 = std::max(0, (r.x0 + dx) * kPixelsPerUnit - m);
    p.y0 = std::max(0, (r.y0 + dy) * kPixelsPerUnit - m);
    const int x1 = std::min(a.picture.width, (r.x0 + dx + r.w) * kPixelsPerUnit + m);
    const int y1 = std::min(a.picture.height, (r.y0 + dy + r.h) * kPixelsPerUnit + m);
    p.w = x1 - p.x0;
    p.h = y1 - p.y0;
    p.rgba.assign(static_cast<std::size_t>(p.w) * p.h * 4, 0);
    std::vector<int> hard(static_cast<std::size_t>(p.w) * p.h, 0), rows(hard.size(), 0);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            hard[static_cast<std::size_t>(y) * p.w + x] =
                r.inside((p.x0 + x) / kPixelsPerUnit - dx, (p.y0 + y) / kPixelsPerUnit - dy) ? 1
                                                                                             : 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int s = 0;
            for (int k = std::max(0, x - kFeather); k <= std::min(p.w - 1, x + kFeather); ++k)
                s += hard[static_cast<std::size_t>(y) * p.w + k];
            rows[static_cast<std::size_t>(y) * p.w + x] = s;
        }
    constexpr int kSide = 2 * kFeather + 1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int s = 0;
            for (int k = std::max(0, y - kFeather); k <= std::min(p.h - 1, y + kFeather); ++k)
                s += rows[static_cast<std::size_t>(k) * p.w + x];
            std::uint8_t* q = patchAt(p, x, y);
            std::copy(a.picture.at(p.x0 + x, p.y0 + y), a.picture.at(p.x0 + x, p.y0 + y) + 3, q);
            q[3] = static_cast<std::uint8_t>((s * 255 + kSide * kSide / 2) / (kSide * kSide));
        }
    return p;
}

float meanChange(const Analysis& a, const Region& r, int dx, int dy) {
    double sum = 0;
    for (int y = r.y0; y < r.y0 + r.h; ++y)
        for (int x = r.x0; x < r.x0 + r.w; ++x)
            if (r.inside(x, y))
                sum += deltaE(a.labAt(x, y), a.labAt(x + dx, y + dy));
    return static_cast<float>(sum / std::max(1, r.area));
}

bool boxInside(const Analysis& a, int x0, int y0, int x1, int y1) {
    const int mx = static_cast<int>(kMinEdgeShare * static_cast<float>(a.width)) + 2;
    const int my = static_cast<int>(kMinEdgeShare * static_cast<float>(a.height)) + 2;
    return x0 >= mx && y0 >= my && x1 <= a.width - mx && y1 <= a.height - my;
}

Box boxOf(int x0, int y0, int x1, int y1) {
    // Half-size pixels are reference units; the feather adds about a unit each way.
    return {static_cast<float>(x0 - 1), static_cast<float>(y0 - 1), static_cast<float>(x1 + 1),
            static_cast<float>(y1 + 1)};
}

// The most that the mean colours of two sides of a removal's surroundings may differ (CIE76).
constexpr float kMostSideStep = 19.5f;

/// The largest CIE76 step between the mean colours of the four sides (left, right, above,
/// below the centre of `inner`) of the band of `outer` outside `inner`.
float sidesDiffer(const Analysis& a, const Region& outer, const Region& inner) {
    double sum[4][3] = {};
    int count[4] = {};
    const int cx = inner.x0 + inner.w / 2, cy = inner.y0 + inner.h / 2;
    for (int y = outer.y0; y < outer.y0 + outer.h; ++y)
        for (int x = outer.x0; x < outer.x0 + outer.w; ++x) {
            if (!outer.inside(x, y) || inner.inside(x, y))
                continue;
            const int dx = x - cx, dy = y - cy;
            const int side = std::abs(dx) * inner.h >= std::abs(dy) * inner.w ? (dx < 0 ? 0 : 1)
                                                                              : (dy < 0 ? 2 : 3);
            const Lab& c = a.labAt(x, y);
            sum[side][0] += c.L;
            sum[side][1] += c.a;
            sum[side][2] += c.b;
            ++count[side];
        }
    Lab mean[4];
    for (int k = 0; k < 4; ++k) {
        if (!count[k])
            return std::numeric_limits<float>::max(); // A side with nothing to fill from.
        mean[k] = {static_cast<float>(sum[k][0] / count[k]),
                   static_cast<float>(sum[k][1] / count[k]),
                   static_cast<float>(sum[k][2] / count[k])};
    }
    float most = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            most = std::max(most, deltaE(mean[i], mean[j]));
    return most;
}

} // namespace

Difference toDifference(const Image& picture, const Patch& patch, EditKind kind) {
    int x0 = patch.w, y0 = patch.h, x1 = -1, y1 = -1;
    for (int y = 0; y < patch.h; ++y)
        for (int x = 0; x < patch.w; ++x)
            if (patch.rgba[(static_cast<std::size_t>(y) * patch.w + x) * 4 + 3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    Difference d;
    d.kind = kind;
    if (x1 < 0)
        return d;
    x0 += patch.x0;
    x1 += patch.x0 + 1;
    y0 += patch.y0;
    y1 += patch.y0 + 1;
    d.x = (x0 + x1) / (2 * kPixelsPerUnit);
    d.y = (y0 + y1) / (2 * kPixelsPerUnit);
    const int cx = d.x * kPixelsPerUnit, cy = d.y * kPixelsPerUnit;
    const auto half = [](int v) { return (v + 3) / 4 * 4; }; // Sides then multiples of 8.
    const int hw = half(std::max(cx - x0, x1 - cx)), hh = half(std::max(cy - y0, y1 - cy));
    d.sprite = Image(2 * hw, 2 * hh);
    for (int y = 0; y < d.sprite.height; ++y)
        for (int x = 0; x < d.sprite.width; ++x) {
            const int px = cx - hw + x, py = cy - hh + y;
            std::uint8_t* s = d.sprite.at(x, y);
            const int qx = px - patch.x0, qy = py - patch.y0;
            const bool inPatch = qx >= 0 && qy >= 0 && qx < patch.w && qy < patch.h;
            const std::uint8_t* q =
                inPatch ? patch.rgba.data() + (static_cast<std::size_t>(qy) * patch.w + qx) * 4
                        : nullptr;
            if (q && q[3]) {
                std::copy(q, q + 4, s);
            } else if (px >= 0 && py >= 0 && px < picture.width && py < picture.height) {
                // Unchanged pixels keep the picture's colour, so filtering shows no fringe.
                std::copy(picture.at(px, py), picture.at(px, py) + 3, s);
                s[3] = 0;
            }
        }
    return d;
}

std::optional<Patch> recolour(const Analysis& a, const Region& r, Random& rng) {
    const Turn turn = kTurns[rng.below(static_cast<int>(std::size(kTurns)))];
    // A turn of hue by t changes a colour of chroma C by 2 C sin(t / 2); where that falls
    // short of a clear change, the lightness changes instead.
    const float dc = r.chroma * squareRoot(2.0f - 2.0f * turn.c);
    const bool byHue = dc >= kWantedChange + 6.0f && rng.below(4) != 0;
    const float lift = r.mean.L > 55.0f ? -32.0f : 32.0f;
    Patch p = softMask(a, r);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            std::uint8_t* q = patchAt(p, x, y);
            if (!q[3])
                continue;
            Lab c = toLab(q);
            if (byHue) {
                const float na = c.a * turn.c - c.b * turn.s, nb = c.a * turn.s + c.b * turn.c;
                c.a = na;
                c.b = nb;
            } else {
                c.L = std::clamp(c.L + lift, 4.0f, 96.0f);
            }
            fromLab(c, q);
        }
    return p;
}

namespace {

// Half-size pixels a removal's hole reaches beyond its region: over the outline a drawn thing
// has, which region growing stops at.
constexpr int kHoleGrowth = 3;

} // namespace

bool canFill(const Analysis& a, const Region& r) {
    const Region hole = dilate(r, kHoleGrowth, a.width, a.height);
    const Region outer = dilate(hole, std::max(4, std::max(hole.w, hole.h) / 4), a.width, a.height);
    return sidesDiffer(a, outer, hole) <= kMostSideStep;
}

std::optional<Patch> removeRegion(const Analysis& a, const Region& r, Random& rng) {
    const Region hole = dilate(r, kHoleGrowth, a.width, a.height);
    // The fill is judged against the band right around it: a fill that matches the wider
    // surroundings can still stand out from what it borders (a dark disc where a sun was, in
    // its bright glow).
    const Region near = dilate(hole, std::max(3, std::max(hole.w, hole.h) / 8), a.width, a.height);

    // Filled at full size, so the fill has the grain of the picture around it.
    const int margin = std::max(16, std::max(hole.w, hole.h) * 3 / 4);
    const int wx0 = std::max(0, hole.x0 - margin) * kPixelsPerUnit;
    const int wy0 = std::max(0, hole.y0 - margin) * kPixelsPerUnit;
    const int wx1 = std::min(a.width, hole.x0 + hole.w + margin) * kPixelsPerUnit;
    const int wy1 = std::min(a.height, hole.y0 + hole.h + margin) * kPixelsPerUnit;
    Image window(wx1 - wx0, wy1 - wy0);
    for (int y = 0; y < window.height; ++y)
        std::copy_n(a.picture.at(wx0, wy0 + y), window.width * 4, window.at(0, y));
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(window.width) * window.height, 0),
        ring(mask.size(), 0);
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const int hx = (wx0 + x) / kPixelsPerUnit, hy = (wy0 + y) / kPixelsPerUnit;
            const std::size_t i = static_cast<std::size_t>(y) * window.width + x;
            mask[i] = hole.inside(hx, hy) ? 1 : 0;
            ring[i] = !mask[i] && near.inside(hx, hy) ? 1 : 0;
        }
    inpaint(window, mask, 0, 0, window.width, window.height, rng);
    if (!fillBlends(window, mask, ring))
        return std::nullopt;
    Patch p = softMask(a, hole);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            std::uint8_t* q = patchAt(p, x, y);
            if (q[3])
                std::copy_n(window.at(p.x0 + x - wx0, p.y0 + y - wy0), 3, q);
        }
    return p;
}

std::optional<Patch> copyRegion(const Analysis& a, const Region& r, Random& rng, const Fits& fits) {
    const Region content = dilate(r, 1, a.width, a.height);
    const int band = std::max(4, std::max(r.w, r.h) / 4);
    const Region outer = dilate(r, band, a.width, a.height);
    const int reach = std::max(r.w, r.h);
    float best = std::numeric_limits<float>::max();
    int bestX = 0, bestY = 0;
    constexpr int kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                       {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const float far : {1.3f, 1.7f, 2.3f})
        for (const auto& dir : kDirections) {
            const int dx = static_cast<int>(dir[0] * far * reach) + rng.between(-3, 3);
            const int dy = static_cast<int>(dir[1] * far * reach) + rng.between(-3, 3);
            const int bx0 = content.x0 + dx, by0 = content.y0 + dy;
            const int bx1 = bx0 + content.w, by1 = by0 + content.h;
            if (!boxInside(a, bx0, by0, bx1, by1) || !fits(boxOf(bx0, by0, bx1, by1)))
                continue;
            // Must not touch the original, which stays where it was.
            if (bx0 < outer.x0 + outer.w && bx1 > outer.x0 && by0 < outer.y0 + outer.h &&
                by1 > outer.y0)
                continue;
            // The band around each: the copy should sit on what the original sits on.
            double ring = 0;
            int n = 0;
            for (int y = outer.y0; y < outer.y0 + outer.h; y += 2)
                for (int x = outer.x0; x < outer.x0 + outer.w; x += 2) {
                    if (!outer.inside(x, y) || content.inside(x, y))
                        continue;
                    const int tx = x + dx, ty = y + dy;
                    if (tx < 0 || ty < 0 || tx >= a.width || ty >= a.height)
                        continue;
                    ring += deltaE(a.labAt(x, y), a.labAt(tx, ty));
                    ++n;
                }
            if (n == 0)
                continue;
            const float cost = static_cast<float>(ring / n);
            if (cost < best && meanChange(a, r, dx, dy) >= kWantedChange) {
                best = cost;
                bestX = dx;
                bestY = dy;
            }
        }
    if (best > 20.0f) // Nowhere near looks like the original's place.
        return std::nullopt;
    Patch p = softMask(a, content, bestX, bestY);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            std::uint8_t* q = patchAt(p, x, y);
            const int sx = p.x0 + x - bestX * kPixelsPerUnit,
                      sy = p.y0 + y - bestY * kPixelsPerUnit;
            if (q[3] && sx >= 0 && sy >= 0 && sx < a.picture.width && sy < a.picture.height)
                std::copy(a.picture.at(sx, sy), a.picture.at(sx, sy) + 3, q);
        }
    return p;
}

namespace {

// Where an added object may stand, in half-size pixels and CIE76 units.
constexpr float kMostBusy = 3.5f;        // Mean edge step over the object's place and margin.
constexpr float kMostSkin = 0.05f;       // Share of skin-toned pixels there.
constexpr float kMostGroundStep = 35.0f; // From the ground the object stood on in its own picture.
constexpr int kPlaceStep = 3;            // Between the places looked at.

constexpr int kStrip = 3; // Rows looked at together when following a quiet stretch.

struct Place {
    int cx = 0, cy = 0; // Centre, half-size pixels.
    float score = 0;    // Lower is better.
};

Lab meanOver(const Analysis& a, int x0, int y0, int x1, int y1) {
    const double n = static_cast<double>(x1 - x0) * (y1 - y0);
    return {static_cast<float>(a.lSums.over(x0, y0, x1, y1) / n),
            static_cast<float>(a.aSums.over(x0, y0, x1, y1) / n),
            static_cast<float>(a.bSums.over(x0, y0, x1, y1) / n)};
}

/// The row where the band along the picture's foot begins that no difference may reach: for
/// a thing resting, the picture's foot, as the ground goes on beyond it.
int footRow(const Analysis& a) {
    return a.height - static_cast<int>(kMinEdgeShare * static_cast<float>(a.height)) - 2;
}

/// Rows free of strong edges over columns [x0, x1) going from row `y` by `step` (-1 up, 1 down),
/// at most `limit`, and down no further than footRow().
int quietRun(const Analysis& a, int x0, int x1, int y, int step, int limit) {
    int run = 0;
    while (run < limit) {
        const int top = step < 0 ? y - run - kStrip : y + run;
        if (top < 0 || top + kStrip > footRow(a))
            break;
        if (a.strongSums.over(x0, top, x1, top + kStrip) > 0)
            break;
        run += kStrip;
    }
    return run;
}

/// The best places for a thing of `w` x `h` half-size pixels: on a quiet stretch of the picture
/// whose margin around it is quiet too, off skin, like the ground `ground` (when known), and
/// resting on what ends the stretch beneath it.
std::vector<Place> places(const Analysis& a, int w, int h, const Lab* ground, const Fits& fits) {
    std::vector<Place> found;
    // Quiet margins beside and above the thing; beneath it, only a pixel, as it may stand on
    // the very edge that ends its stretch.
    const int mx = std::max(3, w / 4), my = std::max(3, h / 4);
    for (int cy = h / 2 + my; cy + (h + 1) / 2 + 1 <= a.height; cy += kPlaceStep)
        for (int cx = w / 2 + mx; cx + (w + 1) / 2 + mx <= a.width; cx += kPlaceStep) {
            const int x0 = cx - w / 2, y0 = cy - h / 2, x1 = x0 + w, y1 = y0 + h;
            if (!boxInside(a, x0, y0, x1, y1))
                continue;
            const int ox0 = x0 - mx, oy0 = y0 - my, ox1 = x1 + mx, oy1 = y1 + 1;
            if (a.strongSums.over(ox0, oy0, ox1, oy1) > 0)
                continue;
            const float area = static_cast<float>((ox1 - ox0) * (oy1 - oy0));
            const float busy = static_cast<float>(a.edgeSums.over(ox0, oy0, ox1, oy1)) / area;
            if (busy > kMostBusy ||
                static_cast<float>(a.skinSums.over(ox0, oy0, ox1, oy1)) > kMostSkin * area)
                continue;
            const float groundStep = ground ? deltaE(meanOver(a, x0, y0, x1, y1), *ground) : 0;
            if (groundStep > kMostGroundStep)
                continue;
            // Resting: the quiet stretch ends right under the thing, at a floor, a shelf or a
            // horizon (or near the picture's foot); or a little lower where the stretch goes on
            // above it for three times its height, so the thing stands in its lower part.
            const int below = quietRun(a, x0, x1, oy1, 1, h);
            if (below > std::max(kStrip, h / 6) &&
                (2 * below > h || quietRun(a, x0, x1, oy0, -1, 3 * h) < 3 * h))
                continue;
            // What ends it runs across beneath the thing, not a tip poking up under a corner.
            const int foot = oy1 + below;
            if (foot + kStrip <= footRow(a) &&
                10 * a.strongSums.over(x0, foot, x1, foot + kStrip) < 3 * (x1 - x0))
                continue;
            if (!fits(boxOf(x0, y0, x1, y1)))
                continue;
            found.push_back(
                {cx, cy, busy + 0.08f * groundStep + 0.02f * static_cast<float>(below)});
        }
    std::sort(found.begin(), found.end(), [](const Place& p, const Place& q) {
        return p.score != q.score ? p.score < q.score : (p.cy != q.cy ? p.cy < q.cy : p.cx < q.cx);
    });
    return found;
}

} // namespace

std::optional<Patch> addObject(const Analysis& a, const Image& object, Random& rng,
                               const Fits& fits) {
    // The object's opaque extent and pixel count, and the ground it stood on (its clear pixels).
    int x0 = object.width, y0 = object.height, x1 = -1, y1 = -1;
    long opaque = 0, clear = 0;
    double groundSum[3] = {0, 0, 0};
    for (int y = 0; y < object.height; ++y)
        for (int x = 0; x < object.width; ++x) {
            const std::uint8_t* p = object.at(x, y);
            if (p[3] == 0) {
                const Lab c = toLab(p);
                groundSum[0] += c.L;
                groundSum[1] += c.a;
                groundSum[2] += c.b;
                ++clear;
            }
            if (p[3] >= 128) {
                ++opaque;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    // A cut-out that fills its box is a patch of some other picture, not a thing.
    if (opaque < 64 || opaque * 5 > 4L * (x1 - x0 + 1) * (y1 - y0 + 1))
        return std::nullopt;
    const Lab groundMean{static_cast<float>(groundSum[0] / std::max(1L, clear)),
                         static_cast<float>(groundSum[1] / std::max(1L, clear)),
                         static_cast<float>(groundSum[2] / std::max(1L, clear))};
    const Lab* ground = clear >= 16 ? &groundMean : nullptr;
    const int ow = x1 - x0 + 1, oh = y1 - y0 + 1;

    // The largest of three sizes that a place takes, from a share of the picture drawn from
    // `rng` (0.5 to 1.2 %: a thing among others in the scene) down to 0.45 % (1.5 times the
    // least a difference may cover): a thing is as large as the quiet stretch it stands on
    // allows.
    const float wanted = 0.005f + 0.007f * rng.unit();
    for (const float share : {wanted, std::max(0.0045f, wanted * 0.75f), 0.0045f}) {
        const float want = share * static_cast<float>(a.picture.width) * a.picture.height;
        float scale = squareRoot(want / static_cast<float>(opaque));
        scale = std::min({scale, 0.3f * a.picture.width / ow, 0.3f * a.picture.height / oh});
        const int sw = std::max(8, static_cast<int>(ow * scale)),
                  sh = std::max(8, static_cast<int>(oh * scale));
        const int hw = (sw + kPixelsPerUnit - 1) / kPixelsPerUnit + 2,
                  hh = (sh + kPixelsPerUnit - 1) / kPixelsPerUnit + 2;
        std::vector<Place> found = places(a, hw, hh, ground, fits);
        if (found.empty())
            continue;
        // One of the few best, so that another seed puts it elsewhere.
        const Place spot = found[static_cast<std::size_t>(
            rng.below(static_cast<int>(std::min<std::size_t>(4, found.size()))))];
        const Image sized = resizeRegion(object, x0, y0, ow, oh, sw, sh);
        const int px0 = spot.cx - hw / 2, py0 = spot.cy - hh / 2;
        const Lab place = meanOver(a, px0, py0, px0 + hw, py0 + hh);
        Patch p;
        p.x0 = spot.cx * kPixelsPerUnit - sw / 2;
        p.y0 = spot.cy * kPixelsPerUnit - sh / 2;
        p.w = sw;
        p.h = sh;
        p.rgba = sized.rgba;
        double change = 0;
        long counted = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                std::uint8_t* q = patchAt(p, x, y);
                if (!q[3])
                    continue;
                // Tinted towards the place's light, so it belongs there.
                Lab c = toLab(q);
                c.L += 0.3f * (place.L - c.L);
                c.a += 0.2f * (place.a - c.a);
                c.b += 0.2f * (place.b - c.b);
                fromLab(c, q);
                if (q[3] >= 128) {
                    change += deltaE(toLab(q), toLab(a.picture.at(p.x0 + x, p.y0 + y)));
                    ++counted;
                }
            }
        if (counted && change / static_cast<double>(counted) >= kWantedChange)
            return p;
    }
    return std::nullopt;
}

} // namespace maker::detail

#include "maker/inpaint.h"

#include <algorithm>
#include <array>
#include <limits>

namespace maker::detail {

namespace {

constexpr int kRadius = 3;        // Patches are 7 x 7 pixels.
constexpr int kCoarsestHole = 10; // Pixels across, at the pyramid's top.

struct Level {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;    // Current estimate: known pixels as they are.
    std::vector<std::uint8_t> hole;   // 1 where unknown.
    std::vector<std::uint8_t> source; // 1 where a whole patch around the pixel is known.
    std::vector<int> sources;         // Indices where `source` is set.

    const std::uint8_t* px(int x, int y) const {
        return rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
    }
};

void findSources(Level& l) {
    l.source.assign(static_cast<std::size_t>(l.w) * l.h, 0);
    l.sources.clear();
    // Summed-area table of the hole: a patch is known where its sum is zero.
    std::vector<int> sat(static_cast<std::size_t>(l.w + 1) * (l.h + 1), 0);
    for (int y = 0; y < l.h; ++y)
        for (int x = 0; x < l.w; ++x)
            sat[static_cast<std::size_t>(y + 1) * (l.w + 1) + x + 1] =
                l.hole[static_cast<std::size_t>(y) * l.w + x] +
                sat[static_cast<std::size_t>(y) * (l.w + 1) + x + 1] +
                sat[static_cast<std::size_t>(y + 1) * (l.w + 1) + x] -
                sat[static_cast<std::size_t>(y) * (l.w + 1) + x];
    auto at = [&](int x, int y) { return sat[static_cast<std::size_t>(y) * (l.w + 1) + x]; };
    for (int y = kRadius; y < l.h - kRadius; ++y)
        for (int x = kRadius; x < l.w - kRadius; ++x) {
            const int s = at(x + kRadius + 1, y + kRadius + 1) - at(x - kRadius, y + kRadius + 1) -
                          at(x + kRadius + 1, y - kRadius) + at(x - kRadius, y - kRadius);
            if (s == 0) {
                l.source[static_cast<std::size_t>(y) * l.w + x] = 1;
                l.sources.push_back(y * l.w + x);
            }
        }
}

Level shrinkLevel(const Level& f) {
    Level c;
    c.w = f.w / 2;
    c.h = f.h / 2;
    c.rgb.assign(static_cast<std::size_t>(c.w) * c.h * 3, 0);
    c.hole.assign(static_cast<std::size_t>(c.w) * c.h, 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            int sum[3] = {0, 0, 0}, known = 0;
            for (int k = 0; k < 4; ++k) {
                const int fx = 2 * x + (k & 1), fy = 2 * y + (k >> 1);
                if (f.hole[static_cast<std::size_t>(fy) * f.w + fx])
                    continue;
                const std::uint8_t* p = f.px(fx, fy);
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += p[ch];
                ++known;
            }
            const std::size_t i = static_cast<std::size_t>(y) * c.w + x;
            if (known < 4) // Any unknown child leaves the coarse pixel to be filled.
                c.hole[i] = 1;
            for (int ch = 0; ch < 3 && known; ++ch)
                c.rgb[i * 3 + static_cast<std::size_t>(ch)] =
                    static_cast<std::uint8_t>((sum[ch] + known / 2) / known);
        }
    return c;
}

/// Fills the hole from its rim inwards, each pixel the mean of its known neighbours: the
/// first guess at the coarsest level.
void peel(Level& l) {
    std::vector<std::uint8_t> known(l.hole.size());
    for (std::size_t i = 0; i < known.size(); ++i)
        known[i] = l.hole[i] ? 0 : 1;
    bool progress = true;
    while (progress) {
        progress = false;
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * l.w + x;
                if (known[i])
                    continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = x + dx, qy = y + dy;
                        if (qx < 0 || qy < 0 || qx >= l.w || qy >= l.h ||
                            !known[static_cast<std::size_t>(qy) * l.w + qx])
                            continue;
                        const std::uint8_t* p = l.px(qx, qy);
                        for (int c = 0; c < 3; ++c)
                            sum[c] += p[c];
                        ++n;
                    }
                if (!n)
                    continue;
                for (int c = 0; c < 3; ++c)
                    l.rgb[i * 3 + static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>((sum[c] + n / 2) / n);
                next[i] = 1;
                progress = true;
            }
        known.swap(next);
    }
}

/// Sum of squared differences of the patches around target t and source s, stopping once
/// past `limit`.
int distance(const Level& l, int tx, int ty, int sx, int sy, int limit) {
    int d = 0;
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
        const int y = ty + dy;
        if (y < 0 || y >= l.h)
            continue;
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            const int x = tx + dx;
            if (x < 0 || x >= l.w)
                continue;
            const std::uint8_t* p = l.px(x, y);
            const std::uint8_t* q = l.px(sx + dx, sy + dy);
            for (int c = 0; c < 3; ++c) {
                const int e = p[c] - q[c];
                d += e * e;
            }
        }
        if (d > limit)
            return d;
    }
    return d;
}

struct Field {
    std::vector<int> target; // Hole pixels (indices).
    std::vector<int> match;  // Source centre of each, same order.
    std::vector<int> cost;
};

void improve(const Level& l, Field& f, Random& rng, int passes) {
    std::vector<int> slot(static_cast<std::size_t>(l.w) * l.h, -1);
    for (std::size_t k = 0; k < f.target.size(); ++k)
        slot[static_cast<std::size_t>(f.target[k])] = static_cast<int>(k);
    auto tryMatch = [&](std::size_t k, int sx, int sy) {
        if (sx < 0 || sy < 0 || sx >= l.w || sy >= l.h ||
            !l.source[static_cast<std::size_t>(sy) * l.w + sx])
            return;
        const int t = f.target[k];
        const int d = distance(l, t % l.w, t / l.w, sx, sy, f.cost[k]);
        if (d < f.cost[k]) {
            f.cost[k] = d;
            f.match[k] = sy * l.w + sx;
        }
    };
    for (std::size_t k = 0; k < f.target.size(); ++k) {
        const int t = f.target[k], m = f.match[k];
        f.cost[k] =
            distance(l, t % l.w, t / l.w, m % l.w, m / l.w, std::numeric_limits<int>::max());
    }
    for (int pass = 0; pass < passes; ++pass) {
        const bool forward = pass % 2 == 0;
        const int step = forward ? 1 : -1;
        const auto n = static_cast<std::ptrdiff_t>(f.target.size());
        for (std::ptrdiff_t i = forward ? 0 : n - 1; forward ? i < n : i >= 0; i += step) {
            const auto k = static_cast<std::size_t>(i);
            const int t = f.target[k], tx = t % l.w, ty = t / l.w;
            // Propagation: a neighbour's match, shifted by the step between them.
            for (const auto& d : {std::array<int, 2>{-step, 0}, std::array<int, 2>{0, -step}}) {
                const int nx = tx + d[0], ny = ty + d[1];
                if (nx < 0 || ny < 0 || nx >= l.w || ny >= l.h)
                    continue;
                const int j = slot[static_cast<std::size_t>(ny) * l.w + nx];
                if (j < 0)
                    continue;
                const int m = f.match[static_cast<std::size_t>(j)];
                tryMatch(k, m % l.w - d[0], m / l.w - d[1]);
            }
            // Random search in shrinking windows around the best match so far.
            for (int r = std::max(l.w, l.h); r >= 1; r /= 2) {
                const int m = f.match[k];
                tryMatch(k, m % l.w + rng.between(-r, r), m / l.w + rng.between(-r, r));
            }
        }
    }
}

/// Each hole pixel becomes the weighted mean of what the patches over it say it should be;
/// better-matching patches weigh more.
void vote(Level& l, const Field& f) {
    std::vector<int> slot(static_cast<std::size_t>(l.w) * l.h, -1);
    for (std::size_t k = 0; k < f.target.size(); ++k)
        slot[static_cast<std::size_t>(f.target[k])] = static_cast<int>(k);
    constexpr float kPatchPixels = (2 * kRadius + 1) * (2 * kRadius + 1);
    std::vector<std::uint8_t> out = l.rgb;
    for (const int t : f.target) {
        const int tx = t % l.w, ty = t / l.w;
        float sum[3] = {0, 0, 0}, weights = 0;
        for (int dy = -kRadius; dy <= kRadius; ++dy)
            for (int dx = -kRadius; dx <= kRadius; ++dx) {
                const int qx = tx + dx, qy = ty + dy;
                if (qx < 0 || qy < 0 || qx >= l.w || qy >= l.h)
                    continue;
                const int j = slot[static_cast<std::size_t>(qy) * l.w + qx];
                if (j < 0)
                    continue;
                const int m = f.match[static_cast<std::size_t>(j)];
                const std::uint8_t* p = l.px(m % l.w - dx, m / l.w - dy);
                // Falls to a half at a mean error of 10 a channel; rational, so the same in
                // every build.
                const float w =
                    1.0f / (1.0f + static_cast<float>(f.cost[static_cast<std::size_t>(j)]) /
                                       (kPatchPixels * 3.0f * 100.0f));
                for (int c = 0; c < 3; ++c)
                    sum[c] += w * p[c];
                weights += w;
            }
        if (weights <= 0)
            continue;
        for (int c = 0; c < 3; ++c)
            out[static_cast<std::size_t>(t) * 3 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::min(255.0f, sum[c] / weights + 0.5f));
    }
    l.rgb.swap(out);
}

/// Each hole pixel the centre of its matched patch.
void copyCentres(Level& l, const Field& f) {
    for (std::size_t k = 0; k < f.target.size(); ++k) {
        const int m = f.match[k];
        std::copy_n(l.px(m % l.w, m / l.w), 3,
                    l.rgb.begin() + static_cast<std::ptrdiff_t>(f.target[k]) * 3);
    }
}

} // namespace

void inpaint(Image& image, const std::vector<std::uint8_t>& hole, int x0, int y0, int w, int h,
             Random& rng) {
    std::vector<Level> levels(1);
    Level& base = levels[0];
    base.w = w;
    base.h = h;
    base.rgb.resize(static_cast<std::size_t>(w) * h * 3);
    base.hole.resize(static_cast<std::size_t>(w) * h);
    int hx0 = w, hy0 = h, hx1 = -1, hy1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = image.at(x0 + x, y0 + y);
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            std::copy(p, p + 3, base.rgb.begin() + static_cast<std::ptrdiff_t>(i * 3));
            base.hole[i] = hole[static_cast<std::size_t>(y0 + y) * image.width + x0 + x] ? 1 : 0;
            if (base.hole[i]) {
                hx0 = std::min(hx0, x);
                hx1 = std::max(hx1, x);
                hy0 = std::min(hy0, y);
                hy1 = std::max(hy1, y);
            }
        }
    if (hx1 < 0)
        return;
    int across = std::max(hx1 - hx0 + 1, hy1 - hy0 + 1);
    while (across > kCoarsestHole && levels.back().w / 2 > 4 * kRadius &&
           levels.back().h / 2 > 4 * kRadius) {
        levels.push_back(shrinkLevel(levels.back()));
        across /= 2;
    }
    for (Level& l : levels)
        findSources(l);

    Field field;
    std::size_t fieldLevel = std::numeric_limits<std::size_t>::max(); // Whose `field` it is.
    for (std::size_t li = levels.size(); li-- > 0;) {
        Level& l = levels[li];
        Field next;
        for (int i = 0; i < l.w * l.h; ++i)
            if (l.hole[static_cast<std::size_t>(i)])
                next.target.push_back(i);
        next.match.resize(next.target.size());
        next.cost.resize(next.target.size());
        if (l.sources.empty())
            continue; // Too small a window for patches; the coarser guess stands.
        const bool coarsest = fieldLevel != li + 1; // Nothing coarser to start from.
        if (coarsest)
            peel(l);
        else {
            // The coarser level's fill, and its matches scaled up, start this one.
            const Level& c = levels[li + 1];
            std::vector<int> coarseSlot(static_cast<std::size_t>(c.w) * c.h, -1);
            for (std::size_t k = 0; k < field.target.size(); ++k)
                coarseSlot[static_cast<std::size_t>(field.target[k])] = static_cast<int>(k);
            for (std::size_t k = 0; k < next.target.size(); ++k) {
                const int t = next.target[k], tx = t % l.w, ty = t / l.w;
                const int cx = std::min(tx / 2, c.w - 1), cy = std::min(ty / 2, c.h - 1);
                const std::uint8_t* p = c.px(cx, cy);
                std::copy(p, p + 3, l.rgb.begin() + static_cast<std::ptrdiff_t>(t) * 3);
                const int j = coarseSlot[static_cast<std::size_t>(cy) * c.w + cx];
                int m = -1;
                if (j >= 0) {
                    const int cm = field.match[static_cast<std::size_t>(j)];
                    const int mx = 2 * (cm % c.w) + tx % 2, my = 2 * (cm / c.w) + ty % 2;
                    if (mx < l.w && my < l.h && l.source[static_cast<std::size_t>(my) * l.w + mx])
                        m = my * l.w + mx;
                }
                next.match[k] = m;
            }
        }
        for (int& m : next.match)
            if (m < 0 || coarsest)
                m = l.sources[static_cast<std::size_t>(
                    rng.below(static_cast<int>(l.sources.size())))];
        // The coarser fill, scaled up, is smoother than this level's picture, and patches
        // matched against a smooth guess are smooth ones: the guess takes the grain of the
        // matches carried up first, so the search compares texture with texture.
        if (!coarsest)
            copyCentres(l, next);
        const int rounds = coarsest ? 4 : (li == 0 ? 2 : 3);
        for (int round = 0; round < rounds; ++round) {
            improve(l, next, rng, li == 0 ? 2 : 4);
            vote(l, next);
        }
        if (li == 0) {
            // Voting averages the patches over each pixel, which softens the grain a little
            // at every round; the finest level ends with each pixel copied from the centre of
            // its best patch, so the fill keeps the grain of where it came from.
            improve(l, next, rng, 2);
            copyCentres(l, next);
        }
        field = std::move(next);
        fieldLevel = li;
    }
    const Level& done = levels[0];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (done.hole[i])
                std::copy(done.rgb.begin() + static_cast<std::ptrdiff_t>(i * 3),
                          done.rgb.begin() + static_cast<std::ptrdiff_t>(i * 3 + 3),
                          image.at(x0 + x, y0 + y));
        }
}

// A step between neighbours counts as grain up to this much (CIE76); beyond, it is an edge,
// and the few edges crossing a ring would otherwise outweigh its grain.
constexpr float kMostGrainStep = 3.0f;

Texture textureOf(const Image& image, const std::vector<std::uint8_t>& area) {
    Texture t;
    std::vector<Lab> lab(area.size());
    double sum[3] = {0, 0, 0}, grain = 0;
    long n = 0, steps = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            if (!area[i])
                continue;
            lab[i] = toLab(image.at(x, y));
            sum[0] += lab[i].L;
            sum[1] += lab[i].a;
            sum[2] += lab[i].b;
            ++n;
            // Steps to the left and upper neighbours, whose colours are known by now.
            if (x > 0 && area[i - 1]) {
                grain += std::min(kMostGrainStep, deltaE(lab[i], lab[i - 1]));
                ++steps;
            }
            if (y > 0 && area[i - static_cast<std::size_t>(image.width)]) {
                grain += std::min(kMostGrainStep,
                                  deltaE(lab[i], lab[i - static_cast<std::size_t>(image.width)]));
                ++steps;
            }
        }
    if (!n)
        return t;
    t.mean = {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
              static_cast<float>(sum[2] / n)};
    double spread = 0;
    for (std::size_t i = 0; i < area.size(); ++i)
        if (area[i])
            spread += deltaE(lab[i], t.mean);
    t.spread = static_cast<float>(spread / n);
    t.grain = steps ? static_cast<float>(grain / steps) : 0.0f;
    return t;
}

bool fillBlends(const Image& image, const std::vector<std::uint8_t>& hole,
                const std::vector<std::uint8_t>& ring) {
    const Texture fill = textureOf(image, hole), around = textureOf(image, ring);
    // Allowances in CIE76: a little for any fill, more where the ring itself varies, though
    // not for the colour as a whole: a ring of two things (a wall and the dark outline of what
    // stood on it) has a spread that would let any fill pass.
    if (deltaE(fill.mean, around.mean) > 4.0f + 0.5f * std::min(around.spread, 10.0f) ||
        fill.spread > 1.5f * around.spread + 4.0f || fill.grain < 0.6f * around.grain - 0.15f ||
        fill.grain > 1.6f * around.grain + 0.5f)
        return false;
    // A piece of something else copied in (a corner of the next cupboard on a plain wall) adds
    // little to the means but is plain to see: pixels far from the ring's colour are as rare in
    // the fill as in the ring.
    const float far = 2.5f * around.spread + 10.0f;
    const auto farShare = [&](const std::vector<std::uint8_t>& area) {
        long n = 0, off = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (area[static_cast<std::size_t>(y) * image.width + x]) {
                    ++n;
                    off += deltaE(toLab(image.at(x, y)), around.mean) > far ? 1 : 0;
                }
        return n ? static_cast<float>(off) / static_cast<float>(n) : 0.0f;
    };
    return farShare(hole) <= 1.5f * farShare(ring) + 0.03f;
}

} // namespace maker::detail

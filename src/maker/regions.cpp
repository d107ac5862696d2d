#include <algorithm>

#include "maker/analysis.h"
#include "maker/level.h"

namespace maker::detail {

namespace {

// Region growing: a pixel joins while its colour is within kJoin of the region's running mean
// and the picture has no edge stronger than kEdge there (CIE76 units).
constexpr float kJoin = 15.0f;
constexpr float kEdge = 20.0f;
constexpr int kSeedStep = 8; // Pixels of `half` between seeds.
constexpr int kMostGrowths = 1100;

/// `r`'s box shrunk to its mask, and its mean colour and chroma measured in `a`.
void tighten(const Analysis& a, Region& r) {
    int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
    double s[3] = {0, 0, 0};
    r.area = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            if (!r.mask[static_cast<std::size_t>(y) * r.w + x])
                continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
            const Lab& c = a.labAt(r.x0 + x, r.y0 + y);
            s[0] += c.L;
            s[1] += c.a;
            s[2] += c.b;
            ++r.area;
        }
    if (x1 < 0)
        return;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(x1 - x0 + 1) * (y1 - y0 + 1));
    for (int y = y0; y <= y1; ++y)
        std::copy_n(r.mask.begin() + static_cast<std::ptrdiff_t>(y) * r.w + x0, x1 - x0 + 1,
                    mask.begin() + static_cast<std::ptrdiff_t>(y - y0) * (x1 - x0 + 1));
    r.x0 += x0;
    r.y0 += y0;
    r.w = x1 - x0 + 1;
    r.h = y1 - y0 + 1;
    r.mask.swap(mask);
    r.mean = {static_cast<float>(s[0] / r.area), static_cast<float>(s[1] / r.area),
              static_cast<float>(s[2] / r.area)};
    r.chroma = squareRoot(r.mean.a * r.mean.a + r.mean.b * r.mean.b);
}

void fillHoles(Region& r) {
    // Whatever the outside cannot reach through unmasked pixels is a hole.
    std::vector<std::uint8_t> reached(r.mask.size(), 0);
    std::vector<int> stack;
    auto push = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * r.w + x;
        if (!r.mask[i] && !reached[i]) {
            reached[i] = 1;
            stack.push_back(static_cast<int>(i));
        }
    };
    for (int x = 0; x < r.w; ++x) {
        push(x, 0);
        push(x, r.h - 1);
    }
    for (int y = 0; y < r.h; ++y) {
        push(0, y);
        push(r.w - 1, y);
    }
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % r.w, y = i / r.w;
        if (x > 0)
            push(x - 1, y);
        if (x + 1 < r.w)
            push(x + 1, y);
        if (y > 0)
            push(x, y - 1);
        if (y + 1 < r.h)
            push(x, y + 1);
    }
    r.area = 0;
    for (std::size_t i = 0; i < r.mask.size(); ++i) {
        if (!reached[i])
            r.mask[i] = 1;
        r.area += r.mask[i];
    }
}

} // namespace

bool skinToned(const Lab& c) {
    // Skin of every shade, in CIELAB: hue between about 25 and 70 degrees (b from half of a to
    // two and a half times a) and a chroma of 10 to 45, neither very dark nor white.
    const float chroma2 = c.a * c.a + c.b * c.b;
    return c.L >= 20.0f && c.L <= 92.0f && c.a > 0.0f && c.b >= 0.5f * c.a && c.b <= 2.5f * c.a &&
           chroma2 >= 100.0f && chroma2 <= 2025.0f;
}

Analysis analyse(const Image& picture) {
    Analysis a;
    a.picture = picture;
    a.half = halve(picture);
    a.width = a.half.width;
    a.height = a.half.height;
    const std::size_t n = static_cast<std::size_t>(a.width) * a.height;
    a.lab.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        a.lab[i] = toLab(a.half.rgba.data() + i * 4);
    a.edge.assign(n, 0.0f);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Lab& p = a.labAt(x, y);
            float e = 0;
            if (x + 1 < a.width)
                e = std::max(e, squaredDeltaE(p, a.labAt(x + 1, y)));
            if (y + 1 < a.height)
                e = std::max(e, squaredDeltaE(p, a.labAt(x, y + 1)));
            a.edge[static_cast<std::size_t>(y) * a.width + x] = squareRoot(e);
        }
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * a.width + x; };
    a.edgeSums.build(a.width, a.height,
                     [&](int x, int y) { return static_cast<double>(a.edge[index(x, y)]); });
    // A strong edge is a line of strong steps: a speck (a star, a glint) is none.
    const auto strong = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < a.width && y < a.height &&
               a.edge[index(x, y)] >= kStrongEdge;
    };
    a.strongSums.build(a.width, a.height, [&](int x, int y) {
        if (!strong(x, y))
            return 0;
        constexpr int kAcross[4][2] = {{2, 0}, {0, 2}, {2, 2}, {2, -2}};
        for (const auto& d : kAcross)
            if (strong(x - d[0], y - d[1]) && strong(x + d[0], y + d[1]))
                return 1;
        return 0;
    });
    a.skinSums.build(a.width, a.height,
                     [&](int x, int y) { return skinToned(a.lab[index(x, y)]) ? 1 : 0; });
    a.lSums.build(a.width, a.height, [&](int x, int y) { return double{a.lab[index(x, y)].L}; });
    a.aSums.build(a.width, a.height, [&](int x, int y) { return double{a.lab[index(x, y)].a}; });
    a.bSums.build(a.width, a.height, [&](int x, int y) { return double{a.lab[index(x, y)].b}; });
    return a;
}

std::vector<Region> cutAcross(const Analysis& a, const Region& r, int minArea) {
    std::vector<Region> pieces;
    const bool tall = r.h >= r.w;
    const int across = tall ? r.w : r.h, along = tall ? r.h : r.w;
    const int length = across * 5 / 2;
    if (length <= 0 || along < 2 * length)
        return pieces;
    // Whole pieces only, centred along the region so its two ends are cut alike.
    const int count = along / length, start = (along - count * length) / 2;
    for (int k = 0; k < count; ++k) {
        Region piece;
        piece.x0 = r.x0 + (tall ? 0 : start + k * length);
        piece.y0 = r.y0 + (tall ? start + k * length : 0);
        piece.w = tall ? r.w : length;
        piece.h = tall ? length : r.h;
        piece.mask.assign(static_cast<std::size_t>(piece.w) * piece.h, 0);
        for (int y = 0; y < piece.h; ++y)
            for (int x = 0; x < piece.w; ++x)
                piece.mask[static_cast<std::size_t>(y) * piece.w + x] =
                    r.inside(piece.x0 + x, piece.y0 + y) ? 1 : 0;
        tighten(a, piece);
        if (piece.area < minArea)
            continue;
        measureRing(a, piece);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

void measureRing(const Analysis& a, Region& r) {
    const int band = std::max(4, static_cast<int>(squareRoot(static_cast<float>(r.area)) / 4));
    const Region grown = dilate(r, band, a.width, a.height);
    const Region inner = dilate(r, 2, a.width, a.height);
    double sum[3] = {0, 0, 0};
    std::vector<Lab> ring;
    for (int y = grown.y0; y < grown.y0 + grown.h; ++y)
        for (int x = grown.x0; x < grown.x0 + grown.w; ++x)
            if (grown.inside(x, y) && !inner.inside(x, y))
                ring.push_back(a.labAt(x, y));
    if (ring.empty())
        return;
    for (const Lab& c : ring) {
        sum[0] += c.L;
        sum[1] += c.a;
        sum[2] += c.b;
    }
    const double n = static_cast<double>(ring.size());
    r.ringMean = {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                  static_cast<float>(sum[2] / n)};
    double spread = 0;
    for (const Lab& c : ring)
        spread += deltaE(c, r.ringMean);
    r.ringSpread = static_cast<float>(spread / n);
}

Region dilate(const Region& r, int pixels, int width, int height) {
    Region out = r;
    out.x0 = std::max(0, r.x0 - pixels);
    out.y0 = std::max(0, r.y0 - pixels);
    const int x1 = std::min(width, r.x0 + r.w + pixels), y1 = std::min(height, r.y0 + r.h + pixels);
    out.w = x1 - out.x0;
    out.h = y1 - out.y0;
    // Square structuring element, as two passes of a running maximum.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(out.w) * out.h, 0);
    for (int y = out.y0; y < y1; ++y)
        for (int x = out.x0; x < x1; ++x) {
            std::uint8_t v = 0;
            for (int k = std::max(r.x0, x - pixels);
                 k <= std::min(r.x0 + r.w - 1, x + pixels) && !v; ++k)
                v = r.inside(k, y) ? 1 : 0;
            rows[static_cast<std::size_t>(y - out.y0) * out.w + (x - out.x0)] = v;
        }
    out.mask.assign(rows.size(), 0);
    out.area = 0;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            std::uint8_t v = 0;
            for (int k = std::max(0, y - pixels); k <= std::min(out.h - 1, y + pixels) && !v; ++k)
                v = rows[static_cast<std::size_t>(k) * out.w + x];
            out.mask[static_cast<std::size_t>(y) * out.w + x] = v;
            out.area += v;
        }
    return out;
}

std::vector<Region> growRegions(const Analysis& a, Random& rng, int minArea, int maxArea) {
    const int margin = static_cast<int>(0.03f * static_cast<float>(a.width)) + 2;
    std::vector<int> seeds;
    for (int y = margin; y < a.height - margin; y += kSeedStep)
        for (int x = margin; x < a.width - margin; x += kSeedStep)
            seeds.push_back(y * a.width + x);
    for (std::size_t i = seeds.size(); i > 1; --i) // Fisher-Yates with our own numbers.
        std::swap(seeds[i - 1], seeds[static_cast<std::size_t>(rng.below(static_cast<int>(i)))]);

    std::vector<std::uint8_t> claimed(a.lab.size(), 0); // Pixels of a region already kept.
    std::vector<int> visitedBy(a.lab.size(), -1);       // Growth number that took a pixel.
    std::vector<std::uint8_t> tooLargeGrowth;           // By growth number: ran past maxArea.
    std::vector<int> members, queue;
    std::vector<Region> found;
    int growths = 0;
    for (const int seed : seeds) {
        if (growths >= kMostGrowths)
            break;
        const auto at = static_cast<std::size_t>(seed);
        // A seed inside a region that grew too large would only grow it again.
        if (claimed[at] || a.edge[at] >= kEdge ||
            (visitedBy[at] >= 0 && tooLargeGrowth[static_cast<std::size_t>(visitedBy[at])]))
            continue;
        const int id = growths++;
        tooLargeGrowth.push_back(0);
        members.clear();
        queue.assign(1, seed);
        visitedBy[static_cast<std::size_t>(seed)] = id;
        double sum[3] = {0, 0, 0};
        bool tooLarge = false;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int i = queue[head];
            const Lab& c = a.lab[static_cast<std::size_t>(i)];
            members.push_back(i);
            sum[0] += c.L;
            sum[1] += c.a;
            sum[2] += c.b;
            if (static_cast<int>(members.size()) > maxArea) {
                tooLarge = true;
                break;
            }
            const double n = static_cast<double>(members.size());
            const Lab mean{static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                           static_cast<float>(sum[2] / n)};
            const int x = i % a.width, y = i / a.width;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& q : next) {
                if (q[0] < 0 || q[1] < 0 || q[0] >= a.width || q[1] >= a.height)
                    continue;
                const auto j = static_cast<std::size_t>(q[1] * a.width + q[0]);
                if (visitedBy[j] == id || claimed[j] || a.edge[j] >= kEdge)
                    continue;
                if (squaredDeltaE(a.lab[j], mean) >= kJoin * kJoin)
                    continue;
                visitedBy[j] = id;
                queue.push_back(static_cast<int>(j));
            }
        }
        tooLargeGrowth.back() = tooLarge ? 1 : 0;
        if (tooLarge || static_cast<int>(members.size()) < minArea / 2)
            continue;
        Region r;
        int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
        for (const int i : members) {
            x0 = std::min(x0, i % a.width);
            x1 = std::max(x1, i % a.width);
            y0 = std::min(y0, i / a.width);
            y1 = std::max(y1, i / a.width);
        }
        r.x0 = x0;
        r.y0 = y0;
        r.w = x1 - x0 + 1;
        r.h = y1 - y0 + 1;
        r.mask.assign(static_cast<std::size_t>(r.w) * r.h, 0);
        for (const int i : members)
            r.mask[static_cast<std::size_t>(i / a.width - y0) * r.w + (i % a.width - x0)] = 1;
        fillHoles(r);
        if (r.area < minArea || r.area > maxArea || x0 < margin || y0 < margin ||
            x1 >= a.width - margin || y1 >= a.height - margin)
            continue;
        double s[3] = {0, 0, 0};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (r.inside(x, y)) {
                    const Lab& c = a.labAt(x, y);
                    s[0] += c.L;
                    s[1] += c.a;
                    s[2] += c.b;
                    claimed[static_cast<std::size_t>(y) * a.width + x] = 1;
                }
        r.mean = {static_cast<float>(s[0] / r.area), static_cast<float>(s[1] / r.area),
                  static_cast<float>(s[2] / r.area)};
        r.chroma = squareRoot(r.mean.a * r.mean.a + r.mean.b * r.mean.b);
        measureRing(a, r);
        found.push_back(std::move(r));
    }
    return found;
}

} // namespace maker::detail

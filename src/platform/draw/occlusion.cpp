#include "platform/draw/occlusion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/draw/pixel_boxes.h"

namespace platform {

namespace {

using namespace pixel_boxes;

// Float noise of a rectangle's edges, pixels: an edge this close to a whole pixel is on it.
constexpr float kEdgeNoise = 1e-3f;

// The pixels a rectangle may touch.
Box outer(const Rect& r) {
    return {static_cast<int>(std::floor(r.x + kEdgeNoise)),
            static_cast<int>(std::floor(r.y + kEdgeNoise)),
            static_cast<int>(std::ceil(r.x + r.width - kEdgeNoise)),
            static_cast<int>(std::ceil(r.y + r.height - kEdgeNoise))};
}

// The pixels a rectangle covers whole: any rasteriser paints each of them from inside it.
Box inner(const Rect& r) {
    return {static_cast<int>(std::ceil(r.x - kEdgeNoise)),
            static_cast<int>(std::ceil(r.y - kEdgeNoise)),
            static_cast<int>(std::floor(r.x + r.width + kEdgeNoise)),
            static_cast<int>(std::floor(r.y + r.height + kEdgeNoise))};
}

// What a command paints opaque within its clip; empty where it paints nothing opaque.
Box opaqueBox(const DrawCommand& c) {
    if (c.opaque.empty())
        return {};
    const Rect& d = c.dst;
    const Rect part{d.x + c.opaque.x0 * d.width, d.y + c.opaque.y0 * d.height,
                    (c.opaque.x1 - c.opaque.x0) * d.width, (c.opaque.y1 - c.opaque.y0) * d.height};
    return meet(inner(part), boxOf(c.clip));
}

// More pieces than this for one command cost more in state changes than the pixels they save.
constexpr std::size_t kMaxPieces = 12;
// Opaque commands smaller than this (pixels) do not cut others: a small icon saves little.
constexpr long long kMinOccluder = 256;
// Nor does an ambient one smaller than this share of the screen: the sky's small sprites move
// on their own, and each of their moves would cut what lies under them anew, changing the
// clips of commands at rest (a frame drawn at once, not at the ambient rate).
constexpr long long kMinAmbientOccluderShare = 16;

} // namespace

void cullHidden(DrawList& list) {
    // What the commands after the current one paint opaque, largest first: the large ones cut
    // a command into few pieces before the small ones are tried.
    std::vector<Box> occluders;
    std::vector<DrawCommand> kept;
    kept.reserve(list.commands.size());
    std::vector<Box> pieces, next;
    for (auto it = list.commands.rbegin(); it != list.commands.rend(); ++it) {
        const DrawCommand& c = *it;
        const Box clip = boxOf(c.clip);
        const Box touched = meet(outer(c.dst), clip);
        pieces.assign(1, clip);
        for (const Box& o : occluders) {
            if (empty(meet(o, touched)))
                continue;
            next.clear();
            for (const Box& p : pieces)
                subtract(p, o, next);
            if (next.size() > kMaxPieces)
                continue; // Left whole rather than cut to shreds.
            pieces.swap(next);
            if (pieces.empty())
                break;
        }
        const bool whole = pieces.size() == 1 && area(pieces[0]) == area(clip);
        if (whole) {
            kept.push_back(c);
        } else {
            for (const Box& p : pieces) {
                if (empty(meet(p, touched)))
                    continue;
                DrawCommand piece = c;
                piece.clip = pixelBoxOf(p);
                kept.push_back(piece);
            }
        }
        const long long least =
            c.ambient ? std::max(kMinOccluder, static_cast<long long>(list.width) * list.height /
                                                   kMinAmbientOccluderShare)
                      : kMinOccluder;
        if (const Box o = opaqueBox(c); area(o) >= least)
            occluders.insert(
                std::upper_bound(occluders.begin(), occluders.end(), o,
                                 [](const Box& a, const Box& b) { return area(a) > area(b); }),
                o);
    }
    list.commands.assign(kept.rbegin(), kept.rend());
}

PixelBox opaquePixels(const DrawCommand& command) {
    const Box b = opaqueBox(command);
    return empty(b) ? PixelBox{} : pixelBoxOf(b);
}

PixelBox touchedPixels(const DrawCommand& command) {
    const Box b = meet(outer(command.dst), boxOf(command.clip));
    return empty(b) ? PixelBox{} : pixelBoxOf(b);
}

double coveredScreens(const DrawList& list) {
    if (list.width <= 0 || list.height <= 0)
        return 0;
    long long total = 0;
    for (const DrawCommand& c : list.commands)
        if (c.layer != DrawCommand::Layer::Under) // Drawn as one with the command after it.
            total += area(meet(outer(c.dst), boxOf(c.clip)));
    return static_cast<double>(total) / (static_cast<double>(list.width) * list.height);
}

OpaqueArea opaqueAreaOf(const std::uint8_t* alpha, int width, int height, int pixelStep,
                        int rowStep) {
    if (width <= 0 || height <= 0)
        return {};
    // Most pictures are opaque throughout: one plain pass over the alpha bytes tells, without
    // the runs below (this runs on a decoder thread, ahead of the picture's first frame).
    bool all = true;
    for (int y = 0; y < height && all; ++y) {
        const std::uint8_t* p = alpha + static_cast<std::ptrdiff_t>(y) * rowStep;
        const std::uint8_t* end = p + static_cast<std::ptrdiff_t>(width) * pixelStep;
        for (; p != end; p += pixelStep)
            if (*p != 255) {
                all = false;
                break;
            }
    }
    if (all)
        return {0, 0, 1, 1};
    const auto at = [&](int x, int y) {
        return alpha[static_cast<std::ptrdiff_t>(y) * rowStep +
                     static_cast<std::ptrdiff_t>(x) * pixelStep];
    };
    // Each row's run of opaque pixels through the middle column; empty where that one is not.
    const int mid = width / 2;
    std::vector<int> left(static_cast<std::size_t>(height)), right(left.size());
    for (int y = 0; y < height; ++y) {
        int l = mid, r = mid;
        if (at(mid, y) == 255) {
            while (l > 0 && at(l - 1, y) == 255)
                --l;
            r = mid + 1;
            while (r < width && at(r, y) == 255)
                ++r;
        }
        left[static_cast<std::size_t>(y)] = l;
        right[static_cast<std::size_t>(y)] = r;
    }
    // From the middle row, rows are taken in above or below, whichever keeps the run wider;
    // the largest rectangle met on the way is the answer.
    int y0 = height / 2, y1 = y0 + 1;
    int l = left[static_cast<std::size_t>(y0)], r = right[static_cast<std::size_t>(y0)];
    long long best = 0;
    Box found;
    while (r > l) {
        if (const long long a = static_cast<long long>(r - l) * (y1 - y0); a > best) {
            best = a;
            found = {l, y0, r, y1};
        }
        const int upWidth = y0 > 0 ? std::min(r, right[static_cast<std::size_t>(y0 - 1)]) -
                                         std::max(l, left[static_cast<std::size_t>(y0 - 1)])
                                   : -1;
        const int downWidth = y1 < height ? std::min(r, right[static_cast<std::size_t>(y1)]) -
                                                std::max(l, left[static_cast<std::size_t>(y1)])
                                          : -1;
        if (upWidth <= 0 && downWidth <= 0)
            break;
        const int row = upWidth >= downWidth ? --y0 : y1++;
        l = std::max(l, left[static_cast<std::size_t>(row)]);
        r = std::min(r, right[static_cast<std::size_t>(row)]);
    }
    if (best == 0)
        return {};
    // Linear filtering mixes a pixel with its neighbours: a side within the picture gives up
    // one pixel.
    found.x0 += found.x0 > 0;
    found.y0 += found.y0 > 0;
    found.x1 -= found.x1 < width;
    found.y1 -= found.y1 < height;
    if (empty(found))
        return {};
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return {static_cast<float>(found.x0) / w, static_cast<float>(found.y0) / h,
            static_cast<float>(found.x1) / w, static_cast<float>(found.y1) / h};
}

} // namespace platform

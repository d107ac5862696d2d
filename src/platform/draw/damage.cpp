#include "platform/draw/damage.h"

#include <algorithm>
#include <cstdint>

#include "platform/draw/occlusion.h"
#include "platform/draw/pixel_boxes.h"

namespace platform {

namespace {

using namespace pixel_boxes;

void mark(const DrawCommand& c, std::vector<Box>& out) {
    if (const Box b = boxOf(touchedPixels(c)); !empty(b))
        out.push_back(b);
}

// Middles of two lists longer than this product of their lengths are not matched command by
// command (the table below would grow past a megabyte): all of them count as changed.
constexpr std::size_t kMaxMatchCells = std::size_t{1} << 18;

// Marks the commands of `a` and `b` left out of a longest run of equal commands common to both,
// in order. Lists of one frame and the next mostly share a head and a tail, and between them
// differ command for command; the general match runs only on what lies between.
void markUnmatched(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b,
                   std::vector<Box>& out) {
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
    const DrawCommand* x = a.data() + head;
    const DrawCommand* y = b.data() + head;
    if (n == m) {
        for (std::size_t k = 0; k < n; ++k)
            if (!(x[k] == y[k])) {
                mark(x[k], out);
                mark(y[k], out);
            }
        return;
    }
    if (n * m > kMaxMatchCells) {
        for (std::size_t k = 0; k < n; ++k)
            mark(x[k], out);
        for (std::size_t k = 0; k < m; ++k)
            mark(y[k], out);
        return;
    }
    // common[i][j]: the longest common run of x[i..] and y[j..].
    const std::size_t w = m + 1;
    std::vector<std::uint32_t> common((n + 1) * w, 0);
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i * w + j] = x[i] == y[j]
                                    ? common[(i + 1) * w + j + 1] + 1
                                    : std::max(common[(i + 1) * w + j], common[i * w + j + 1]);
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (x[i] == y[j] && common[i * w + j] == common[(i + 1) * w + j + 1] + 1) {
            ++i;
            ++j;
        } else if (common[(i + 1) * w + j] >= common[i * w + j + 1]) {
            mark(x[i++], out);
        } else {
            mark(y[j++], out);
        }
    }
    for (; i < n; ++i)
        mark(x[i], out);
    for (; j < m; ++j)
        mark(y[j], out);
}

// At most this many boxes: each box draws every command that touches it again, so many small
// boxes cost more in commands than the pixels they spare.
constexpr std::size_t kMaxBoxes = 8;

// Two boxes become one when the box around both is at most this much larger than the two
// (an old and a new place a pixel apart, neighbouring tiles of one band).
constexpr long long kJoinSlackNumerator = 5, kJoinSlackDenominator = 4;

bool worthJoining(const Box& a, const Box& b) {
    return area(join(a, b)) * kJoinSlackDenominator <= (area(a) + area(b)) * kJoinSlackNumerator;
}

void addJoined(std::vector<Box>& boxes, Box b) {
    for (std::size_t k = 0; k < boxes.size();) {
        if (worthJoining(boxes[k], b)) {
            b = join(boxes[k], b);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0; // The larger box may now join one passed over.
        } else {
            ++k;
        }
    }
    boxes.push_back(b);
}

} // namespace

Damage damageBetween(const DrawList& drawn, const DrawList& now, double wholeShare) {
    if (drawn.width != now.width || drawn.height != now.height || drawn.textures != now.textures)
        return Damage::everything();
    std::vector<Box> marked;
    markUnmatched(drawn.commands, now.commands, marked);
    const Box screen{0, 0, now.width, now.height};
    std::vector<Box> boxes;
    for (const Box& b : marked)
        if (const Box on = meet(b, screen); !empty(on))
            addJoined(boxes, on);
    while (boxes.size() > kMaxBoxes) {
        // The two whose joining adds the fewest pixels.
        std::size_t best0 = 0, best1 = 1;
        long long least = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const long long added =
                    area(join(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (least < 0 || added < least) {
                    least = added;
                    best0 = i;
                    best1 = j;
                }
            }
        boxes[best0] = join(boxes[best0], boxes[best1]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best1));
    }
    long long pixels = 0;
    for (const Box& b : boxes)
        pixels += area(b);
    if (static_cast<double>(pixels) > wholeShare * static_cast<double>(area(screen)))
        return Damage::everything();
    Damage out;
    out.whole = false;
    for (const Box& b : boxes)
        out.boxes.push_back(pixelBoxOf(b));
    return out;
}

void regionList(const DrawList& list, const Damage& damage, DrawList& out) {
    out.clear(list.width, list.height);
    out.textures = list.textures;
    std::vector<PixelBox> boxes = damage.boxes;
    if (damage.whole)
        boxes.assign(1, PixelBox{0, 0, list.width, list.height});
    for (const PixelBox& box : boxes) {
        DrawCommand clear;
        clear.kind = DrawCommand::Kind::Fill;
        clear.color = {0, 0, 0, 255};
        clear.clip = box;
        clear.dst = {static_cast<float>(box.x), static_cast<float>(box.y),
                     static_cast<float>(box.width), static_cast<float>(box.height)};
        clear.opaque = {0, 0, 1, 1};
        out.add(clear);
        const Box region = boxOf(box);
        for (const DrawCommand& c : list.commands) {
            const Box clip = meet(boxOf(c.clip), region);
            if (empty(meet(boxOf(touchedPixels(c)), region)))
                continue;
            DrawCommand part = c;
            part.clip = pixelBoxOf(clip);
            out.add(part);
        }
    }
}

} // namespace platform

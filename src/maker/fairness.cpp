#include "maker/fairness.h"

#include <algorithm>
#include <cstdio>

#include "maker/colour.h"

namespace maker {

namespace {

std::string percent(float share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(share) * 100.0);
    return text;
}

/// Gap between two boxes along both axes (zero where they overlap on that axis), units.
float gap(const Box& p, const Box& q) {
    const float dx = std::max({0.0f, q.left - p.right, p.left - q.right});
    const float dy = std::max({0.0f, q.top - p.bottom, p.top - q.bottom});
    return std::max(dx, dy);
}

int quarterOf(const Box& b) {
    const float cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    return (cx >= kFrameWidth / 2.0f ? 1 : 0) + (cy >= kFrameHeight / 2.0f ? 2 : 0);
}

} // namespace

Facts measure(const Image& picture, const Difference& d) {
    Facts f;
    const Image& s = d.sprite;
    const int left = d.x * kPixelsPerUnit - s.width / 2, top = d.y * kPixelsPerUnit - s.height / 2;
    f.inside = left >= 0 && top >= 0 && left + s.width <= picture.width &&
               top + s.height <= picture.height && !s.empty();
    if (!f.inside)
        return f;
    int minX = s.width, minY = s.height, maxX = -1, maxY = -1;
    long count = 0;
    double sum = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const std::uint8_t* sp = s.at(x, y);
            if (sp[3] < 128)
                continue;
            const std::uint8_t* pp = picture.at(left + x, top + y);
            std::uint8_t mixed[3];
            for (int c = 0; c < 3; ++c)
                mixed[c] =
                    static_cast<std::uint8_t>((sp[c] * sp[3] + pp[c] * (255 - sp[3]) + 127) / 255);
            sum += deltaE(toLab(pp), toLab(mixed));
            ++count;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    if (count == 0)
        return f;
    const float unit = static_cast<float>(kPixelsPerUnit);
    f.box = {(left + minX) / unit, (top + minY) / unit, (left + maxX + 1) / unit,
             (top + maxY + 1) / unit};
    f.areaShare = static_cast<float>(count) / (static_cast<float>(picture.width) * picture.height);
    f.meanDeltaE = static_cast<float>(sum / count);
    return f;
}

std::optional<std::string> judgeAlone(const Facts& f) {
    if (!f.inside)
        return "its sprite reaches outside the picture";
    if (f.areaShare < kMinAreaShare)
        return "it covers " + percent(f.areaShare) + " of the picture, less than " +
               percent(kMinAreaShare);
    if (f.areaShare > kMaxAreaShare)
        return "it covers " + percent(f.areaShare) + " of the picture, more than " +
               percent(kMaxAreaShare);
    if (f.meanDeltaE < kMinMeanDeltaE) {
        char text[96];
        std::snprintf(text, sizeof text, "its colour changes by %.1f on average, less than %.0f",
                      static_cast<double>(f.meanDeltaE), static_cast<double>(kMinMeanDeltaE));
        return std::string(text);
    }
    const float mx = kMinEdgeShare * kFrameWidth, my = kMinEdgeShare * kFrameHeight;
    if (f.box.left < mx || f.box.top < my || f.box.right > kFrameWidth - mx ||
        f.box.bottom > kFrameHeight - my)
        return "it lies within " + percent(kMinEdgeShare) + " of an edge";
    return std::nullopt;
}

std::optional<std::string> judgeBeside(const Facts& candidate, const std::vector<Facts>& placed) {
    int sameQuarter = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (gap(candidate.box, placed[i].box) < kMinGapShare * kFrameWidth)
            return "it lies closer than " + percent(kMinGapShare) +
                   " of the picture's width to difference " + std::to_string(i + 1);
        if (quarterOf(placed[i].box) == quarterOf(candidate.box))
            ++sameQuarter;
    }
    if (sameQuarter >= kMostInOneQuarter)
        return "its quarter of the picture already holds " + std::to_string(kMostInOneQuarter) +
               " differences";
    return std::nullopt;
}

std::vector<std::string> judgeLevel(const Level& level) {
    std::vector<std::string> problems;
    if (level.picture.width != kPictureWidth || level.picture.height != kPictureHeight)
        return {"the picture is " + std::to_string(level.picture.width) + " x " +
                std::to_string(level.picture.height) + " pixels, not " +
                std::to_string(kPictureWidth) + " x " + std::to_string(kPictureHeight)};
    const auto n = static_cast<int>(level.differences.size());
    if (n < kFewestDifferences || n > kDifferenceCount)
        problems.push_back("the level has " + std::to_string(n) + " differences, not " +
                           std::to_string(kFewestDifferences) + " to " +
                           std::to_string(kDifferenceCount));
    std::vector<Facts> placed;
    for (int i = 0; i < n; ++i) {
        const Facts f = measure(level.picture, level.differences[static_cast<std::size_t>(i)]);
        const std::string who = "difference " + std::to_string(i + 1) + ": ";
        if (auto why = judgeAlone(f))
            problems.push_back(who + *why);
        else if (auto near = judgeBeside(f, placed))
            problems.push_back(who + *near);
        placed.push_back(f);
    }
    return problems;
}

} // namespace maker

#include "maker/maker.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

#include "maker/analysis.h"
#include "maker/edits.h"
#include "maker/fairness.h"

namespace maker {

namespace {

using detail::Analysis;
using detail::Patch;
using detail::Region;

// Regions worth an edit, in pixels of the half-size picture (504,000 in all): a recolour
// may be larger than a removal or a copy, which must look like one thing.
constexpr int kLeastRegion = 1700;
constexpr int kMostRecolour = 14000;
constexpr int kMostObject = 7000;
constexpr int kMostAttempts = 48;
constexpr float kLongest = 5.0f; // Longest side over shortest, of a region edited whole.
constexpr int kMostRemovals = 3; // Attempts; patch-based filling is the costly edit.
// Edits of one kind a level may have, pass by pass: a level of one kind of edit only comes
// from a photo that offers nothing else. Added objects are the game's art on someone's photo,
// so at most two, unless the photo gives too few differences of its own for a level (the
// last pass, taken only then).
constexpr int kMostAdded = 2;
struct Pass {
    int mostOfAKind, mostAdded;
};
constexpr Pass kPasses[] = {{2, kMostAdded},
                            {3, kMostAdded},
                            {kDifferenceCount, kMostAdded},
                            {kDifferenceCount, kDifferenceCount}};
constexpr Pass kObjectsLast[] = {{2, 0},
                                 {3, 0},
                                 {kDifferenceCount, 0},
                                 {kDifferenceCount, kMostAdded},
                                 {kDifferenceCount, kDifferenceCount}};

struct Candidates {
    std::vector<const Region*> recolour, remove, copy;
    std::size_t next[4] = {0, 0, 0, 0};
};

Box roughBox(const Region& r) {
    return {static_cast<float>(r.x0 - 2), static_cast<float>(r.y0 - 2),
            static_cast<float>(r.x0 + r.w + 2), static_cast<float>(r.y0 + r.h + 2)};
}

template <class T>
void shuffle(std::vector<T>& v, Random& rng) {
    for (std::size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[static_cast<std::size_t>(rng.below(static_cast<int>(i)))]);
}

std::string countText(int n) {
    return std::to_string(n) + (n == 1 ? " fair difference" : " fair differences");
}

} // namespace

std::string_view editName(EditKind kind) {
    switch (kind) {
    case EditKind::Recolour:
        return "recolour";
    case EditKind::Remove:
        return "remove";
    case EditKind::Copy:
        return "copy";
    case EditKind::Add:
        return "add";
    }
    return "unknown";
}

Image editedPicture(const Level& level) {
    Image out = level.picture;
    for (const Difference& d : level.differences) {
        const int left = d.x * kPixelsPerUnit - d.sprite.width / 2;
        const int top = d.y * kPixelsPerUnit - d.sprite.height / 2;
        for (int y = 0; y < d.sprite.height; ++y)
            for (int x = 0; x < d.sprite.width; ++x) {
                const int px = left + x, py = top + y;
                if (px < 0 || py < 0 || px >= out.width || py >= out.height)
                    continue;
                const std::uint8_t* s = d.sprite.at(x, y);
                std::uint8_t* p = out.at(px, py);
                for (int c = 0; c < 3; ++c)
                    p[c] =
                        static_cast<std::uint8_t>((s[c] * s[3] + p[c] * (255 - s[3]) + 127) / 255);
            }
    }
    return out;
}

Image shrink(const Image& image, int divisor) {
    Image out = image;
    for (int d = divisor; d > 1; d /= 2)
        out = halve(out);
    return out;
}

Image objectFromDifference(const Image& picture, const Difference& difference) {
    const Image& s = difference.sprite;
    const int left = difference.x * kPixelsPerUnit - s.width / 2;
    const int top = difference.y * kPixelsPerUnit - s.height / 2;
    Image cut(s.width, s.height);
    int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
    // The ground around the change: the sprite's pixels that match the picture beneath.
    double ground[3] = {0, 0, 0};
    long grounds = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const int px = left + x, py = top + y;
            const std::uint8_t* sp = s.at(x, y);
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height || sp[3] == 0)
                continue;
            // Full weight from a change of 12 (CIE76) up, none below 4: the rest of the
            // sprite is the picture's own background.
            const Lab beneath = toLab(picture.at(px, py));
            const float change = deltaE(toLab(sp), beneath);
            const float weight = std::clamp((change - 4.0f) / 8.0f, 0.0f, 1.0f);
            if (change < 4.0f) {
                ground[0] += beneath.L;
                ground[1] += beneath.a;
                ground[2] += beneath.b;
                ++grounds;
            }
            std::uint8_t* q = cut.at(x, y);
            std::copy(sp, sp + 3, q);
            q[3] = static_cast<std::uint8_t>(static_cast<float>(sp[3]) * weight + 0.5f);
            if (q[3] >= 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    if (x1 < 0 || grounds == 0)
        return {};
    const auto n = static_cast<double>(grounds);
    const Lab groundMean{static_cast<float>(ground[0] / n), static_cast<float>(ground[1] / n),
                         static_cast<float>(ground[2] / n)};
    // A thing added sits on ground that was bare: beneath it the picture looks like the ground
    // around, while the sprite does not. A removal or a recolour has a thing beneath already,
    // and its cut-out would be a piece of scenery (a patch of ground, a recoloured roof).
    double beneathOff = 0, spriteOff = 0;
    long changed = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (cut.at(x, y)[3] < 128)
                continue;
            beneathOff += deltaE(toLab(picture.at(left + x, top + y)), groundMean);
            spriteOff += deltaE(toLab(s.at(x, y)), groundMean);
            ++changed;
        }
    if (beneathOff > 0.25 * spriteOff)
        return {};
    // A thing is solid: a change with holes in it (a copy drawn larger around the smaller one)
    // is no thing to add.
    Image out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < out.height; ++y)
        std::copy(cut.at(x0, y0 + y), cut.at(x0, y0 + y) + out.width * 4, out.at(0, y));
    std::vector<std::uint8_t> outside(static_cast<std::size_t>(out.width) * out.height, 0);
    std::vector<int> stack;
    const auto reach = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * out.width + x;
        if (!outside[i] && out.at(x, y)[3] < 128) {
            outside[i] = 1;
            stack.push_back(static_cast<int>(i));
        }
    };
    for (int x = 0; x < out.width; ++x) {
        reach(x, 0);
        reach(x, out.height - 1);
    }
    for (int y = 0; y < out.height; ++y) {
        reach(0, y);
        reach(out.width - 1, y);
    }
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % out.width, y = i / out.width;
        if (x > 0)
            reach(x - 1, y);
        if (x + 1 < out.width)
            reach(x + 1, y);
        if (y > 0)
            reach(x, y - 1);
        if (y + 1 < out.height)
            reach(x, y + 1);
    }
    long enclosed = 0;
    for (const std::uint8_t o : outside)
        enclosed += o ? 0 : 1;
    if (static_cast<double>(changed) < 0.9 * static_cast<double>(enclosed))
        return {};
    // The clear pixels keep the colour of the ground the thing stood on, for placing it on
    // ground like it.
    std::uint8_t groundColour[3];
    fromLab(groundMean, groundColour);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4)
        if (out.rgba[i + 3] == 0)
            std::copy(groundColour, groundColour + 3, out.rgba.begin() + static_cast<long>(i));
    return out;
}

Result<Made> makeLevel(const Image& photo, const MakeOptions& options) {
    const auto progress = [&](float done) {
        if (options.progress)
            options.progress(done);
    };
    const auto refuse = [&](EditKind kind, const Box& b, const std::string& why) {
        if (options.refused)
            options.refused(std::string(editName(kind)) + " at (" +
                            std::to_string(static_cast<int>((b.left + b.right) / 2)) + ", " +
                            std::to_string(static_cast<int>((b.top + b.bottom) / 2)) + "): " + why);
    };
    progress(0.0f);
    if (auto why = refusePhoto(photo))
        return Error{*why};
    Made made;
    made.level.seed = options.seed;
    made.level.picture = frame(photo, options.framing);
    progress(0.2f);
    const Analysis a = detail::analyse(made.level.picture);
    progress(0.3f);

    Random rng(options.seed);
    const std::vector<Region> regions = detail::growRegions(a, rng, kLeastRegion, kMostRecolour);
    progress(0.45f);
    // Long regions lend straight pieces of themselves to recolour.
    std::vector<Region> pieces;
    for (const Region& r : regions)
        if (r.elongation() > kLongest)
            for (Region& piece : detail::cutAcross(a, r, kLeastRegion))
                pieces.push_back(std::move(piece));
    Candidates candidates;
    for (const Region& r : pieces)
        if (r.compactness() >= 0.5f && r.elongation() <= kLongest)
            candidates.recolour.push_back(&r);
    for (const Region& r : regions) {
        if (r.compactness() < 0.2f || r.elongation() > kLongest)
            continue;
        candidates.recolour.push_back(&r);
        const float contrast = deltaE(r.mean, r.ringMean);
        if (r.area <= kMostObject && r.compactness() >= 0.3f && r.elongation() <= 3.5f &&
            contrast >= 16.0f) {
            if (r.ringSpread <= 20.0f && detail::canFill(a, r))
                candidates.remove.push_back(&r);
            candidates.copy.push_back(&r);
        }
    }
    shuffle(candidates.recolour, rng);
    shuffle(candidates.remove, rng);
    shuffle(candidates.copy, rng);
    std::vector<std::size_t> objectOrder(options.objects.size());
    for (std::size_t i = 0; i < objectOrder.size(); ++i)
        objectOrder[i] = i;
    shuffle(objectOrder, rng);

    std::array<EditKind, 4> rotation{EditKind::Recolour, EditKind::Remove, EditKind::Copy,
                                     EditKind::Add};
    for (std::size_t i = rotation.size(); i > 1; --i)
        std::swap(rotation[i - 1],
                  rotation[static_cast<std::size_t>(rng.below(static_cast<int>(i)))]);

    // Progress shown so far: a second try at the choice goes on from there.
    float shown = 0.45f;
    // Removals made by the first try, which a second one takes as they are: filling is the
    // costly edit, and the patch does not depend on what else is placed.
    std::map<const Region*, std::optional<Patch>> fills;
    const auto choose = [&](std::span<const Pass> passes, Random rng) {
        Candidates c = candidates;
        std::vector<Difference> chosen;
        std::vector<Facts> placed;
        int ofKind[5] = {0, 0, 0, 0, 0}, removals = 0, objectsTried = 0;
        const detail::Fits fits = [&](const Box& b) {
            Facts f;
            f.box = b;
            return !judgeBeside(f, placed);
        };
        // Each pass goes round the kinds, keeping to its most of each.
        for (const Pass& pass : passes) {
            if (placed.size() >= kDifferenceCount ||
                (pass.mostAdded > kMostAdded && placed.size() >= kFewestDifferences))
                break;
            bool tried = true;
            for (int attempt = 0;
                 attempt < kMostAttempts && placed.size() < kDifferenceCount && tried;) {
                tried = false;
                for (const EditKind kind : rotation) {
                    if (placed.size() >= kDifferenceCount || attempt >= kMostAttempts)
                        break;
                    const auto k = static_cast<std::size_t>(kind);
                    if (ofKind[k] >= (kind == EditKind::Add ? pass.mostAdded : pass.mostOfAKind))
                        continue;
                    std::optional<Patch> patch;
                    Box where; // Of the region edited; none for an object added.
                    if (kind == EditKind::Add) {
                        if (objectsTried >= static_cast<int>(objectOrder.size()) * 2 ||
                            objectOrder.empty())
                            continue;
                        const Image& object =
                            options.objects[objectOrder[static_cast<std::size_t>(objectsTried++) %
                                                        objectOrder.size()]];
                        patch = detail::addObject(a, object, rng, fits);
                    } else {
                        auto& list = kind == EditKind::Recolour ? c.recolour
                                     : kind == EditKind::Remove ? c.remove
                                                                : c.copy;
                        if (kind == EditKind::Remove && removals >= kMostRemovals)
                            continue;
                        const Region* r = nullptr;
                        while (c.next[k - 1] < list.size() && !r) {
                            const Region* maybe = list[c.next[k - 1]++];
                            Facts f;
                            f.box = roughBox(*maybe);
                            f.areaShare = kMinAreaShare;
                            f.meanDeltaE = kMinMeanDeltaE;
                            auto why = judgeAlone(f);
                            if (!why)
                                why = judgeBeside(f, placed);
                            if (!why)
                                r = maybe;
                            else
                                refuse(kind, f.box, "before the edit: " + *why);
                        }
                        if (!r)
                            continue;
                        where = roughBox(*r);
                        if (kind == EditKind::Recolour)
                            patch = detail::recolour(a, *r, rng);
                        else if (kind == EditKind::Remove) {
                            ++removals;
                            auto [at, fresh] = fills.try_emplace(r);
                            if (fresh)
                                at->second = detail::removeRegion(a, *r, rng);
                            patch = at->second;
                        } else
                            patch = detail::copyRegion(a, *r, rng, fits);
                    }
                    ++attempt;
                    tried = true;
                    if (!patch) {
                        refuse(kind, where,
                               kind == EditKind::Add ? "no plausible place for the object"
                                                     : "the edit found no fitting place or fill");
                        continue;
                    }
                    Difference d = detail::toDifference(made.level.picture, *patch, kind);
                    const Facts f = measure(made.level.picture, d);
                    auto why = judgeAlone(f);
                    if (!why)
                        why = judgeBeside(f, placed);
                    if (why) {
                        refuse(kind, f.box, *why);
                        continue;
                    }
                    placed.push_back(f);
                    ++ofKind[k];
                    chosen.push_back(std::move(d));
                    shown = std::max(shown, 0.45f + 0.55f * static_cast<float>(placed.size()) /
                                                        kDifferenceCount);
                    progress(shown);
                }
            }
        }
        return chosen;
    };
    // A photo with few places may give more when the game's objects, which go anywhere quiet,
    // come only after every edit of its own has been tried: placed first, an object can take
    // the one place left between the photo's own.
    made.level.differences = choose(kPasses, rng);
    if (made.level.differences.size() < kDifferenceCount && !options.objects.empty()) {
        std::vector<Difference> later = choose(kObjectsLast, rng);
        if (later.size() > made.level.differences.size())
            made.level.differences = std::move(later);
    }
    const int n = static_cast<int>(made.level.differences.size());
    if (n < kFewestDifferences)
        return Error{
            "the photo gives only " + countText(n) + " and a level needs at least " +
            std::to_string(kFewestDifferences) +
            ": it has too few distinct things in it to change (a blank wall or a sky has none)"};
    if (n < kDifferenceCount)
        made.shortfall = "the photo gives " + countText(n) + ", not " +
                         std::to_string(kDifferenceCount) +
                         ": it has few distinct things in it to change";
    progress(1.0f);
    return made;
}

} // namespace maker

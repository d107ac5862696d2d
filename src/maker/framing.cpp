#include "maker/framing.h"

#include <algorithm>
#include <cmath>

#include "maker/colour.h"
#include "maker/level.h"

namespace maker {

namespace {

bool swapsSides(Orientation o) {
    return static_cast<int>(o) >= 5;
}

std::string sizeText(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h) + " pixels";
}

} // namespace

std::optional<std::string> refusePhotoSize(int width, int height) {
    if (width < kMinPhotoSide || height < kMinPhotoSide)
        return "the photo is " + sizeText(width, height) + "; it needs at least " +
               std::to_string(kMinPhotoSide) + " on each side";
    if (width > kMaxPhotoSide || height > kMaxPhotoSide ||
        static_cast<long long>(width) * height > kMaxPhotoPixels)
        return "the photo is " + sizeText(width, height) + "; at most " +
               std::to_string(kMaxPhotoSide) + " a side and " +
               std::to_string(kMaxPhotoPixels / (1024 * 1024)) + " megapixels are taken";
    return std::nullopt;
}

std::optional<std::string> refusePhoto(const Image& photo) {
    if (auto why = refusePhotoSize(photo.width, photo.height))
        return why;
    if (photo.rgba.size() != static_cast<std::size_t>(photo.width) * photo.height * 4)
        return "the photo's pixels do not match its size";

    // Every 7th pixel each way is plenty to tell a see-through or flat photo.
    long seen = 0, clear = 0;
    double sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
    for (int y = 0; y < photo.height; y += 7)
        for (int x = 0; x < photo.width; x += 7) {
            const std::uint8_t* p = photo.at(x, y);
            ++seen;
            if (p[3] < 128) {
                ++clear;
                continue;
            }
            const Lab c = toLab(p);
            const float v[3] = {c.L, c.a, c.b};
            for (int k = 0; k < 3; ++k) {
                sum[k] += v[k];
                squares[k] += static_cast<double>(v[k]) * v[k];
            }
        }
    if (clear * 100 > seen)
        return "the photo is transparent in " + std::to_string(clear * 100 / seen) +
               " % of its area; a level needs an opaque photo";
    const double n = static_cast<double>(seen - clear);
    double variance = 0;
    for (int k = 0; k < 3; ++k)
        variance += squares[k] / n - (sum[k] / n) * (sum[k] / n);
    if (variance < 4.0) // A spread of 2 in CIELAB: nothing in it to see, let alone change.
        return std::string("the photo is one flat colour; it has nothing to change");
    return std::nullopt;
}

Image orient(const Image& photo, Orientation o) {
    if (o == Orientation::Upright)
        return photo;
    const int w = photo.width, h = photo.height;
    Image out = swapsSides(o) ? Image(h, w) : Image(w, h);
    for (int v = 0; v < out.height; ++v)
        for (int u = 0; u < out.width; ++u) {
            int x = u, y = v;
            switch (o) {
            case Orientation::Upright:
                break;
            case Orientation::Mirrored:
                x = w - 1 - u;
                break;
            case Orientation::UpsideDown:
                x = w - 1 - u, y = h - 1 - v;
                break;
            case Orientation::MirroredUpsideDown:
                y = h - 1 - v;
                break;
            case Orientation::Transposed:
                x = v, y = u;
                break;
            case Orientation::TurnedRight:
                x = v, y = h - 1 - u;
                break;
            case Orientation::Transversed:
                x = w - 1 - v, y = h - 1 - u;
                break;
            case Orientation::TurnedLeft:
                x = w - 1 - v, y = u;
                break;
            }
            const std::uint8_t* p = photo.at(x, y);
            std::copy(p, p + 4, out.at(u, v));
        }
    return out;
}

Image frame(const Image& photo, const Framing& framing) {
    // Only an orientation other than upright costs a turned copy of the photo.
    const Image turned =
        framing.orientation == Orientation::Upright ? Image() : orient(photo, framing.orientation);
    const Image& src = framing.orientation == Orientation::Upright ? photo : turned;
    int cw = src.width, ch = src.height;
    if (static_cast<long long>(cw) * kPictureHeight > static_cast<long long>(ch) * kPictureWidth)
        cw = static_cast<int>((static_cast<long long>(ch) * kPictureWidth + kPictureHeight / 2) /
                              kPictureHeight);
    else
        ch = static_cast<int>((static_cast<long long>(cw) * kPictureHeight + kPictureWidth / 2) /
                              kPictureWidth);
    const float ox = std::clamp(framing.offsetX, -1.0f, 1.0f);
    const float oy = std::clamp(framing.offsetY, -1.0f, 1.0f);
    const int x0 = static_cast<int>(std::lround((src.width - cw) * (1.0f + ox) / 2.0f));
    const int y0 = static_cast<int>(std::lround((src.height - ch) * (1.0f + oy) / 2.0f));
    Image picture =
        resizeRegion(src, std::clamp(x0, 0, src.width - cw), std::clamp(y0, 0, src.height - ch), cw,
                     ch, kPictureWidth, kPictureHeight);
    // Refused photos aside, a few see-through pixels may remain: they go onto mid grey.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        std::uint8_t* p = picture.rgba.data() + i;
        if (p[3] == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>((p[c] * p[3] + 128 * (255 - p[3]) + 127) / 255);
        p[3] = 255;
    }
    return picture;
}

} // namespace maker

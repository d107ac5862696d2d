#include "photo_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include "game/difference_table.h"
#include "maker/maker.h"

namespace maker_tools {

namespace {

maker::Result<maker::Image> fromSurface(SDL_Surface* loaded, const std::string& name) {
    if (!loaded)
        return maker::Error{name + ": " + IMG_GetError()};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return maker::Error{name + ": " + SDL_GetError()};
    maker::Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.at(0, y));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

maker::Result<maker::Image> readPicture(const std::filesystem::path& file) {
    return fromSurface(IMG_Load(file.c_str()), file.string());
}

void endDecodingOnThisThread() {
    SDL_TLSCleanup();
}

maker::Result<maker::Image> decodePicture(std::string_view bytes, const std::string& name) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in)
        return maker::Error{name + ": " + SDL_GetError()};
    return fromSurface(IMG_Load_RW(in, 1), name);
}

bool writePicture(const maker::Image& image, const std::filesystem::path& file,
                  std::string& error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok)
        error = file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::vector<maker::Image> builtInObjects(const std::filesystem::path& assets,
                                         const std::vector<int>& levels) {
    std::vector<maker::Image> objects;
    for (const int level : levels) {
        const DifferenceRow* row = differenceRow(level);
        auto picture = readPicture(assets / "bg" / (std::to_string(level) + ".png"));
        if (!row || !picture)
            continue;
        for (int k = 0; k < kDifferencesPerLevel; ++k) {
            auto sprite = readPicture(assets / "obj" / std::to_string(level) /
                                      (std::to_string(k + 1) + ".png"));
            if (!sprite)
                continue;
            maker::Difference d;
            d.x = row->x[static_cast<std::size_t>(k)];
            d.y = row->y[static_cast<std::size_t>(k)];
            d.sprite = std::move(*sprite);
            maker::Image object = maker::objectFromDifference(*picture, d);
            if (!object.empty())
                objects.push_back(std::move(object));
        }
    }
    return objects;
}

} // namespace maker_tools

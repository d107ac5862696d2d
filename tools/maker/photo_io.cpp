#include "photo_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include "game/difference_table.h"
#include "maker/maker.h"

namespace maker_tools {

maker::Result<maker::Image> readPicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return maker::Error{file.string() + ": " + IMG_GetError()};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return maker::Error{file.string() + ": " + SDL_GetError()};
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

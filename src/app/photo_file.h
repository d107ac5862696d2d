// A photo file read for the maker on the desktop: bounded in bytes, its size checked from its
// header before anything decodes it (a 40,000 x 40,000 picture takes no memory), decoded with
// SDL2_image and its EXIF orientation read. `twinsight make` and the in-game MY PICTURES both
// read photos this one way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "maker/framing.h"
#include "maker/image.h"

namespace app {

struct PhotoFile {
    maker::Image image;                                           // As stored, not yet turned.
    maker::Orientation orientation = maker::Orientation::Upright; // What its EXIF data asks.
};

/// The photo in `file`, or one line starting with `name` (the file's path when empty) saying
/// why not (cannot be read, larger than any photo, not a picture, too small or too large,
/// damaged). With `quiet`
/// the decoder's own warnings are kept off standard error while it runs, where they would
/// stand beside that one line; only a program with no other thread writing there may ask it.
platform::Result<PhotoFile> readPhotoFile(const std::filesystem::path& file, bool quiet,
                                          std::string name = {});

/// The same for a photo's bytes already read; `name` starts the line.
platform::Result<PhotoFile> decodePhoto(std::string_view bytes, const std::string& name,
                                        bool quiet);

} // namespace app

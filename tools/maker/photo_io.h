// Reading photos and the built-in levels' art for the maker's tools and tests, with SDL2_image
// (PNG and JPEG): the desktop's decoder, kept out of the maker library itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "maker/image.h"

namespace maker_tools {

/// The picture in `file` as RGBA, or one line saying why not.
maker::Result<maker::Image> readPicture(const std::filesystem::path& file);

/// The picture in the file bytes `bytes` (the first frame of an animated one), or one line,
/// starting with `name`, saying why not. It decodes whatever size the file declares: check the
/// size first (maker/photo_header.h).
maker::Result<maker::Image> decodePicture(std::string_view bytes, const std::string& name);

/// Frees what the decoder keeps for the calling thread (the text of its last error). A thread
/// of the program's own that decoded a picture calls it before it ends; the main thread need
/// not.
void endDecodingOnThisThread();

/// Writes `image` as a PNG file; false with `error` set when it cannot.
bool writePicture(const maker::Image& image, const std::filesystem::path& file, std::string& error);

/// Built-in levels that add many different things to their pictures (cows, an owl, a
/// sailboat, a penguin, a satellite, 31 kinds in all, from eight themes): the things the "add"
/// edits lend to a photo.
inline const std::vector<int> kLendingLevels{1, 4, 6, 7, 12, 18, 24, 45, 75, 87};

/// The objects the built-in levels `levels` add to their pictures, cut out of their difference
/// sprites (maker::objectFromDifference), from the asset folder `assets`. Levels whose files
/// are missing give none.
std::vector<maker::Image> builtInObjects(const std::filesystem::path& assets,
                                         const std::vector<int>& levels);

} // namespace maker_tools

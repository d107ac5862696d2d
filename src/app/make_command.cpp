#include "app/make_command.h"

#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "app/made_levels.h"
#include "maker/exif.h"
#include "maker/framing.h"
#include "maker/maker.h"
#include "maker/photo_header.h"
#include "photo_io.h"

namespace app {

namespace {

// Larger than any camera's photo file; a larger one is refused before it is read.
constexpr std::uintmax_t kMostPhotoBytes = 256u << 20;

MakeOutcome refuse(const std::string& line) {
    return {1, {}, "twinsight: " + line + "\n"};
}

// The photo decoded with the decoder's own warnings kept off standard error, where they
// would stand beside the one line that says what went wrong ("libpng warning: iCCP ...").
maker::Result<maker::Image> decodeQuietly(std::string_view bytes, const std::string& name) {
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0)
        ::dup2(null, STDERR_FILENO);
    auto image = maker_tools::decodePicture(bytes, name);
    if (saved >= 0 && null >= 0)
        ::dup2(saved, STDERR_FILENO);
    if (null >= 0)
        ::close(null);
    if (saved >= 0)
        ::close(saved);
    if (!image)
        return maker::Error{name + ": the picture is damaged or cut short (" +
                            image.error().substr(name.size() + 2) + ")"};
    return image;
}

} // namespace

MakeOutcome runMake(const Options& o, const std::filesystem::path& folder,
                    const std::optional<std::filesystem::path>& assets) {
    const std::filesystem::path& photo = *o.photo;
    const std::string name = photo.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(photo, error);
    if (error)
        return refuse(name + ": cannot read it: " + error.message());
    if (size > kMostPhotoBytes)
        return refuse(name + ": the file is larger than " + std::to_string(kMostPhotoBytes >> 20) +
                      " MB; no photo is");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(photo, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return refuse(name + ": cannot read it");

    const auto header = maker::readPhotoHeader(bytes);
    if (!header)
        return refuse(name + ": " + header.error());
    if (auto why = maker::refusePhotoSize(header->width, header->height))
        return refuse(name + ": " + *why);
    auto image = decodeQuietly(bytes, name);
    if (!image)
        return refuse(image.error());

    maker::MakeOptions options;
    options.seed = o.seed ? *o.seed : 1;
    if (std::string_view(header->kind) == "JPEG")
        options.framing.orientation = maker::exifOrientation(bytes);
    if (assets)
        options.objects = maker_tools::builtInObjects(*assets, maker_tools::kLendingLevels);
    auto made = maker::makeLevel(*image, options);
    if (!made)
        return refuse(name + ": " + made.error());

    MadeLevels levels(folder);
    auto id = levels.add(made->level);
    if (!id)
        return refuse(id.error());
    MakeOutcome outcome;
    outcome.out = "made level " + std::to_string(*id) + " from " + name + " with seed " +
                  std::to_string(options.seed) + ": " +
                  std::to_string(made->level.differences.size()) + " differences (";
    for (std::size_t i = 0; i < made->level.differences.size(); ++i)
        outcome.out += std::string(i ? ", " : "") +
                       std::string(maker::editName(made->level.differences[i].kind));
    outcome.out += ") in " + levels.fileOf(*id).string() + "\n";
    if (!made->shortfall.empty())
        outcome.out += "note: " + made->shortfall + "\n";
    return outcome;
}

} // namespace app

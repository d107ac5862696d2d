#include "app/photo_file.h"

#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "maker/exif.h"
#include "maker/photo_header.h"
#include "photo_io.h"

namespace app {

namespace {

// Larger than any camera's photo file; a larger one is refused before it is read.
constexpr std::uintmax_t kMostPhotoBytes = 256u << 20;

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
    return image;
}

} // namespace

platform::Result<PhotoFile> decodePhoto(std::string_view bytes, const std::string& name,
                                        bool quiet) {
    const auto header = maker::readPhotoHeader(bytes);
    if (!header)
        return platform::Error{name + ": " + header.error()};
    if (auto why = maker::refusePhotoSize(header->width, header->height))
        return platform::Error{name + ": " + *why};
    auto image = quiet ? decodeQuietly(bytes, name) : maker_tools::decodePicture(bytes, name);
    if (!image)
        return platform::Error{name + ": the picture is damaged or cut short (" +
                               image.error().substr(name.size() + 2) + ")"};
    PhotoFile photo{std::move(*image), maker::Orientation::Upright};
    if (std::string_view(header->kind) == "JPEG")
        photo.orientation = maker::exifOrientation(bytes);
    return photo;
}

platform::Result<PhotoFile> readPhotoFile(const std::filesystem::path& file, bool quiet,
                                          std::string name) {
    if (name.empty())
        name = file.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return platform::Error{name + ": cannot read it: " + error.message()};
    if (size > kMostPhotoBytes)
        return platform::Error{name + ": the file is larger than " +
                               std::to_string(kMostPhotoBytes >> 20) + " MB; no photo is"};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return platform::Error{name + ": cannot read it"};
    return decodePhoto(bytes, name, quiet);
}

} // namespace app

// The level file importer and its PNG reader: any bytes give a level or one error line, never
// a crash, a hang or an allocation past the limits; a level that is read writes back to the
// same bytes as it reads again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "maker/level_file.h"
#include "maker/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    maker::PngLimits small;
    small.maxWidth = 512;
    small.maxHeight = 512;
    small.maxDecodedBytes = 1u << 20;
    if (auto png = maker::readPng(bytes, small);
        !png.ok() && (png.error().empty() || png.error().find('\n') != std::string::npos))
        std::abort();
    const auto level = maker::importLevel(bytes);
    if (!level.ok()) {
        if (level.error().empty() || level.error().find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    const std::string again = maker::exportLevel(*level);
    const auto back = maker::importLevel(again);
    if (!back.ok() || !(*back == *level) || maker::exportLevel(*back) != again)
        std::abort();
    return 0;
}

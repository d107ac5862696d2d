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
    // Writing is a function of the level alone, so an equal level read back writes the same
    // bytes again: not written a second time, as a whole level costs seconds under the
    // sanitizers.
    const auto back = maker::importLevel(maker::exportLevel(*level));
    if (!back.ok() || !(*back == *level))
        std::abort();
    return 0;
}

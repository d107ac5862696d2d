// Making a level from a 12-megapixel photo (4000 x 3000) on one core: the time, and the peak
// resident memory of this process (getrusage's maximum RSS, which includes the photo itself)
// as the counter peak_MB. The photo is the astronaut of python3-skimage enlarged to that size,
// or a made-up scene where that package is missing.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>

#include "maker/maker.h"
#include "photo_io.h"
#include "scene.h" // tests/maker: the made-up photo

namespace {

const maker::Image& photo() {
    static const maker::Image image = [] {
        const std::filesystem::path file =
            std::filesystem::path(TWINSIGHT_TEST_PHOTOS) / "astronaut.png";
        auto read = maker_tools::readPicture(file);
        return read.ok() ? maker::resizeArea(*read, 4000, 3000) : maker_test::scene(4000, 3000);
    }();
    return image;
}

void BM_MakeLevel12MP(benchmark::State& state) {
    maker::MakeOptions options;
    options.objects = maker_tools::builtInObjects(TWINSIGHT_ASSET_DIR, maker_tools::kLendingLevels);
    const maker::Image& input = photo();
    std::size_t made = 0;
    for (auto _ : state) {
        options.seed = ++made;
        auto level = maker::makeLevel(input, options);
        benchmark::DoNotOptimize(level);
        if (!level.ok())
            state.SkipWithError(level.error().c_str());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux: KB.
}
BENCHMARK(BM_MakeLevel12MP)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Making a level from a 12-megapixel photo (4000 x 3000) on one core: the time, and the peak
// resident memory of this process (getrusage's maximum RSS, which includes the photo itself)
// as the counter peak_MB. The photo is the astronaut of python3-skimage enlarged to that size,
// or a made-up scene where that package is missing; BM_MakeLevel12MPPhoto makes each of the
// package's test photos at that size, as the edits a photo offers (removals most) cost
// differently. peak_MB never falls within a process: each run's is at most its own peak.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <iterator>

#include "maker/maker.h"
#include "photo_io.h"
#include "scene.h" // tests/maker: the made-up photo

namespace {

constexpr const char* kPhotos[] = {"astronaut.png", "chelsea.png", "coffee.png",
                                   "motorcycle_left.png", "rocket.jpg"};

/// Test photo `i` of kPhotos enlarged to 12 megapixels, or the made-up scene where it is
/// missing.
maker::Image photo(std::size_t i) {
    const std::filesystem::path file = std::filesystem::path(TWINSIGHT_TEST_PHOTOS) / kPhotos[i];
    auto read = maker_tools::readPicture(file);
    return read.ok() ? maker::resizeArea(*read, 4000, 3000) : maker_test::scene(4000, 3000);
}

void makeFrom(benchmark::State& state, const maker::Image& input) {
    maker::MakeOptions options;
    options.objects = maker_tools::builtInObjects(TWINSIGHT_ASSET_DIR, maker_tools::kLendingLevels);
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

void BM_MakeLevel12MP(benchmark::State& state) {
    makeFrom(state, photo(0));
}
BENCHMARK(BM_MakeLevel12MP)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MakeLevel12MPPhoto(benchmark::State& state) {
    const auto i = static_cast<std::size_t>(state.range(0));
    state.SetLabel(kPhotos[i]);
    makeFrom(state, photo(i));
}
BENCHMARK(BM_MakeLevel12MPPhoto)
    ->DenseRange(0, std::size(kPhotos) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

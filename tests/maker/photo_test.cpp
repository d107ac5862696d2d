// Levels made from real photos (Debian's python3-skimage ships them) and from ten of the
// built-in pictures: each fair, its sprites on the pixels its edits changed, the same for the
// same seed, another for another seed, and a file that comes back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "maker/colour.h"
#include "maker/fairness.h"
#include "maker/level_file.h"
#include "maker/maker.h"
#include "photo_io.h"

namespace {

namespace fs = std::filesystem;

fs::path assets() {
    const char* dir = std::getenv("TWINSIGHT_TEST_ASSETS");
    return dir ? fs::path(dir) : fs::path();
}

const std::vector<maker::Image>& objects() {
    static const std::vector<maker::Image> all =
        maker_tools::builtInObjects(assets(), maker_tools::kLendingLevels);
    return all;
}

class Photo : public testing::TestWithParam<std::string> {};

TEST_P(Photo, MakesAFairLevelOnItsEditedPixels) {
    const std::string& name = GetParam();
    const fs::path file =
        name.rfind("bg/", 0) == 0 ? assets() / name : fs::path(TWINSIGHT_TEST_PHOTOS) / name;
    if (!fs::exists(file))
        GTEST_SKIP() << file << " is missing (python3-skimage, or the assets target, not built)";
    auto photo = maker_tools::readPicture(file);
    ASSERT_TRUE(photo.ok()) << photo.error();
    maker::MakeOptions options;
    options.objects = objects();
    const auto made = maker::makeLevel(*photo, options);
    ASSERT_TRUE(made.ok()) << made.error();
    const maker::Level& level = made->level;
    const auto problems = maker::judgeLevel(level);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The game's own objects are at most two of a level's differences, unless the photo gives
    // too few of its own to make a level.
    const auto added = std::count_if(level.differences.begin(), level.differences.end(),
                                     [](const auto& d) { return d.kind == maker::EditKind::Add; });
    const auto own = static_cast<long>(level.differences.size()) - added;
    EXPECT_TRUE(added <= 2 || own + 2 < maker::kFewestDifferences) << added << " added";

    // Where a sprite is opaque the edited picture differs from the original.
    const maker::Image edited = maker::editedPicture(level);
    for (const maker::Difference& d : level.differences) {
        SCOPED_TRACE(std::string(maker::editName(d.kind)) + " at " + std::to_string(d.x) + ", " +
                     std::to_string(d.y));
        const int left = d.x * maker::kPixelsPerUnit - d.sprite.width / 2;
        const int top = d.y * maker::kPixelsPerUnit - d.sprite.height / 2;
        long opaque = 0, changed = 0;
        for (int y = 0; y < d.sprite.height; ++y)
            for (int x = 0; x < d.sprite.width; ++x) {
                if (d.sprite.at(x, y)[3] != 255)
                    continue;
                ++opaque;
                const float e = maker::deltaE(maker::toLab(edited.at(left + x, top + y)),
                                              maker::toLab(level.picture.at(left + x, top + y)));
                changed += e > 2.0f ? 1 : 0;
            }
        ASSERT_GT(opaque, 0);
        EXPECT_GE(static_cast<double>(changed) / static_cast<double>(opaque), 0.75);
    }

    const auto again = maker::makeLevel(*photo, options);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again->level == level);
    maker::MakeOptions other = options;
    other.seed = 99;
    const auto another = maker::makeLevel(*photo, other);
    ASSERT_TRUE(another.ok()) << another.error();
    EXPECT_NE(another->level.differences, level.differences);
    EXPECT_TRUE(maker::judgeLevel(another->level).empty());

    const std::string shared = maker::exportLevel(level);
    const auto back = maker::importLevel(shared);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(maker::exportLevel(*back), shared);
}

TEST(MakerPhotos, TheRocketGivesFiveDifferences) {
    // Its sky is one region too large to change and its rocket and masts are long and thin,
    // yet a person sees five fair places: stripes of the rocket, the masts, the sky near them.
    const fs::path file = fs::path(TWINSIGHT_TEST_PHOTOS) / "rocket.jpg";
    if (!fs::exists(file) || objects().empty())
        GTEST_SKIP() << "python3-skimage's rocket.jpg, or the assets target, is missing";
    auto photo = maker_tools::readPicture(file);
    ASSERT_TRUE(photo.ok()) << photo.error();
    maker::MakeOptions options;
    options.objects = objects();
    std::string dropped;
    options.refused = [&](const std::string& line) { dropped += line + "\n"; };
    const auto made = maker::makeLevel(*photo, options);
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_EQ(made->level.differences.size(), 5u) << made->shortfall << "\n" << dropped;
    EXPECT_TRUE(maker::judgeLevel(made->level).empty());
}

INSTANTIATE_TEST_SUITE_P(Maker, Photo,
                         testing::Values("astronaut.png", "chelsea.png", "coffee.png",
                                         "motorcycle_left.png", "rocket.jpg", "bg/1.png",
                                         "bg/12.png", "bg/23.png", "bg/34.png", "bg/45.png",
                                         "bg/56.png", "bg/67.png", "bg/78.png", "bg/89.png",
                                         "bg/100.png"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string n;
                             for (const char c : info.param)
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

} // namespace

// The generator's output for the levels with the hardest points passes the checker, and the
// checker names the level and the difference for each kind of broken sprite.
#include <cairo.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "check.h"
#include "game/difference_table.h"
#include "render.h"
#include "scene.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

class CheckTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("assetgen-check-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "bg");
        fs::create_directories(dir_ / "small" / "bg");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void render(int level) {
        fs::create_directories(dir_ / "obj" / std::to_string(level));
        renderLevel(level, dir_);
    }
    fs::path sprite(int level, int d) const {
        return dir_ / "obj" / std::to_string(level) / (std::to_string(d) + ".png");
    }
    /// Replaces sprite d of `level` with a w x h cut of the lower picture whose centre sits
    /// (dx, dy) pixels off the table point: no change at all when unshifted.
    void replaceWithBackground(int level, int d, int w, int h, int dx = 0, int dy = 0) {
        cairo_surface_t* bg = cairo_image_surface_create_from_png(
            (dir_ / "bg" / (std::to_string(level) + ".png")).c_str());
        const DifferenceRow& row = *differenceRow(level);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_surface(cr, bg, -(2 * row.x[d - 1] - w / 2 + dx),
                                 -(2 * row.y[d - 1] - h / 2 + dy));
        cairo_paint(cr);
        cairo_destroy(cr);
        writePng(s, sprite(level, d));
        cairo_surface_destroy(s);
        cairo_surface_destroy(bg);
    }
    /// A sprite of one flat, clearly visible colour.
    void replaceWithPatch(int level, int d, int w, int h, int visibleFrom = 0) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_rectangle(cr, visibleFrom, 0, w - visibleFrom, h);
        cairo_set_source_rgb(cr, 1, 0, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
        writePng(s, sprite(level, d));
        cairo_surface_destroy(s);
    }

    fs::path dir_;
};

bool mentions(const std::vector<Failure>& fs, int level, int difference, const std::string& word) {
    for (const Failure& f : fs)
        if (f.level == level && f.difference == difference &&
            describe(f).find(word) != std::string::npos)
            return true;
    return false;
}

std::string all(const std::vector<Failure>& fs) {
    std::string s;
    for (const Failure& f : fs)
        s += describe(f) + "\n";
    return s;
}

TEST_F(CheckTest, GeneratedLevelsWithEdgePointsPass) {
    // 13: a point 26 units above the bottom; 53 and 87: 10 and 11 units from a side;
    // 66: 23 units below the top, and two points only 82 units apart.
    for (int level : {1, 13, 53, 66, 87}) {
        render(level);
        const std::vector<Failure> f = checkLevel(dir_, level);
        EXPECT_TRUE(f.empty()) << all(f);
    }
}

TEST_F(CheckTest, EveryThemeMakesLevelsThatPass) {
    // Levels 1 to 12 are one of each theme. Every layout of every level is checked where the
    // build generates the assets (assetgen --check), and painted in SceneTest.
    for (int level = 2; level <= static_cast<int>(themeNames().size()); ++level) {
        render(level);
        const std::vector<Failure> f = checkLevel(dir_, level);
        EXPECT_TRUE(f.empty()) << themeNames()[level - 1] << " (" << layoutName(level) << "):\n"
                               << all(f);
    }
}

TEST_F(CheckTest, ATownWhoseFirstShopStartsLeftOfThePicturePasses) {
    // Level 26's first shop front starts left of the picture, so its goods on display stand at
    // negative x: the sanitizer build stops here if they index their colours out of bounds.
    render(26);
    const std::vector<Failure> f = checkLevel(dir_, 26);
    EXPECT_TRUE(f.empty()) << all(f);
}

TEST_F(CheckTest, NamesTheLevelAndDifferenceOfEachFault) {
    render(1);
    replaceWithPatch(1, 2, 100, 100, 40);  // Visible pixels only in the right part.
    replaceWithBackground(1, 3, 100, 100); // Looks exactly like the picture beneath.
    replaceWithPatch(1, 4, 1000, 100);     // Wider than the picture allows.
    fs::remove(sprite(1, 5));
    const std::vector<Failure> f = checkLevel(dir_, 1);
    EXPECT_TRUE(mentions(f, 1, 2, "centred")) << all(f);
    EXPECT_TRUE(mentions(f, 1, 3, "changes only")) << all(f);
    EXPECT_TRUE(mentions(f, 1, 4, "outside the picture")) << all(f);
    EXPECT_TRUE(mentions(f, 1, 5, "missing")) << all(f);
    EXPECT_TRUE(mentions(f, 1, 0, "4 sprites")) << all(f);
    EXPECT_FALSE(mentions(f, 1, 1, "")) << all(f);
}

TEST_F(CheckTest, ReportsOverlappingSprites) {
    render(1);
    // Level 1's third point (422, 399) is 258 units above its first (362, 657): a 400 x 900 px
    // patch on the third reaches down over the first one's sprite.
    replaceWithPatch(1, 3, 400, 900);
    const std::vector<Failure> f = checkLevel(dir_, 1);
    EXPECT_TRUE(mentions(f, 1, 3, "overlaps difference 1")) << all(f);
}

// A level with nothing to find would be won in its first frame: an empty or missing sprite
// folder is refused.
TEST_F(CheckTest, RefusesALevelWithoutDifferenceSprites) {
    for (const bool folderMissing : {false, true}) {
        render(1);
        fs::remove_all(dir_ / "obj" / "1");
        if (!folderMissing)
            fs::create_directories(dir_ / "obj" / "1");
        const std::vector<Failure> f = checkLevel(dir_, 1);
        EXPECT_TRUE(mentions(f, 1, 0, folderMissing ? "obj/1 is missing" : "holds 0 sprites"))
            << all(f);
    }
}

TEST_F(CheckTest, ReportsAMissingPicture) {
    const std::vector<Failure> f = checkLevel(dir_, 7);
    EXPECT_TRUE(mentions(f, 7, 0, "bg/7.png")) << all(f);
}

} // namespace

// `twinsight make`: each bad photo one line and nothing kept; a real photo a fair level kept in
// the data folder, the same file for the same seed, cropped where --crop says.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/command_line.h"
#include "app/made_levels.h"
#include "app/make_command.h"
#include "maker/fairness.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPhotos = TWINSIGHT_TEST_PHOTOS;

app::Options makeOptions(const fs::path& photo, std::uint32_t seed = 1) {
    app::Options o;
    o.mode = app::Options::Mode::Make;
    o.photo = photo;
    o.seed = seed;
    return o;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A PNG file whose header declares `w` x `h` pixels and whose data holds none.
std::string pngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            png += static_cast<char>((v >> s) & 0xFF);
    png += std::string("\x08\x06\0\0\0", 5);
    return png + std::string(4, '\0'); // A checksum the size check never reaches.
}

struct BadPhoto {
    const char* name;
    std::string bytes;
    const char* says;
};

TEST(MakeCommand, EachBadPhotoIsOneLineAndNothingKept) {
    test_support::TempFolder data("make-command");
    const std::string cat = bytesOf(kPhotos / "chelsea.png");
    const BadPhoto cases[] = {
        {"notes.png", "a shopping list, not a picture\n", "not a picture"},
        {"empty.jpg", "", "empty"},
        {"cut.png", cat.substr(0, cat.size() / 3), "damaged or cut short"},
        {"dot.png", pngHeaderOnly(1, 1), "1 x 1 pixels"},
        {"wide.png", pngHeaderOnly(40000, 40000), "40000 x 40000"},
        {"heavy.png", pngHeaderOnly(30000, 30000), "30000 x 30000"},
        {"cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), "cut short"},
    };
    for (const BadPhoto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.name) == "cut.png" && cat.empty())
            continue; // No test photos installed.
        const fs::path file = data / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        const app::MakeOutcome outcome = app::runMake(makeOptions(file), data.path(), {});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.out.empty());
        EXPECT_EQ(outcome.err.rfind("twinsight: " + file.string() + ": ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    EXPECT_TRUE(app::MadeLevels(data.path()).ids().empty());
}

TEST(MakeCommand, KeepsAFairLevelTheSameForTheSameSeed) {
    if (!fs::exists(kPhotos / "coffee.png"))
        GTEST_SKIP() << "no test photos (python3-skimage)";
    test_support::TempFolder data("make-command");
    for (const std::uint32_t seed : {4u, 4u, 5u}) {
        const app::MakeOutcome outcome =
            app::runMake(makeOptions(kPhotos / "coffee.png", seed), data.path(), {});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_TRUE(outcome.err.empty());
        EXPECT_EQ(outcome.out.rfind("made level ", 0), 0u) << outcome.out;
    }
    app::MadeLevels levels(data.path());
    ASSERT_EQ(levels.ids(), (std::vector<int>{1, 2, 3}));
    const auto level = levels.load(1);
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_TRUE(maker::judgeLevel(*level).empty());
    EXPECT_EQ(bytesOf(levels.fileOf(1)), bytesOf(levels.fileOf(2)));
    EXPECT_NE(bytesOf(levels.fileOf(1)), bytesOf(levels.fileOf(3)));
}

TEST(MakeCommand, ReadsItsCommandLine) {
    const auto made =
        app::parseCommandLine({"--data-dir", "d", "make", "cat.jpg", "--seed", "9"}).options;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->mode, app::Options::Mode::Make);
    EXPECT_EQ(made->photo, fs::path("cat.jpg"));
    EXPECT_EQ(made->seed, 9u);
    EXPECT_EQ(made->dataDir, fs::path("d"));
    const auto shared = app::parseCommandLine({"export", "2", "cat-level.png"}).options;
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->mode, app::Options::Mode::Export);
    EXPECT_EQ(shared->madeLevel, 2);
    EXPECT_EQ(shared->levelFile, fs::path("cat-level.png"));
    const auto cropped = app::parseCommandLine({"make", "cat.jpg", "--crop", "0,0.25"}).options;
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->crop, std::make_pair(0.0f, 0.25f));
    const auto edge = app::parseCommandLine({"make", "cat.jpg", "--crop", "1,.5"}).options;
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->crop, std::make_pair(1.0f, 0.5f));
    for (const std::vector<std::string>& refused : {std::vector<std::string>{"make"},
                                                    {"make", "a.jpg", "b.jpg"},
                                                    {"make", "a.jpg", "--seed"},
                                                    {"make", "a.jpg", "--seed", "-1"},
                                                    {"make", "a.jpg", "--level", "3"},
                                                    {"make", "a.jpg", "--crop"},
                                                    {"make", "a.jpg", "--crop", "0.5"},
                                                    {"make", "a.jpg", "--crop", "0.5,1.5"},
                                                    {"make", "a.jpg", "--crop", "-0.1,0.5"},
                                                    {"make", "a.jpg", "--crop", "0.5,nan"},
                                                    {"make", "a.jpg", "--crop", "0.5,0.5x"},
                                                    {"make", "a.jpg", "--crop", ",0.5"},
                                                    {"make", "a.jpg", "--crop", "0.5,."},
                                                    {"make", "a.jpg", "--crop", "0.5,0.2.1"},
                                                    {"make", "a.jpg", "--crop", "1.01,0"}})
        EXPECT_FALSE(app::parseCommandLine(refused).options) << refused.back();
}

TEST(MakeCommand, CropsThePhotoWhereTheCommandLinePutsIt) {
    // The motorcycle photo is wider than a picture: its left and right crops differ, and the
    // centred one is what no --crop gives.
    if (!fs::exists(kPhotos / "motorcycle_left.png"))
        GTEST_SKIP() << "no test photos (python3-skimage)";
    test_support::TempFolder data("make-crop");
    for (const auto& crop :
         {std::make_pair(0.0f, 0.5f), std::make_pair(1.0f, 0.5f), std::make_pair(0.5f, 0.5f)}) {
        app::Options o = makeOptions(kPhotos / "motorcycle_left.png");
        o.crop = crop;
        const app::MakeOutcome outcome = app::runMake(o, data.path(), {});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }
    ASSERT_EQ(app::runMake(makeOptions(kPhotos / "motorcycle_left.png"), data.path(), {}).status,
              0);
    app::MadeLevels levels(data.path());
    const auto left = levels.load(1), right = levels.load(2), centre = levels.load(3),
               plain = levels.load(4);
    ASSERT_TRUE(left.ok() && right.ok() && centre.ok() && plain.ok());
    EXPECT_NE(left->picture, right->picture);
    EXPECT_NE(left->picture, centre->picture);
    EXPECT_EQ(centre->picture, plain->picture);
}

} // namespace

// The levels of the player's own in the data folder: kept whole across a restart, never
// replacing one another, and a failed save (a full disk) that leaves the folder as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>

#include "app/made_levels.h"
#include "app/share_command.h"
#include "keys/store_keys.h"
#include "maker/level.h"
#include "platform/services/assets.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

/// A level the importer accepts (it judges every level it reads): a picture of one colour and
/// three pale squares apart.
maker::Level aLevel(std::uint8_t shade) {
    maker::Level level;
    level.seed = shade;
    level.picture = maker::Image(maker::kPictureWidth, maker::kPictureHeight);
    for (std::size_t i = 0; i < level.picture.rgba.size(); ++i)
        level.picture.rgba[i] = i % 4 == 3 ? 255 : shade;
    for (int k = 0; k < 3; ++k) {
        maker::Difference d;
        d.kind = maker::EditKind::Recolour;
        d.x = 120 + 220 * k;
        d.y = 150 + 200 * k;
        d.sprite = maker::Image(96, 96); // 0.46 % of the picture.
        for (std::size_t i = 0; i < d.sprite.rgba.size(); ++i)
            d.sprite.rgba[i] = i % 4 == 0 ? 250 : 255;
        level.differences.push_back(d);
    }
    return level;
}

/// The real file system, but a write fails as on a full disk once `failWrites` is set.
class FullDisk : public platform::StoreFiles {
public:
    bool failWrites = false;
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (failWrites) {
            errno = ENOSPC;
            return -1;
        }
        return StoreFiles::write(fd, data, size);
    }
};

TEST(MadeLevels, KeepsEachLevelUnderItsOwnIdAcrossARestart) {
    test_support::TempFolder data("made-levels");
    {
        app::MadeLevels levels(data.path());
        EXPECT_TRUE(levels.ids().empty());
        EXPECT_EQ(levels.add(aLevel(60)), 1);
        EXPECT_EQ(levels.add(aLevel(90)), 2);
    }
    app::MadeLevels again(data.path()); // As after a restart.
    EXPECT_EQ(again.ids(), (std::vector<int>{1, 2}));
    auto second = again.load(2);
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_TRUE(*second == aLevel(90));
    ASSERT_TRUE(again.remove(1).ok());
    // A discarded id is not given again while a later one is kept: progress under its keys
    // would belong to another level.
    EXPECT_EQ(again.add(aLevel(30)), 3);
    EXPECT_EQ(again.ids(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(again.load(1).ok());
    // Nor the last one's, once it is discarded, also after a restart.
    ASSERT_TRUE(again.remove(3).ok());
    EXPECT_EQ(app::MadeLevels(data.path()).add(aLevel(40)), 4);
    EXPECT_EQ(again.ids(), (std::vector<int>{2, 4}));
}

TEST(MadeLevels, AFullDiskSavesNothingAndLosesNothing) {
    test_support::TempFolder data("made-levels");
    FullDisk files;
    app::MadeLevels levels(data.path(), files);
    ASSERT_TRUE(levels.add(aLevel(60)).ok());
    files.failWrites = true;
    const auto failed = levels.add(aLevel(90));
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("No space left"), std::string::npos) << failed.error();
    EXPECT_EQ(failed.error().find('\n'), std::string::npos);
    // Only the level saved before, whole; no temporary file left.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(levels.folder()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"1.png"}));
    auto kept = levels.load(1);
    ASSERT_TRUE(kept.ok()) << kept.error();
    EXPECT_TRUE(*kept == aLevel(60));
}

TEST(MadeLevels, ReadsOnlyLevelFilesAndRefusesADamagedOne) {
    test_support::TempFolder data("made-levels");
    app::MadeLevels levels(data.path());
    ASSERT_TRUE(levels.add(aLevel(60)).ok());
    for (const char* stray : {".new-77.png", "01.png", "x.png", "2.txt", "9999999.png"})
        std::ofstream(levels.folder() / stray) << "not a level";
    std::ofstream(levels.folder() / "5.png") << "not a level";
    EXPECT_EQ(levels.ids(), (std::vector<int>{1, 5}));
    const auto damaged = levels.load(5);
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error().find("5.png"), std::string::npos);
    EXPECT_EQ(levels.add(aLevel(90)), 6);
}

TEST(ShareCommand, ExportAndImportRoundTripByteForByteAndABadFileKeepsNothing) {
    test_support::TempFolder mine("made-levels"), theirs("made-levels");
    ASSERT_TRUE(app::MadeLevels(mine.path()).add(aLevel(60)).ok());
    app::Options o;
    o.mode = app::Options::Mode::Export;
    o.madeLevel = 1;
    o.levelFile = mine / "shared.png";
    const auto exported = app::runShare(o, mine.path());
    ASSERT_EQ(exported.status, 0) << exported.err;

    o.mode = app::Options::Mode::Import;
    const auto imported = app::runShare(o, theirs.path());
    ASSERT_EQ(imported.status, 0) << imported.err;
    app::MadeLevels kept(theirs.path());
    ASSERT_EQ(kept.ids(), (std::vector<int>{1}));
    EXPECT_EQ(*kept.exportFile(1), *app::MadeLevels(mine.path()).exportFile(1));

    // The same file with one byte of its level chunk changed, and cut short: refused whole.
    std::string shared = *kept.exportFile(1);
    const std::size_t chunk = shared.find("tsLV");
    ASSERT_NE(chunk, std::string::npos);
    for (const std::string& bad : {shared.substr(0, chunk) + "tsLW" + shared.substr(chunk + 4),
                                   shared.substr(0, shared.size() / 2)}) {
        std::ofstream(mine / "bad.png", std::ios::binary) << bad;
        o.levelFile = mine / "bad.png";
        const auto refused = app::runShare(o, theirs.path());
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        EXPECT_NE(refused.err.find("not a level"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(kept.ids(), (std::vector<int>{1}));
}

TEST(MadeLevels, TheAssetLookupServesAMadeLevelsPicturesAsABuiltInLevelsOnce) {
    test_support::TempFolder data("made-levels"), assets("made-assets");
    app::MadeLevels levels(data.path());
    ASSERT_TRUE(levels.add(aLevel(60)).ok());
    const auto unpacked = levels.unpack(1);
    ASSERT_TRUE(unpacked.ok()) << unpacked.error();
    EXPECT_TRUE(levels.unpack(1).ok()); // Again over the first, as after a restart.

    platform::RecordingDiagnostics diagnostics;
    platform::Assets lookup(assets.path(), diagnostics);
    lookup.mount("made/1", *unpacked);
    const platform::Sprite picture = lookup.loadSprite("made/1/bg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth, maker::kPictureWidth);
    EXPECT_EQ(picture->pixelsPerUnit, 200.0f);
    ASSERT_EQ(picture->variants.size(), 3u); // small, quarter, half.
    EXPECT_EQ(picture->variants.front().scale, 0.125f);
    const auto sprites = lookup.loadAll("made/1/obj");
    ASSERT_EQ(sprites.size(), 3u);
    for (const platform::Sprite& s : sprites) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->pixelWidth, 96);
        EXPECT_EQ(s->pixelsPerUnit, 200.0f);
        EXPECT_EQ(s->variants.size(), 2u); // quarter, half: as a built-in level's sprites.
    }
    EXPECT_TRUE(diagnostics.lines.empty()) << diagnostics.lines.front();
    // The folder serves its own paths only, and nothing outside it.
    EXPECT_FALSE(lookup.loadSprite("made/1/../../1"));
    EXPECT_FALSE(lookup.loadSprite("made/2/bg"));

    ASSERT_TRUE(levels.remove(1).ok());
    EXPECT_FALSE(fs::exists(*unpacked));
}

TEST(MadeLevelKeys, NeverMeetTheBuiltInLevelsKeys) {
    std::set<std::string> builtIn;
    for (int level = 1; level <= 100; ++level)
        for (const auto prefix :
             {keys::kLevelFinishPrefix, keys::kLevelUnlockPrefix, keys::kLevelStarsPrefix})
            builtIn.insert(keys::levelKey(prefix, level));
    for (int id = 1; id <= 1000; ++id)
        for (const auto prefix : {keys::kMadeFinishPrefix, keys::kMadeStarsPrefix})
            EXPECT_EQ(builtIn.count(keys::levelKey(prefix, id)), 0u) << id;
}

} // namespace

// MY PICTURES on the real main scene with the desktop's own pictures: photos dropped or chosen
// are made into levels by the real maker, shown with their rings, kept, played, discarded and
// made again; bad files are one line on screen with nothing kept; the list shows what is kept.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>

#include "app/desktop_pictures.h"
#include "app/made_levels.h"
#include "game/controller.h"
#include "game/level_source.h"
#include "keys/store_keys.h"
#include "maker/level_file.h"
#include "maker/maker.h"
#include "maker/png.h"
#include "menu/my_pictures.h"
#include "menu_fixture.h"
#include "platform/world/sprite_renderer.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using menu_test::MenuFixture;
using platform::Image;
using platform::SceneObject;
using platform::Text;

const fs::path kPhotos = TWINSIGHT_TEST_PHOTOS;
constexpr const char* kScreens = "/HomeMain/MyPicturesScreen";

std::string at(const std::string& part) {
    return std::string(kScreens) + "/" + part;
}

struct MyPicturesTest : ::testing::Test {
    test_support::TempFolder data{"my-pictures"};
    test_support::TempFolder photos{"my-pictures-photos"};
    MenuFixture m;
    app::DesktopPictures* pictures = nullptr;

    void SetUp() override {
        if (!fs::exists(kPhotos / "chelsea.png"))
            GTEST_SKIP() << "no test photos in " << kPhotos;
        for (const char* name : {"chelsea.png", "coffee.png"})
            fs::create_symlink(kPhotos / name, photos / name);
        auto played = std::make_unique<MadeLevelPlay>();
        played->playing = false; // As the program installs it: nothing played yet.
        m.fx.engine().addSystem(std::move(played));
        auto own = std::make_unique<app::DesktopPictures>(
            m.fx.engine(),
            app::DesktopPicturesOptions{data.path(), fs::path(TWINSIGHT_ASSET_DIR), photos.path()});
        pictures = own.get();
        m.fx.engine().addSystem(std::move(own));
        m.load();
    }

    /// Lets the worker finish and the menus see what it made.
    void made() {
        pictures->waitForWorker();
        m.game().step();
    }

    std::vector<int> keptIds() { return app::MadeLevels(data.path()).ids(); }

    SceneObject& cell(int k) { return m.object(at("List/world/bunch/1/Cell" + std::to_string(k))); }

    /// The rings shown on the level made, as points of its picture's rect.
    std::set<std::pair<float, float>> rings() {
        std::set<std::pair<float, float>> out;
        SceneObject& picture = m.object(at("Made/Picture"));
        for (int k = 0; k < picture.childCount(); ++k)
            if (picture.child(k)->activeSelf()) {
                const auto p = picture.child(k)->get<platform::RectTransform>()->anchoredPosition;
                out.insert({p.x, p.y});
            }
        return out;
    }

    /// Drops `name` from the photos folder and waits for its level.
    void dropAndMake(const char* name) {
        pictures->fileDropped(photos / name);
        m.game().step();
        ASSERT_TRUE(m.shown(at("Making"))) << "the bar shows while the maker works";
        made();
        ASSERT_TRUE(m.shown(at("Made"))) << m.text(at("List/Notice/Text"));
    }
};

TEST_F(MyPicturesTest, TheListShowsOnlyPlusWhenEmptyThenEachKeptLevelWithItsProgress) {
    m.click("/HomeMain/StartScreen/own");
    ASSERT_TRUE(m.shown(at("List")));
    EXPECT_FALSE(m.shown("/HomeMain/StartScreen"));
    EXPECT_TRUE(m.shown(at("List/Empty"))) << "one line saying what + does";
    EXPECT_TRUE(m.shown(at("List/world/bunch/1/Cell0/Plus")));
    EXPECT_FALSE(cell(1).activeSelf());

    // Two levels kept, the first won with four stars.
    dropAndMake("chelsea.png");
    m.click(at("Made/Actions/Play"));
    ASSERT_EQ(keptIds(), (std::vector<int>{1}));
    m.object("/GameScreen/Controller").get<Controller>()->HomeButton();
    m.reload();
    ASSERT_TRUE(m.shown(at("Made"))) << "back on the level just made and kept";
    m.click(at("Made/Back"));
    m.click(at("List/world/bunch/1/Cell1"));
    ASSERT_TRUE(m.shown(at("Choose")));
    EXPECT_EQ(m.text(at("Choose/Panel/world/bunch/2/Number")), "coffee.png");
    m.click(at("Choose/Panel/world/bunch/2"));
    made();
    m.click(at("Made/Actions/Play"));
    ASSERT_EQ(keptIds(), (std::vector<int>{1, 2}));
    m.store().setString(keys::levelKey(keys::kMadeFinishPrefix, 1), keys::kFinish);
    m.store().setInt(keys::levelKey(keys::kMadeStarsPrefix, 1), 4);
    m.object("/GameScreen/Controller").get<Controller>()->GotoLevels();
    m.reload();
    m.click(at("Made/Back")); // From the level just made to the list.

    ASSERT_TRUE(m.shown(at("List")));
    EXPECT_FALSE(m.shown(at("List/Empty")));
    EXPECT_EQ(m.text(at("List/world/bunch/1/Cell0/Number")), "MY 1");
    EXPECT_EQ(m.text(at("List/world/bunch/1/Cell1/Number")), "MY 2");
    EXPECT_TRUE(m.shown(at("List/world/bunch/1/Cell2/Plus")));
    EXPECT_EQ(cell(0).part<Image>("Frame/Thumbnail").sprite->path, "made/1/bg");
    EXPECT_TRUE(cell(0).part<SceneObject>("Solved").activeSelf());
    EXPECT_FALSE(cell(1).part<SceneObject>("Solved").activeSelf());
    const SceneObject& stars = cell(0).part<SceneObject>("Stars");
    int earned = 0;
    for (int j = 0; j < 5; ++j)
        earned += stars.entry(j).get<Image>()->sprite->path == "ui/star";
    EXPECT_EQ(earned, 4);
    EXPECT_FALSE(cell(1).part<SceneObject>("Stars").activeSelf()) << "no stars before a win";

    // A tap on a level plays it; its ways out lead back here, and back leads to the start.
    m.click(at("List/world/bunch/1/Cell1"));
    m.game().run(1.0f);
    ASSERT_TRUE(m.shown("/GameScreen"));
    EXPECT_EQ(m.object("BG1").get<platform::SpriteRenderer>()->sprite->path, "made/2/bg");
    m.object("/GameScreen/Controller").get<Controller>()->NextButton();
    m.reload();
    ASSERT_TRUE(m.shown(at("List")));
    m.click(at("List/Back"));
    EXPECT_TRUE(m.shown("/HomeMain/StartScreen"));
    EXPECT_FALSE(m.shown(kScreens));
}

TEST_F(MyPicturesTest, APhotoDroppedOnTheLevelListIsMadeRingedAndBackLeadsThere) {
    m.click("levels");
    ASSERT_TRUE(m.shown("/HomeMain/HomeScreen"));
    dropAndMake("chelsea.png");
    const auto& picture = *m.object(at("Made/Picture")).get<Image>();
    ASSERT_TRUE(picture.sprite);
    EXPECT_EQ(picture.sprite->pixelWidth, 1440) << "the made picture, drawn from its copies";
    const auto shown = rings();
    ASSERT_NE(pictures->draft(), nullptr);
    EXPECT_EQ(shown.size(), pictures->draft()->rings.size()) << "one ring a difference";
    EXPECT_GE(shown.size(), 3u);
    const auto size = picture.object().get<platform::RectTransform>()->size();
    for (const auto& [x, y] : shown) {
        EXPECT_LE(std::abs(x), size.x / 2) << "each ring on the picture";
        EXPECT_LE(std::abs(y), size.y / 2);
    }
    EXPECT_TRUE(keptIds().empty()) << "nothing is kept before PLAY";
    // Fewer than five is said on this screen, with the count.
    const std::string note = m.text(at("Made/Actions/Note"));
    if (shown.size() < 5)
        EXPECT_NE(note.find(std::to_string(shown.size()) + " fair differences"), std::string::npos)
            << note;
    else
        EXPECT_EQ(note.find("not 5"), std::string::npos) << note;

    m.click(at("Made/Back"));
    EXPECT_TRUE(m.shown(at("List")));
    EXPECT_TRUE(keptIds().empty());
    m.click(at("List/Back"));
    EXPECT_TRUE(m.shown("/HomeMain/HomeScreen")) << "back where it was opened from";
}

TEST_F(MyPicturesTest, NewDifferencesMakesAnotherSetAndDiscardDropsAKeptLevelWithItsKeys) {
    m.click("/HomeMain/StartScreen/own");
    dropAndMake("chelsea.png");
    const auto first = rings();
    m.click(at("Made/Actions/Again"));
    ASSERT_TRUE(m.shown(at("Making")));
    made();
    ASSERT_TRUE(m.shown(at("Made")));
    EXPECT_NE(rings(), first) << "another seed, another set of differences";

    m.click(at("Made/Actions/Play"));
    ASSERT_EQ(keptIds(), (std::vector<int>{1}));
    auto level = app::MadeLevels(data.path()).load(1);
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level->seed, 2u) << "the set on show is the one kept";
    m.store().setString(keys::levelKey(keys::kMadeFinishPrefix, 1), keys::kFinish);
    m.store().setInt(keys::levelKey(keys::kMadeStarsPrefix, 1), 5);
    m.object("/GameScreen/Controller").get<Controller>()->GotoLevels();
    m.reload();
    ASSERT_TRUE(m.shown(at("Made")));
    EXPECT_NE(m.text(at("Made/Actions/Note")).find("MY 1"), std::string::npos);

    m.click(at("Made/Actions/Discard"));
    EXPECT_TRUE(m.shown(at("List")));
    EXPECT_TRUE(m.shown(at("List/Empty")));
    EXPECT_TRUE(keptIds().empty());
    EXPECT_EQ(m.store().getString(keys::levelKey(keys::kMadeFinishPrefix, 1)), "");
    EXPECT_EQ(m.store().getInt(keys::levelKey(keys::kMadeStarsPrefix, 1)), 0);
    for (const auto& [key, value] : m.store().entries())
        EXPECT_NE(key.rfind("Made", 0), 0u) << key << " outlived its level";

    // The next level kept takes a new id: nothing of the old one's can show on it.
    dropAndMake("coffee.png");
    m.click(at("Made/Actions/Play"));
    EXPECT_EQ(keptIds(), (std::vector<int>{2}));
}

TEST_F(MyPicturesTest, APhotoDroppedWhileALevelIsPlayedIsNotTaken) {
    m.fx.startLevel(1);
    pictures->fileDropped(photos / "chelsea.png");
    m.game().step();
    made();
    m.game().step();
    EXPECT_EQ(pictures->poll().stage, OwnStage::Idle);
    EXPECT_TRUE(m.shown("/GameScreen"));
    m.object("/GameScreen/Controller").get<Controller>()->HomeButton();
    m.reload();
    EXPECT_FALSE(m.shown(kScreens)) << "nothing waits for the player in the menus";
    EXPECT_TRUE(keptIds().empty());
}

/// A PNG file of `w` x `h` pixels, each `rgba`.
std::string flatPng(int w, int h, std::array<std::uint8_t, 4> rgba) {
    maker::Image image(w, h);
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = rgba[i % 4];
    return maker::writePng(image, true);
}

/// A PNG file whose header declares `w` x `h` pixels and whose data holds none.
std::string pngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            png += static_cast<char>((v >> s) & 0xFF);
    return png + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

TEST_F(MyPicturesTest, EachBadFileIsOneLineOnScreenAndNothingKept) {
    std::ifstream in(kPhotos / "chelsea.png", std::ios::binary);
    const std::string cat{std::istreambuf_iterator<char>(in), {}};
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"list.png", "a shopping list, not a picture\n", "not a picture"},
        {"cut.png", cat.substr(0, cat.size() / 3), "damaged or cut short"},
        {"dot.png", pngHeaderOnly(1, 1), "1 x 1"},
        {"huge.png", pngHeaderOnly(40000, 40000), "40000 x 40000"},
        {"grey.png", flatPng(600, 600, {128, 128, 128, 255}), "flat colour"},
        {"clear.png", flatPng(600, 600, {200, 30, 30, 0}), "transparent"},
    };
    m.click("/HomeMain/StartScreen/own");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(photos / c.name, std::ios::binary) << c.bytes;
        pictures->fileDropped(photos / c.name);
        made();
        ASSERT_TRUE(m.shown(at("List/Notice")));
        const std::string line = m.text(at("List/Notice/Text"));
        EXPECT_EQ(line.rfind(std::string(c.name) + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(pictures->poll().stage, OwnStage::Idle) << "the game goes on";
        EXPECT_TRUE(keptIds().empty());
    }
    // And a good photo after them is made as ever.
    dropAndMake("chelsea.png");
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(MyPicturesTest, SharedLevelsGoToThePicturesFolderAndComeBackTheSame) {
    m.click("/HomeMain/StartScreen/own");
    m.click(at("List/Share"));
    EXPECT_NE(m.text(at("List/Notice/Text")).find("no level"), std::string::npos)
        << "nothing to share yet";
    EXPECT_EQ(m.text(at("List/Share/Label")), "SHARE");
    dropAndMake("chelsea.png");
    m.click(at("Made/Actions/Play"));
    m.object("/GameScreen/Controller").get<Controller>()->HomeButton();
    m.reload();
    m.click(at("Made/Back"));
    ASSERT_TRUE(m.shown(at("List")));

    // SHARE, then a tap on the level: a file beside the player's own, never over one.
    std::ofstream(photos / "twinsight-level-1.png") << "the player's own file";
    m.click(at("List/Share"));
    EXPECT_EQ(m.text(at("List/Share/Label")), "CANCEL");
    m.click(at("List/world/bunch/1/Cell0"));
    EXPECT_FALSE(m.shown("/GameScreen")) << "a tap while sharing does not play";
    EXPECT_EQ(m.text(at("List/Share/Label")), "SHARE");
    const fs::path shared = photos / "twinsight-level-1-2.png";
    EXPECT_EQ(m.text(at("List/Notice/Text")), "MY 1 shared as " + shared.string());
    EXPECT_EQ(readAll(photos / "twinsight-level-1.png"), "the player's own file");
    const auto kept = app::MadeLevels(data.path()).exportFile(1);
    ASSERT_TRUE(kept.ok()) << kept.error();
    EXPECT_EQ(readAll(shared), *kept);

    // IMPORT lists only the level files, and keeps the one chosen byte for byte.
    m.click(at("List/Import"));
    ASSERT_TRUE(m.shown(at("Choose")));
    EXPECT_EQ(m.text(at("Choose/Panel/Title")), "CHOOSE A LEVEL FILE");
    EXPECT_EQ(m.text(at("Choose/Panel/world/bunch/1/Number")), "twinsight-level-1-2.png");
    EXPECT_EQ(m.object(at("Choose/Panel/world/bunch")).childCount(), 1);
    m.click(at("Choose/Panel/world/bunch/1"));
    m.game().step();
    EXPECT_TRUE(m.shown(at("List")));
    EXPECT_FALSE(m.shown(at("Choose")));
    EXPECT_EQ(m.text(at("List/Notice/Text")), "twinsight-level-1-2.png kept as MY 2");
    ASSERT_EQ(keptIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(*app::MadeLevels(data.path()).exportFile(2), *kept);
    EXPECT_EQ(m.text(at("List/world/bunch/1/Cell1/Number")), "MY 2");

    // "+" after IMPORT chooses photos again.
    m.click(at("List/world/bunch/1/Cell2"));
    EXPECT_EQ(m.text(at("Choose/Panel/Title")), "CHOOSE A PHOTO");
}

TEST_F(MyPicturesTest, ADroppedLevelFileIsImportedAndABadOneIsOneLineWithNothingKept) {
    auto level = maker::makeLevel(maker::readPng(readAll(kPhotos / "chelsea.png"))->image, {});
    ASSERT_TRUE(level.ok()) << level.error();
    const std::string good = maker::exportLevel(level->level);
    const std::size_t chunk = good.find("tsLV");
    ASSERT_NE(chunk, std::string::npos);
    std::string flipped = good;
    flipped[chunk + 40] = static_cast<char>(flipped[chunk + 40] ^ 0x5a);
    const struct {
        const char* name;
        std::string bytes;
    } bad[] = {
        {"flipped.png", flipped},                     // Its chunk's CRC no longer holds.
        {"cut.png", good.substr(0, chunk + 4 + 100)}, // Cut inside the level's chunk.
    };
    m.click("levels");
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        std::ofstream(photos / c.name, std::ios::binary) << c.bytes;
        pictures->fileDropped(photos / c.name);
        m.game().step();
        ASSERT_TRUE(m.shown(at("List/Notice"))) << "the list opens to say it";
        const std::string line = m.text(at("List/Notice/Text"));
        EXPECT_EQ(line.rfind(std::string(c.name) + " was not imported: ", 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_FALSE(m.shown(at("Making"))) << "a level file is not made from as a photo";
        EXPECT_TRUE(keptIds().empty());
    }
    // Dropped while a level plays: kept, and said once the menus are back.
    std::ofstream(photos / "good.png", std::ios::binary) << good;
    m.fx.startLevel(1);
    pictures->fileDropped(photos / "good.png");
    m.game().step();
    EXPECT_EQ(keptIds(), (std::vector<int>{1}));
    m.object("/GameScreen/Controller").get<Controller>()->HomeButton();
    m.reload();
    ASSERT_TRUE(m.shown(at("List/Notice")));
    EXPECT_EQ(m.text(at("List/Notice/Text")), "good.png kept as MY 1");
    EXPECT_EQ(*app::MadeLevels(data.path()).exportFile(1), good);
    EXPECT_EQ(m.text(at("List/world/bunch/1/Cell0/Number")), "MY 1");
}

TEST(PicturesFolder, ComesFromTheEnvironmentThenUserDirsThenHome) {
    test_support::TempFolder home("pictures-home");
    const auto dirs = home / ".config" / "user-dirs.dirs";
    fs::create_directories(dirs.parent_path());
    const struct {
        const char* why;
        const char* set;      // XDG_PICTURES_DIR, or null.
        const char* userDirs; // The file's text, or null for none.
        fs::path expected;
    } cases[] = {
        {"the environment", "/srv/photos", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/photos"},
        {"user-dirs under home", nullptr, "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home / "Bilder"},
        {"user-dirs absolute", nullptr, "XDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics"},
        {"user-dirs with a shell's quoting", nullptr, "XDG_PICTURES_DIR=\"$HOME/`id`\"\n",
         home / "Pictures"},
        {"a relative environment value", "pics", nullptr, home / "Pictures"},
        {"nothing", nullptr, nullptr, home / "Pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(dirs);
        if (c.userDirs)
            std::ofstream(dirs) << c.userDirs;
        const std::string homeText = home.path().string();
        const auto env = [&](const char* name) -> const char* {
            const std::string_view n(name);
            return n == "HOME" ? homeText.c_str() : n == "XDG_PICTURES_DIR" ? c.set : nullptr;
        };
        EXPECT_EQ(app::picturesFolder(env), c.expected);
    }
}

TEST(PicturesFolder, ListsPhotoFilesByNameAndNothingElse) {
    test_support::TempFolder folder("pictures-list");
    for (const char* name :
         {"b.JPG", "a.png", "c.jpeg", "d.gif", "e.bmp", "notes.txt", ".hidden.png", "noending"})
        std::ofstream(folder / name) << "x";
    fs::create_directory(folder / "album.png");
    EXPECT_EQ(app::photoNames(folder.path()),
              (std::vector<std::string>{"a.png", "b.JPG", "c.jpeg", "d.gif", "e.bmp"}));
    EXPECT_TRUE(app::photoNames(folder / "missing").empty());
}

} // namespace

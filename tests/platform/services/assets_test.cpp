#include "platform/services/assets.h"
#include "support/png_fixture.h"
#include "support/result_printer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::Assets;
using platform::naturalLess;
using platform::RecordingDiagnostics;
using platform::Sprite;
using platform::Vec2;

namespace {

using test_support::kPngSignature;
using test_support::pngHeader;

// A fresh asset root per test, removed afterwards.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_); }

    void write(const fs::path& file, const std::string& bytes) {
        test_support::writeBytes(file, bytes);
    }
    void writeAsset(const std::string& relative, const std::string& bytes) {
        write(root_ / relative, bytes);
    }
    void writePng(const std::string& assetPath, std::uint32_t width = 4, std::uint32_t height = 2) {
        writeAsset(assetPath + ".png", pngHeader(width, height));
    }

    test_support::TempFolder folder_{"twinsight-assets"};
    const fs::path base_ = folder_.path(); // Holds the root and files outside it.
    const fs::path root_ = base_ / "root";
    RecordingDiagnostics diagnostics_;
};

std::vector<std::string> pathsOf(const std::vector<Sprite>& sprites) {
    std::vector<std::string> paths;
    for (const auto& sprite : sprites)
        paths.push_back(sprite ? sprite->path : "<empty>");
    return paths;
}

TEST(NaturalLess, OrdersDigitRunsByValue) {
    struct Case {
        std::string a, b;
        bool less;
    };
    const Case cases[] = {
        {"2", "10", true},
        {"10", "2", false},
        {"9", "9", false},
        {"a2", "a10", true},
        {"a10b", "a10c", true},
        {"a10", "a10b", true},
        {"level9z", "level10a", true},
        {"10", "x", true}, // Digits sort among characters as the bytes '0'..'9' do.
        {"10", "-", false},
        {"99999999999999999999999999", "100000000000000000000000000", true},
        {"000000000000000000000000000000007", "8", true},
        {"18446744073709551617", "18446744073709551616", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(naturalLess(c.a, c.b), c.less) << '"' << c.a << "\" < \"" << c.b << '"';
}

// std::sort needs a strict weak ordering; leading zeros and mixed runs are where a natural
// comparison usually loses it.
TEST(NaturalLess, IsAStrictTotalOrder) {
    const std::vector<std::string> names = {"",   "0",   "00",  "01",  "1",   "001", "2", "10",
                                            "a",  "a0",  "a00", "a1",  "a01", "b",   "-", "~",
                                            "1a", "01a", "1b",  "10a", "9~",  "09-"};
    for (const auto& a : names) {
        EXPECT_FALSE(naturalLess(a, a)) << a;
        for (const auto& b : names) {
            if (a != b) {
                EXPECT_NE(naturalLess(a, b), naturalLess(b, a)) << a << " / " << b;
            }
            for (const auto& c : names) {
                if (naturalLess(a, b) && naturalLess(b, c)) {
                    EXPECT_TRUE(naturalLess(a, c)) << a << " < " << b << " < " << c;
                }
            }
        }
    }
}

TEST_F(AssetsTest, ReadsSizeFromPngHeaderWithDefaultMetadata) {
    writePng("bg/7", 720, 700);
    const Sprite sprite = Assets(root_, diagnostics_).loadSprite("bg/7");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->path, "bg/7");
    EXPECT_EQ(sprite->file, root_ / "bg/7.png");
    EXPECT_EQ(sprite->pixelWidth, 720);
    EXPECT_EQ(sprite->pixelHeight, 700);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->worldSize().x, 7.2f);
    EXPECT_FLOAT_EQ(sprite->worldSize().y, 7.0f);
    EXPECT_TRUE(sprite->variants.empty());
    EXPECT_TRUE(diagnostics_.lines.empty());

    writePng("ui/huge", 0x7fffffffu, 1);
    EXPECT_EQ(platform::readPngSize(root_ / "ui/huge.png"), (std::pair{0x7fffffff, 1}));
}

TEST_F(AssetsTest, MissingOrDamagedSpriteGivesOneDiagnosticOnlyOnce) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file at all.
        const char* reason;
    };
    const std::string jpeg = std::string("\xff\xd8\xff\xe0\0\x10JFIF", 10) + std::string(40, '\0');
    const Case cases[] = {
        {"missing", std::nullopt, "no such file"},
        {"empty", std::string(), "truncated"},
        {"half-signature", kPngSignature.substr(0, 5), "truncated"},
        {"signature-only", kPngSignature, "truncated"},
        {"ihdr-cut", pngHeader(4, 2).substr(0, 22), "truncated"},
        {"jpeg", jpeg, "not a PNG"},
        {"text", "this is no picture at all, only text", "not a PNG"},
        {"idat-first", pngHeader(4, 2, "IDAT"), "not a PNG"},
        {"zero-width", pngHeader(0, 2), "invalid size"},
        {"too-tall", pngHeader(4, 0x80000000u), "invalid size"},
    };
    Assets assets(root_, diagnostics_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("bg/") + c.name;
        if (c.bytes)
            writeAsset(path + ".png", *c.bytes);
        diagnostics_.lines.clear();
        EXPECT_FALSE(assets.loadSprite(path));
        EXPECT_FALSE(assets.loadSprite(path));
        ASSERT_EQ(diagnostics_.lines.size(), 1u);
        EXPECT_NE(diagnostics_.lines[0].find('"' + path + '"'), std::string::npos)
            << diagnostics_.lines[0];
        EXPECT_NE(diagnostics_.lines[0].find(c.reason), std::string::npos) << diagnostics_.lines[0];
    }

    diagnostics_.lines.clear();
    fs::create_directories(root_ / "bg/folder.png");
    EXPECT_FALSE(assets.loadSprite("bg/folder"));
    ASSERT_EQ(diagnostics_.lines.size(), 1u);
    EXPECT_TRUE(diagnostics_.contains("not a regular file"));
}

TEST_F(AssetsTest, CachesSpritesByPath) {
    writePng("obj/1");
    Assets assets(root_, diagnostics_);
    const Sprite first = assets.loadSprite("obj/1");
    ASSERT_TRUE(first);
    // The cache answers even after the file has gone: pictures stay loaded for the run.
    fs::remove(root_ / "obj/1.png");
    EXPECT_EQ(assets.loadSprite("obj/1"), first);
    writePng("obj/2");
    const auto all = assets.loadAll("obj");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], assets.loadSprite("obj/2"));
    EXPECT_TRUE(diagnostics_.lines.empty());
}

TEST_F(AssetsTest, RefusesUnsafePathFormsInEveryLookup) {
    writePng("bg/1");
    write(base_ / "outside.png", pngHeader(4, 2));
    write(base_ / "outside", "data");
    const std::string refused[] = {
        "",           "/",          "/etc/passwd", (base_ / "outside").string(),
        "..",         "../outside", "bg/..",       "bg/../../outside",
        "bg/../bg/1", "bg\\1",      "..\\outside", std::string("bg/1\0.png", 9),
        "bg//1",      "bg/",        "/bg",
    };
    Assets assets(root_, diagnostics_);
    for (const auto& path : refused) {
        SCOPED_TRACE("path \"" + path + "\"");
        diagnostics_.lines.clear();
        EXPECT_FALSE(assets.loadSprite(path));
        EXPECT_FALSE(assets.resolveFile(path));
        EXPECT_TRUE(assets.loadAll(path).empty());
        ASSERT_EQ(diagnostics_.lines.size(), 3u);
        for (const auto& line : diagnostics_.lines) {
            EXPECT_EQ(line.rfind("refused ", 0), 0u) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos);
            EXPECT_EQ(line.find('\0'), std::string::npos);
        }
    }
    // Parts that merely contain dots are ordinary names.
    writePng("bg/a..b");
    EXPECT_TRUE(assets.loadSprite("bg/a..b"));
    EXPECT_TRUE(assets.resolveFile("bg/a..b.png"));
}

TEST_F(AssetsTest, RefusesSymbolicLinksLeadingOutsideTheRoot) {
    write(base_ / "secret/1.png", pngHeader(4, 2));
    write(base_ / "secret/data.json", "{}");
    writePng("bg/1");
    fs::create_directory_symlink(base_ / "secret", root_ / "linked");
    fs::create_symlink(base_ / "secret/1.png", root_ / "bg/escape.png");
    fs::create_symlink(root_ / "bg/1.png", root_ / "bg/alias.png"); // Stays inside: allowed.

    Assets assets(root_, diagnostics_);
    EXPECT_FALSE(assets.loadSprite("linked/1"));
    EXPECT_FALSE(assets.loadSprite("bg/escape"));
    EXPECT_FALSE(assets.resolveFile("linked/data.json"));
    EXPECT_TRUE(assets.loadAll("linked").empty());
    ASSERT_EQ(diagnostics_.lines.size(), 4u);
    for (const auto& line : diagnostics_.lines)
        EXPECT_NE(line.find("outside the asset folder"), std::string::npos) << line;

    diagnostics_.lines.clear();
    const Sprite alias = assets.loadSprite("bg/alias");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->pixelWidth, 4);
    // In a listing the escaping link keeps its place as an empty sprite.
    EXPECT_EQ(pathsOf(assets.loadAll("bg")),
              (std::vector<std::string>{"bg/1", "bg/alias", "<empty>"}));
    EXPECT_TRUE(diagnostics_.lines.empty()); // bg/escape was already reported.
}

// Folders are resolved once per run; a file whose folder was already found inside is still
// checked itself: a link beside ordinary pictures, met after them, is followed and refused.
TEST_F(AssetsTest, ALinkInAFolderAlreadyCheckedIsStillFollowed) {
    write(base_ / "secret/1.png", pngHeader(4, 2));
    writePng("bg/1");
    writePng("bg/2");
    fs::create_symlink(base_ / "secret/1.png", root_ / "bg/3.png");
    fs::create_directory_symlink(base_ / "secret", root_ / "bg/out");

    Assets assets(root_, diagnostics_);
    ASSERT_TRUE(assets.loadSprite("bg/1")); // The folder bg is resolved here.
    EXPECT_FALSE(assets.loadSprite("bg/3"));
    EXPECT_FALSE(assets.loadSprite("bg/out/1"));
    EXPECT_EQ(pathsOf(assets.loadAll("bg")), (std::vector<std::string>{"bg/1", "bg/2", "<empty>"}));
    ASSERT_EQ(diagnostics_.lines.size(), 2u);
    for (const auto& line : diagnostics_.lines)
        EXPECT_NE(line.find("outside the asset folder"), std::string::npos) << line;
}

// Confinement compares whole path components: a sibling folder whose name merely begins with
// the root's name ("assets" and "assets-old") is outside. A root spelled with a trailing slash
// is the same root.
TEST(AssetConfinement, ASiblingFolderSharingTheRootsNamePrefixIsOutside) {
    test_support::TempFolder folder("twinsight-assets");
    const fs::path root = folder / "assets";
    test_support::writeBytes(root / "ui" / "star.png", pngHeader(4, 2));
    test_support::writeBytes(folder / "assets-old" / "bg" / "1.png", pngHeader(4, 2));
    fs::create_directory_symlink(folder / "assets-old" / "bg", root / "bg");

    for (const fs::path& given : {root, root / ""}) {
        RecordingDiagnostics diagnostics;
        Assets assets(given, diagnostics);
        EXPECT_FALSE(assets.loadSprite("bg/1")) << given;
        EXPECT_TRUE(assets.loadAll("bg").empty()) << given;
        ASSERT_EQ(diagnostics.lines.size(), 2u) << given;
        for (const auto& line : diagnostics.lines)
            EXPECT_NE(line.find("outside the asset folder"), std::string::npos) << line;
        EXPECT_TRUE(assets.loadSprite("ui/star")) << given;
    }
}

TEST_F(AssetsTest, RootGivenThroughASymbolicLinkStillResolves) {
    writePng("bg/1");
    fs::create_directory_symlink(root_, base_ / "root-link");
    Assets assets(base_ / "root-link", diagnostics_);
    EXPECT_TRUE(assets.loadSprite("bg/1"));
    EXPECT_EQ(assets.loadAll("bg").size(), 1u);
    EXPECT_TRUE(diagnostics_.lines.empty());
}

TEST_F(AssetsTest, SidecarWinsOverFolderMetadataKeyByKey) {
    writeAsset("bg/_sprites.json", R"({"pixelsPerUnit": 200, "pivot": [0, 1]})");
    writePng("bg/1", 400, 200);
    writePng("bg/2");
    writeAsset("bg/2.sprite.json", R"({"pivot": [0.25, 0.75]})");
    writePng("bg/3");
    writeAsset("bg/3.sprite.json", R"({"pixelsPerUnit": 50})");
    writePng("bg/sub/1"); // Folder metadata does not reach into sub-folders.
    writePng("ui/star");
    writeAsset("ui/star.sprite.json", R"({"pixelsPerUnit": 25, "pivot": [0.5, 0]})");

    Assets assets(root_, diagnostics_);
    struct Case {
        const char* path;
        float pixelsPerUnit;
        Vec2 pivot;
    };
    const Case cases[] = {
        {"bg/1", 200, {0, 1}},           {"bg/2", 200, {0.25f, 0.75f}}, {"bg/3", 50, {0, 1}},
        {"bg/sub/1", 100, {0.5f, 0.5f}}, {"ui/star", 25, {0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Sprite sprite = assets.loadSprite(c.path);
        ASSERT_TRUE(sprite);
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_EQ(sprite->pivot, c.pivot);
    }
    EXPECT_FLOAT_EQ(assets.loadSprite("bg/1")->worldSize().x, 2.0f);
    EXPECT_TRUE(diagnostics_.lines.empty());
}

TEST_F(AssetsTest, DrawnBoundsAreKeptInsideTheSprite) {
    writePng("obj/1/1", 120, 100);
    writeAsset("obj/1/1.sprite.json", R"({"drawn": [10, 20, 30, 40]})");
    writePng("obj/1/2", 120, 100);
    writeAsset("obj/1/2.sprite.json", R"({"drawn": [100, -5, 50, 50]})");
    writePng("obj/1/3", 120, 100);
    writeAsset("obj/1/3.sprite.json", R"({"drawn": [200, 0, 10, 10]})");
    writePng("obj/1/4", 120, 100);
    Assets assets(root_, diagnostics_);
    EXPECT_EQ(*assets.loadSprite("obj/1/1")->drawnPixels, (platform::Rect{10, 20, 30, 40}));
    EXPECT_EQ(*assets.loadSprite("obj/1/2")->drawnPixels, (platform::Rect{100, 0, 20, 45}));
    EXPECT_FALSE(assets.loadSprite("obj/1/3")->drawnPixels) << "wholly outside: the whole sprite";
    EXPECT_FALSE(assets.loadSprite("obj/1/4")->drawnPixels);
    EXPECT_TRUE(diagnostics_.lines.empty());
}

TEST_F(AssetsTest, BrokenSidecarIsReportedOnceAndIgnored) {
    const char* broken[] = {
        "{not json",
        "[200, [0.5, 0.5]]",
        R"({"pixelsPerUnit": 0})",
        R"({"pixelsPerUnit": -5})",
        R"({"pixelsPerUnit": "200"})",
        R"({"pixelsPerUnit": 1e300})",
        R"({"pivot": [0.5]})",
        R"({"pivot": [0.5, "top"]})",
        R"({"pivot": {"x": 0.5, "y": 0.5}})",
        R"({"pixelPerUnit": 200})",
        R"({"drawn": [1, 2, 3]})",
        R"({"drawn": [1, 2, 0, 4]})",
        R"({"drawn": [1, 2, "3", 4]})",
    };
    int index = 0;
    Assets assets(root_, diagnostics_);
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        const std::string path = "ui/s" + std::to_string(index++);
        writePng(path);
        writeAsset(path + ".sprite.json", text);
        diagnostics_.lines.clear();
        const Sprite sprite = assets.loadSprite(path);
        ASSERT_TRUE(sprite);
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
        EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
        ASSERT_EQ(diagnostics_.lines.size(), 1u);
        EXPECT_NE(diagnostics_.lines[0].find(path + ".sprite.json"), std::string::npos)
            << diagnostics_.lines[0];
    }

    // A broken sidecar leaves the folder's values in force.
    writeAsset("bg/_sprites.json", R"({"pixelsPerUnit": 200})");
    writePng("bg/1");
    writeAsset("bg/1.sprite.json", "{");
    diagnostics_.lines.clear();
    EXPECT_FLOAT_EQ(assets.loadSprite("bg/1")->pixelsPerUnit, 200.0f);
    EXPECT_EQ(diagnostics_.lines.size(), 1u);
}

TEST_F(AssetsTest, BrokenFolderMetadataIsReportedOnceForTheWholeFolder) {
    writeAsset("bg/_sprites.json", R"({"pixelsPerUnit": 200, "pivot": [0.5, 0.5],)");
    for (int level = 1; level <= 3; ++level)
        writePng("bg/" + std::to_string(level));
    writeAsset("bg/2.sprite.json", R"({"pixelsPerUnit": 300})");

    Assets assets(root_, diagnostics_);
    const auto sprites = assets.loadAll("bg");
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_FLOAT_EQ(sprites[0]->pixelsPerUnit, 100.0f);
    EXPECT_FLOAT_EQ(sprites[1]->pixelsPerUnit, 300.0f);
    EXPECT_FLOAT_EQ(sprites[2]->pixelsPerUnit, 100.0f);
    ASSERT_EQ(diagnostics_.lines.size(), 1u);
    EXPECT_TRUE(diagnostics_.contains("bg/_sprites.json"));
}

TEST_F(AssetsTest, VariantsAreFoundSmallestFirstButNeverListed) {
    writePng("bg/1", 720, 700);
    writePng("bg/2", 720, 700);
    writePng("half/bg/1", 360, 350);
    writePng("small/bg/1", 90, 88);
    writePng("quarter/bg/2", 180, 175);
    writePng("small/bg/3", 90, 88); // A small picture without a full one is not a sprite.
    writePng("half/obj/1/1", 30, 30);

    Assets assets(root_, diagnostics_);
    const auto sprites = assets.loadAll("bg");
    EXPECT_EQ(pathsOf(sprites), (std::vector<std::string>{"bg/1", "bg/2"}));
    ASSERT_EQ(sprites[0]->variants.size(), 2u);
    EXPECT_EQ(sprites[0]->variants[0].file, root_ / "small/bg/1.png");
    EXPECT_FLOAT_EQ(sprites[0]->variants[0].scale, 0.125f);
    EXPECT_EQ(sprites[0]->variants[1].file, root_ / "half/bg/1.png");
    EXPECT_FLOAT_EQ(sprites[0]->variants[1].scale, 0.5f);
    EXPECT_EQ(sprites[0]->pixelWidth, 720); // The size is the full picture's.
    ASSERT_EQ(sprites[1]->variants.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[1]->variants[0].scale, 0.25f);
    EXPECT_TRUE(assets.loadAll("half/obj/1").size() == 1u) << "a variant folder is still a folder";
    EXPECT_TRUE(diagnostics_.lines.empty());
}

TEST_F(AssetsTest, ListsPngFilesInNaturalOrderIgnoringOtherFiles) {
    // Created in the order a plain listing would give.
    for (const char* name : {"1", "10", "100", "11", "2"})
        writePng(std::string("bg/") + name);
    writeAsset("bg/_sprites.json", "{}");
    writeAsset("bg/1.sprite.json", "{}");
    writeAsset("bg/notes.txt", "not a sprite");
    writePng("bg/nested/5");
    fs::create_directories(root_ / "bg/folder.png");

    Assets assets(root_, diagnostics_);
    EXPECT_EQ(pathsOf(assets.loadAll("bg")),
              (std::vector<std::string>{"bg/1", "bg/2", "bg/10", "bg/11", "bg/100"}));
    EXPECT_TRUE(diagnostics_.lines.empty());
}

TEST_F(AssetsTest, AFolderIsListedOnceAndAMissingOneIsSaidOnlyWhenAsked) {
    writePng("bg/1");
    writePng("bg/2");
    Assets assets(root_, diagnostics_);
    EXPECT_EQ(assets.countSprites("bg"), 2u);
    writePng("bg/3"); // The assets do not change while the game runs: not listed again.
    EXPECT_EQ(assets.countSprites("bg"), 2u);
    EXPECT_EQ(assets.loadAll("bg").size(), 2u);

    EXPECT_EQ(assets.countSprites("nothing"), 0u);
    EXPECT_TRUE(diagnostics_.lines.empty());
    EXPECT_EQ(assets.countSprites("nothing", true), 0u);
    ASSERT_EQ(diagnostics_.lines.size(), 1u);
    EXPECT_NE(diagnostics_.lines[0].find("no such folder"), std::string::npos);
}

TEST_F(AssetsTest, HundredNumberedSpritesAndOneNamedListAHundredAndOne) {
    for (int level = 100; level >= 1; --level)
        writePng("bg/" + std::to_string(level));
    writePng("bg/extra");

    Assets assets(root_, diagnostics_);
    const auto sprites = assets.loadAll("bg");
    ASSERT_EQ(sprites.size(), 101u);
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(sprites[static_cast<std::size_t>(k)]->path, "bg/" + std::to_string(k + 1));
    EXPECT_EQ(sprites[100]->path, "bg/extra");
    EXPECT_EQ(sprites[0], assets.loadSprite("bg/1"));
    EXPECT_TRUE(diagnostics_.lines.empty());
    // The catalogue then asks for level 101 by number, which does not exist.
    EXPECT_FALSE(assets.loadSprite("bg/101"));
    EXPECT_EQ(diagnostics_.lines.size(), 1u);
}

TEST_F(AssetsTest, DamagedSpriteKeepsItsPlaceInTheListing) {
    writePng("obj/1");
    writeAsset("obj/2.png", "garbage");
    writePng("obj/3");
    Assets assets(root_, diagnostics_);
    EXPECT_EQ(pathsOf(assets.loadAll("obj")),
              (std::vector<std::string>{"obj/1", "<empty>", "obj/3"}));
    ASSERT_EQ(diagnostics_.lines.size(), 1u);
    EXPECT_TRUE(diagnostics_.contains("\"obj/2\""));
}

TEST_F(AssetsTest, MissingFolderGivesEmptyListAndOneDiagnostic) {
    writeAsset("bg/7.png", pngHeader(4, 2));
    Assets assets(root_, diagnostics_);
    for (const char* folder : {"obj/12", "bg/7.png"}) {
        SCOPED_TRACE(folder);
        diagnostics_.lines.clear();
        EXPECT_TRUE(assets.loadAll(folder).empty());
        ASSERT_EQ(diagnostics_.lines.size(), 1u);
        EXPECT_TRUE(diagnostics_.contains('"' + std::string(folder) + '"'));
    }
    fs::create_directories(root_ / "obj/13");
    diagnostics_.lines.clear();
    EXPECT_TRUE(assets.loadAll("obj/13").empty()); // Present but empty: no levels, no fault.
    EXPECT_TRUE(diagnostics_.lines.empty());
}

TEST_F(AssetsTest, ResolvesDataFilesKeepingTheirEnding) {
    writeAsset("scenes/main.json", "{}");
    fs::create_directories(root_ / "scenes/rows");
    Assets assets(root_, diagnostics_);
    EXPECT_EQ(assets.resolveFile("scenes/main.json"), root_ / "scenes/main.json");
    EXPECT_TRUE(diagnostics_.lines.empty());

    for (const char* path : {"scenes/missing.json", "scenes/rows", "../scenes/main.json"}) {
        SCOPED_TRACE(path);
        diagnostics_.lines.clear();
        const auto file = assets.resolveFile(path);
        EXPECT_FALSE(file);
        ASSERT_EQ(diagnostics_.lines.size(), 1u);
        EXPECT_TRUE(diagnostics_.contains('"' + std::string(path) + '"'));
        EXPECT_EQ(file.error(), diagnostics_.lines[0]) << "the caller gets the line reported";
    }
}

} // namespace

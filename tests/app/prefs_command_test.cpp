// The prefs commands on a real data folder: what they print, what they change on disk, and
// how `prefs set` meets a running game.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "app/prefs_command.h"
#include "support/file_fixture.h"
#include "support/png_fixture.h"
#include "support/result_printer.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using app::Options;
using platform::RecordingDiagnostics;
using platform::SettingsStore;
using platform::StoreAccess;
using platform::StoreState;

Options prefs(Options::Mode mode, std::string key = {}, std::string value = {}) {
    Options o;
    o.mode = mode;
    o.prefsKey = std::move(key);
    o.prefsValue = std::move(value);
    return o;
}

using test_support::folderContents;

void writeFile(const fs::path& path, const std::string& bytes) {
    test_support::writeBytes(path, bytes);
}

TEST(PrefsCommand, SetIsRefusedWhileAGameHoldsTheFolderAndNamesIt) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no advisory locks between processes here";
#endif
    test_support::TempFolder folder("prefs");
    RecordingDiagnostics diagnostics;
    SettingsStore game(diagnostics);
    ASSERT_EQ(game.open(folder.path(), StoreAccess::Write, {"twinsight game"}),
              StoreState::Writable);
    game.setInt("Level", 4);
    ASSERT_TRUE(game.flush());
    const auto before = folderContents(folder.path());

    const auto r =
        app::runPrefs(prefs(Options::Mode::PrefsSet, "Level", "9"), folder.path(), diagnostics);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "twinsight: the setting was not saved: the data folder " +
                         folder.path().string() + " is in use by twinsight game (pid " +
                         std::to_string(::getpid()) + "); quit it first\n");
    EXPECT_EQ(folderContents(folder.path()), before);
    EXPECT_EQ(game.getInt("Level"), 4);

    // Reading goes on meanwhile.
    const auto got =
        app::runPrefs(prefs(Options::Mode::PrefsGet, "Level"), folder.path(), diagnostics);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "4\n");
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST(PrefsCommand, SetStoresANumberAsAnIntegerAndTextAsAString) {
    test_support::TempFolder folder("prefs");
    RecordingDiagnostics diagnostics;
    for (auto [key, value] : {std::pair{"Level", "12"}, std::pair{"Sound", "Off"}})
        ASSERT_EQ(
            app::runPrefs(prefs(Options::Mode::PrefsSet, key, value), folder.path(), diagnostics)
                .status,
            0);
    const auto r = app::runPrefs(prefs(Options::Mode::PrefsList), folder.path(), diagnostics);
    EXPECT_EQ(r.out, "Level = 12\nSound = \"Off\"\n");
}

// The store's file keeps UTF-8 only: a key or value of other bytes is refused in one line
// (status 2) and nothing is saved, instead of being stored changed and then never found.
TEST(PrefsCommand, SetRefusesAKeyOrValueThatIsNotUtf8) {
    test_support::TempFolder folder("prefs");
    RecordingDiagnostics diagnostics;
    struct Case {
        std::string key, value, said;
    };
    const Case cases[] = {
        {"k\xff", "v", "its key is not UTF-8 text (byte 2)"},
        {"Name", "v\xc3", "its value is not UTF-8 text (byte 2)"},
        {"Name", "\xc0\xaf", "its value is not UTF-8 text (byte 1)"},         // overlong '/'
        {"Name", "a\xed\xa0\x80", "its value is not UTF-8 text (byte 2)"},    // a surrogate
        {"Name", "\xf4\x90\x80\x80", "its value is not UTF-8 text (byte 1)"}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const auto r = app::runPrefs(prefs(Options::Mode::PrefsSet, c.key, c.value), folder.path(),
                                     diagnostics);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "twinsight: the setting was not saved: " + c.said + "\n");
        EXPECT_FALSE(fs::exists(folder / "settings.json"));
    }
    const std::string text = "Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC \xF0\x9F\x8E\x89";
    ASSERT_EQ(app::runPrefs(prefs(Options::Mode::PrefsSet, text, text), folder.path(), diagnostics)
                  .status,
              0);
    EXPECT_EQ(app::runPrefs(prefs(Options::Mode::PrefsGet, text), folder.path(), diagnostics).out,
              text + "\n");
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST(PrefsCommand, ReadingAFileForAFolderSaysSo) {
    test_support::TempFolder folder("prefs");
    const fs::path file = folder / "plain";
    writeFile(file, R"({"Level": 3})");
    RecordingDiagnostics diagnostics;
    for (const Options& o :
         {prefs(Options::Mode::PrefsList), prefs(Options::Mode::PrefsGet, "x")}) {
        const auto r = app::runPrefs(o, file, diagnostics);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "twinsight: the data folder " + file.string() + " is not a folder\n");
    }
    const auto fresh =
        app::runPrefs(prefs(Options::Mode::PrefsList), folder / "missing", diagnostics);
    EXPECT_EQ(fresh.status, 0) << "a folder not made yet is a fresh install";
}

// One setting is one line, whatever bytes its key and value hold.
TEST(PrefsCommand, ListEscapesWhatCouldBreakOrFakeALine) {
    struct Case {
        std::string key;
        SettingsStore::Value value;
        std::string line;
    };
    const Case cases[] = {
        {std::string("nul\0key", 7), 1, "nul\\0key = 1"},
        {"fake", std::string("x\"\nLevel = 100"), "fake = \"x\\\"\\nLevel = 100\""},
        {"tabs\tand\rreturns", std::string("a\\b\x1b[2J"),
         "tabs\\tand\\rreturns = \"a\\\\b\\x1b[2J\""},
        {"plain",
         std::string("Gr\xC3\xBC\xC3\x9F"
                     "e"),
         "plain = \"Gr\xC3\xBC\xC3\x9F"
         "e\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::prefsListLine(c.key, c.value), c.line);
}

TEST(PrefsCommand, ReadingADamagedFolderChangesNothingAndSpeaksOfNoMemory) {
    test_support::TempFolder folder("prefs");
    writeFile(folder / "settings.json", R"({"Level": 3, "half": 1.5})");
    const auto before = folderContents(folder.path());
    for (int run = 0; run < 5; ++run) {
        RecordingDiagnostics diagnostics;
        const auto list =
            app::runPrefs(prefs(Options::Mode::PrefsList), folder.path(), diagnostics);
        EXPECT_EQ(list.out, "Level = 3\n");
        const auto get =
            app::runPrefs(prefs(Options::Mode::PrefsGet, "half"), folder.path(), diagnostics);
        EXPECT_EQ(get.status, 1);
        EXPECT_EQ(get.err, "twinsight: no setting named \"half\"\n");
        ASSERT_EQ(diagnostics.lines.size(), 2u);
        for (const auto& line : diagnostics.lines)
            EXPECT_EQ(line.find("memory"), std::string::npos) << line;
    }
    EXPECT_EQ(folderContents(folder.path()), before);
}

} // namespace

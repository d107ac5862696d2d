#include "platform/services/settings_store.h"
#include "support/file_fixture.h"
#include "support/result_printer.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Value = SettingsStore::Value;
using Entries = std::map<std::string, Value>;

// Signed 64-bit, like the sizes in the damage table, so comparisons with mainSize mix no
// signedness. Container sizes are cast to this type, or this is cast to them, where the two meet.
constexpr std::int64_t kMiB = 1024 * 1024;

using test_support::folderContents;

std::string readFile(const fs::path& path) {
    return test_support::readBytes(path);
}

// Replaces any earlier content. The assertion needs a function returning void, and a failure
// leaves just this helper: the calling test is marked failed but carries on.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

using test_support::TempFolder;

// What a fresh run finds in `folder`, and the lines it reported on the way. It only reads: the
// test's own store may still hold the folder.
struct Reopened {
    Entries entries;
    std::vector<std::string> lines;
};

// Uses its own store and recorder, so the lines it returns come from this start alone and do not
// mix with those of the test's store. The check is an EXPECT because a fatal assertion cannot be
// used in a function that returns a value.
Reopened reopen(const fs::path& folder) {
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    EXPECT_EQ(store.open(folder, StoreAccess::Read), StoreState::ReadOnly);
    return {store.entries(), diagnostics.lines};
}

// GoogleTest builds a new fixture for each test, so no folder, line or value carries over. Member
// order matters: the recorder is built before the store that is given it, and the store is
// destroyed before both the recorder and the folder.
class SettingsStoreTest : public ::testing::Test {
protected:
    TempFolder folder{"settings-store"};
    RecordingDiagnostics diagnostics;
    SettingsStore store{diagnostics};
};

TEST_F(SettingsStoreTest, MissingKeysReadZeroAndEmptyAndKeysAreCaseSensitive) {
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    // These reads come before any write and must not create entries; the count at the end of the
    // test would show it if they did.
    EXPECT_EQ(store.getInt("Level"), 0);
    EXPECT_EQ(store.getString("Sound"), "");

    store.setInt("Level", 7);
    store.setString("Sound", "On");
    EXPECT_EQ(store.getInt("Level"), 7);
    EXPECT_EQ(store.getInt("level"), 0);
    EXPECT_EQ(store.getInt("LEVEL"), 0);
    EXPECT_EQ(store.getInt("Level "), 0);
    EXPECT_EQ(store.getString("sound"), "");
    EXPECT_EQ(store.getString("Sound"), "On");

    store.setInt("level", 2);
    EXPECT_EQ(store.getInt("Level"), 7) << "a key differing in case is another key";
    // The three entries are "Level", "Sound" and "level". Looking up "LEVEL", "Level " and "sound"
    // added nothing.
    EXPECT_EQ(store.entries().size(), 3u);
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST_F(SettingsStoreTest, WritingTheOtherTypeReplacesTheValue) {
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    store.setInt("k", 5);
    EXPECT_EQ(store.getString("k"), "") << "an integer read as a string";
    store.setString("k", "five");
    EXPECT_EQ(store.getInt("k"), 0) << "a string read as an integer, even one that looks numeric";
    EXPECT_EQ(store.getString("k"), "five");
    // Text made of digits stays a string: "12" reads as 0 through getInt, not as 12.
    store.setString("n", "12");
    EXPECT_EQ(store.getInt("n"), 0);

    // Goes from integer to string and back to integer. A store that kept the two types side by
    // side would still find the old "x" at the end.
    store.setInt("s", 1);
    store.setString("s", "x");
    store.setInt("s", 3);
    EXPECT_EQ(store.getString("s"), "");
    EXPECT_EQ(store.getInt("s"), 3);

    ASSERT_TRUE(store.flush());
    // Comparing the values also compares the type each one holds, so a "12" that came back as the
    // number 12 would fail here.
    EXPECT_EQ(reopen(folder.path()).entries, (Entries{{"k", Value{std::string("five")}},
                                                      {"n", Value{std::string("12")}},
                                                      {"s", Value{3}}}));
}

TEST_F(SettingsStoreTest, WritesAreVisibleAtOnceAndOnlyChangesMakeTheStoreDirty) {
    const std::uint64_t closed = store.revision();
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    EXPECT_NE(store.revision(), closed) << "what there is to read changed";
    EXPECT_FALSE(store.dirty());
    store.setInt("Restart", 1);
    EXPECT_EQ(store.getInt("Restart"), 1);
    EXPECT_TRUE(store.dirty());
    store.setInt("Restart", 0);
    EXPECT_EQ(store.getInt("Restart"), 0) << "the latest write wins before any flush";
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());

    // The game stores the same switch values at every start; they cost no disk write.
    store.setInt("Restart", 0);
    store.setString("Sound", "On");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.flush());
    const std::uint64_t before = store.revision();
    store.setString("Sound", "On");
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.revision(), before) << "nothing new to read";
    store.setString("Sound", "Off");
    EXPECT_TRUE(store.dirty());
    EXPECT_NE(store.revision(), before);
    const std::uint64_t afterString = store.revision();
    store.setInt("Restart", 2);
    EXPECT_NE(store.revision(), afterString);
}

TEST_F(SettingsStoreTest, ARemovedKeyReadsAsNeverWrittenAndStaysGoneAfterAReopen) {
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    store.setInt("MadeStars2", 4);
    store.setString("MadeFinish2", "Finish");
    store.setInt("Level", 3);
    ASSERT_TRUE(store.flush());

    const std::uint64_t before = store.revision();
    store.remove("Absent");
    EXPECT_FALSE(store.dirty()) << "removing a key not held changes nothing";
    EXPECT_EQ(store.revision(), before);
    store.remove("MadeStars2");
    store.remove("MadeFinish2");
    EXPECT_TRUE(store.dirty());
    EXPECT_NE(store.revision(), before);
    EXPECT_EQ(store.getInt("MadeStars2"), 0);
    EXPECT_EQ(store.getString("MadeFinish2"), "");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(reopen(folder.path()).entries, (Entries{{"Level", Value{3}}}));
}

TEST_F(SettingsStoreTest, ValuesRoundTripThroughFlushAndReopen) {
    // Covers both ends of the 32-bit range and text that JSON has to escape. The strings with a
    // NUL inside are given their lengths, 10 and 3, because building them from a plain literal
    // would stop at the NUL. The literal is split after \x9F so that the following "e" is not
    // taken as another hex digit.
    const Entries values = {
        {"max", Value{std::numeric_limits<std::int32_t>::max()}},
        {"min", Value{std::numeric_limits<std::int32_t>::min()}},
        {"zero", Value{0}},
        {"minus one", Value{-1}},
        {"empty", Value{std::string()}},
        {"unicode", Value{std::string("Gr\xC3\xBC\xC3\x9F"
                                      "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\x89")}},
        {"quotes", Value{std::string("say \"hi\" and 'bye'")}},
        {"escapes", Value{std::string("back\\slash\nnew line\ttab\r\x01")}},
        {"json-looking", Value{std::string("{\"Level\": 3}")}},
        {std::string("nul\0inside", 10), Value{std::string("a\0b", 3)}},
        {"k\xC3\xA9y \"\n", Value{42}},
        {"", Value{std::string("the empty key")}},
    };
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    // Picks the setter by the type the value holds, so one table exercises both setters.
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.setInt(key, *i);
        else
            store.setString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(store.flush());

    const Reopened again = reopen(folder.path());
    EXPECT_EQ(again.entries, values);
    EXPECT_TRUE(again.lines.empty());
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST_F(SettingsStoreTest, FileIsOneJsonObjectAndThePreviousGenerationIsTheBackup) {
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    EXPECT_EQ(store.filePath(), folder / "settings.json");
    EXPECT_EQ(store.backupPath(), folder / "settings.json.bak");
    store.setInt("Level", 1);
    store.setString("Sound", "On");
    ASSERT_TRUE(store.flush());
    // The second save turns the first into the backup: settings.json then holds Level 2 and
    // settings.json.bak holds Level 1, each with the unchanged "Sound". One flush alone would not
    // show this.
    store.setInt("Level", 2);
    ASSERT_TRUE(store.flush());

    // Compares parsed JSON rather than text, so the test does not depend on the spacing or key
    // order of the file.
    const auto file = nlohmann::json::parse(readFile(folder / "settings.json"));
    EXPECT_EQ(file, nlohmann::json::parse(R"({"Level": 2, "Sound": "On"})"));
    // Needed besides the comparison above, because the JSON library treats 2 and 2.0 as equal; a
    // level written as a float would pass there.
    EXPECT_TRUE(file["Level"].is_number_integer());
    EXPECT_TRUE(file["Sound"].is_string());
    EXPECT_EQ(nlohmann::json::parse(readFile(folder / "settings.json.bak")),
              nlohmann::json::parse(R"({"Level": 1, "Sound": "On"})"));
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, FreshInstallIsSilentAndWritesNothingButItsLockUntilAValueChanges) {
    // Two levels are missing, so open has to create the parent as well as the folder itself.
    const fs::path nested = folder / "a" / "b";
    ASSERT_EQ(store.open(nested), StoreState::Writable) << "a missing folder is created";
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(store.entries().empty());
    // With nothing changed, flush reports success without writing a file, so callers can call it
    // at any time and read false as a real failure.
    EXPECT_TRUE(store.flush());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(nested))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.lock"});
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST_F(SettingsStoreTest, TemporaryFileLeftByACrashIsDiscardedSilently) {
    writeFile(folder / "settings.json", R"({"Level": 4})");
    // The leftover is cut off in the middle of a key and holds a newer level, 5. The value from
    // settings.json, 4, must win, since the temporary file was not yet the saved one.
    writeFile(folder / "settings.json.tmp", R"({"Level": 5, "Hal)");
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    EXPECT_EQ(store.getInt("Level"), 4);
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST_F(SettingsStoreTest, UnusableFolderKeepsTheStoreInMemoryAndSaysSoOnce) {
    // A path through a regular file cannot become a folder, whoever runs the test (even root).
    writeFile(folder / "plain-file", "x");
    const fs::path unusable = folder / "plain-file" / "data";
    EXPECT_EQ(store.open(unusable), StoreState::MemoryOnly);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find(unusable.string()), std::string::npos)
        << diagnostics.lines[0];

    store.setInt("Level", 3);
    store.setString("Sound", "Off");
    EXPECT_EQ(store.getInt("Level"), 3);
    EXPECT_EQ(store.getString("Sound"), "Off");
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(store.flush().error(),
                  "the settings store keeps this run's settings in memory only");
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(diagnostics.lines.size(), 1u) << "no line per frame";
}

TEST_F(SettingsStoreTest, WriteFailureIsReportedOnceAndTheNextFlushTriesAgain) {
    const fs::path data = folder / "data";
    ASSERT_EQ(store.open(data), StoreState::Writable);
    store.setInt("Level", 9);
    fs::remove_all(data); // the storage went away after the start
    std::vector<std::string> errors;
    for (int frame = 0; frame < 5; ++frame)
        errors.push_back(store.flush().error());
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    // Every failed flush says what the one line said.
    EXPECT_EQ(errors[0].rfind("could not save " + (data / "settings.json").string() + " (", 0), 0u)
        << errors[0];
    EXPECT_EQ(diagnostics.lines[0].rfind("settings store: " + errors[0] + "; ", 0), 0u)
        << diagnostics.lines[0];
    EXPECT_EQ(std::vector<std::string>(5, errors[0]), errors);
    EXPECT_EQ(store.getInt("Level"), 9);
    EXPECT_TRUE(store.dirty());

    fs::create_directory(data);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(diagnostics.lines.size(), 2u) << "one line says the settings are saved again";
    EXPECT_EQ(reopen(data).entries, (Entries{{"Level", Value{9}}}));
}

TEST_F(SettingsStoreTest, StoreTooLargeToReadBackIsNotWrittenOverTheLastGoodFile) {
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    store.setInt("Level", 3);
    ASSERT_TRUE(store.flush());
    const std::string saved = readFile(folder / "settings.json");

    // The value alone is 4,194,304 bytes, which is the whole limit, so its key, quotes and braces
    // are bound to push the file over it.
    store.setString("huge", std::string(static_cast<std::size_t>(4 * kMiB), 'x'));
    EXPECT_FALSE(store.flush());
    // The second refusal must add no line, which the count below checks.
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("4 MiB"), std::string::npos) << diagnostics.lines[0];
    // The refused save must leave the earlier file byte for byte as it was, so a restart would
    // still find Level 3.
    EXPECT_EQ(readFile(folder / "settings.json"), saved);

    // Shrinking the one large value is enough to make the next save succeed, and "Level" is saved
    // along with it.
    store.setString("huge", "small again");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(reopen(folder.path()).entries,
              (Entries{{"Level", Value{3}}, {"huge", Value{std::string("small again")}}}));
}

TEST_F(SettingsStoreTest, FilesSetAsideNeverReplaceEarlierOnes) {
    // The first number is already taken, so the damaged file has to go to bad-2. Reusing bad-1
    // would destroy the earlier copy.
    writeFile(folder / "settings.json.bad-1", "kept from an earlier run");
    writeFile(folder / "settings.json", "{oops");
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    EXPECT_EQ(readFile(folder / "settings.json.bad-1"), "kept from an earlier run");
    EXPECT_EQ(readFile(folder / "settings.json.bad-2"), "{oops");
    EXPECT_EQ(diagnostics.lines.size(), 1u);
}

// How a damaged file is kept: moved aside (gone from its place) or copied aside (still there).
enum class Kept { No, Moved, Copied };

// One damaged store folder: what is found on disk, what the store must start with, and the
// lines it must say about which file.
struct DamageCase {
    const char* name = "";
    // An absent value means the file is not created, while an empty string means a file of zero
    // bytes. The two are different cases: one is reported as missing, the other as empty.
    std::optional<std::string> main = std::nullopt;   // settings.json, when present
    std::optional<std::string> backup = std::nullopt; // settings.json.bak, when present
    Entries expected = {};
    // The damaged files, in the order their lines come; each line starts with that file's path.
    std::vector<const char*> lineFiles = {};
    // Checked only when lineFiles has an entry. The wording of a second line is not compared, just
    // its start and that it is a single line.
    const char* problem = ""; // a fragment of the first line
    Kept mainKept = Kept::No;
    Kept backupKept = Kept::No;
    // The text in main is written first and the file is then extended, so a huge file needs no
    // huge string in the table.
    std::int64_t mainSize = 0; // when > 0, settings.json is extended to this many bytes
};

// GoogleTest finds this by argument lookup and prints the case name in a failure, instead of the
// raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Depth 2 gives {"ok": 1, "deep": [[]]}. The small entry in front shows that a good value survives
// beside one nested far too deep to keep.
std::string deeplyNested(int depth) {
    return R"({"ok": 1, "deep": )" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// A valid store file of exactly `size` bytes, made big by whitespace so that it parses fast.
std::string paddedFileOfSize(std::int64_t size) {
    // The head is 9 bytes and the closing brace 1, so a size of 12 gets 2 spaces: 9 + 2 + 1. The
    // size must be at least 10, or the unsigned subtraction wraps round to an enormous count.
    const std::string head = R"({"big": 1)";
    return head + std::string(static_cast<std::size_t>(size) - head.size() - 1, ' ') + "}";
}

// This text and the values below it describe the same backup, so change both together. They must
// stay above the case table, which copies them during start-up in the order the file defines them.
const std::string kGoodBackup = R"({"Level": 2, "Sound": "Off"})";
const Entries kBackupValues = {{"Level", Value{2}}, {"Sound", Value{std::string("Off")}}};
const char* const kMain = "settings.json";
const char* const kBackup = "settings.json.bak";
// An array rather than a pointer, because the text contains a NUL: sizeof counts past it, and the
// table subtracts 1 for the terminator. The literal is split so that the "E" is not read as part
// of the hex escape.
const char kGarbage[] = "\x7f"
                        "ELF\x01\x00 not json";

// clang-format off
const DamageCase kDamageCases[] = {
    {.name = "TruncatedMainGoodBackup", .main = R"({"Level": 3, "Sound": "On")",
     .backup = kGoodBackup, .expected = kBackupValues,
     .lineFiles = {kMain}, .problem = "truncated", .mainKept = Kept::Moved},
    {.name = "GarbageMainGoodBackup", .main = std::string(kGarbage, sizeof kGarbage - 1),
     .backup = kGoodBackup, .expected = kBackupValues,
     .lineFiles = {kMain}, .problem = "not valid JSON", .mainKept = Kept::Moved},
    {.name = "TrailingTextAfterTheObject", .main = R"({"Level": 3} {"Level": 4})",
     .lineFiles = {kMain}, .problem = "not valid JSON", .mainKept = Kept::Moved},
    {.name = "InvalidUtf8InAString", .main = "{\"Sound\": \"O\xff\"}",
     .backup = kGoodBackup, .expected = kBackupValues,
     .lineFiles = {kMain}, .problem = "not valid JSON", .mainKept = Kept::Moved},
    {.name = "EmptyMainNoBackup", .main = "",
     .lineFiles = {kMain}, .problem = "is empty", .mainKept = Kept::Moved},
    {.name = "MainAnArrayBackupTruncated", .main = "[1, 2, 3]", .backup = R"({"Level": )",
     .lineFiles = {kMain, kBackup}, .problem = "holds an array, not a JSON object",
     .mainKept = Kept::Moved, .backupKept = Kept::Moved},
    {.name = "MainAStringBackupNotJson", .main = R"("Level")", .backup = "Level=2",
     .lineFiles = {kMain, kBackup}, .problem = "holds a string, not a JSON object",
     .mainKept = Kept::Moved, .backupKept = Kept::Moved},
    {.name = "MissingMainGoodBackup", .backup = kGoodBackup, .expected = kBackupValues,
     .lineFiles = {kMain}, .problem = "is missing"},
    {.name = "MissingMainDamagedBackup", .backup = "{{",
     .lineFiles = {kBackup}, .problem = "not valid JSON", .backupKept = Kept::Moved},
    {.name = "WrongTypesKeepTheGoodEntries",
     .main = R"({"Level": 5, "Sound": "On", "list": [1], "half": 1.5, "whole float": 2.0,
                 "big": 2147483648, "small": -2147483649, "huge": 99999999999999999999999,
                 "object": {"Level": 1}, "flag": true, "nothing": null,
                 "max": 2147483647, "min": -2147483648})",
     .expected = {{"Level", Value{5}}, {"Sound", Value{std::string("On")}},
                  {"max", Value{std::numeric_limits<std::int32_t>::max()}},
                  {"min", Value{std::numeric_limits<std::int32_t>::min()}}},
     .lineFiles = {kMain}, .problem = "has 9 entries", .mainKept = Kept::Copied},
    {.name = "DeeplyNestedValue", .main = deeplyNested(100000), .expected = {{"ok", Value{1}}},
     .lineFiles = {kMain}, .problem = "\"deep\" (an array)", .mainKept = Kept::Copied},
    {.name = "BadMainBackupWithAWrongType", .main = "nope", .backup = R"({"Level": 6, "x": [1]})",
     .expected = {{"Level", Value{6}}},
     .lineFiles = {kMain, kBackup}, .problem = "not valid JSON",
     .mainKept = Kept::Moved, .backupKept = Kept::Copied},
    {.name = "LargestAcceptedFile", .main = paddedFileOfSize(4 * kMiB),
     .expected = {{"big", Value{1}}}},
    {.name = "OneByteOverTheLimit", .main = R"({"big": ")", .backup = kGoodBackup,
     .expected = kBackupValues, .lineFiles = {kMain}, .problem = "larger than the 4 MiB",
     .mainKept = Kept::Moved, .mainSize = 4 * kMiB + 1},
    // Sparse, so the test costs no disk; a store that read it whole would need 1 GiB of memory.
    {.name = "EnormousMain", .main = R"({"big": ")", .backup = kGoodBackup,
     .expected = kBackupValues, .lineFiles = {kMain}, .problem = "larger than the 4 MiB",
     .mainKept = Kept::Moved, .mainSize = 1024 * kMiB},
};
// clang-format on

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {};

// Checks that a damaged file is kept aside byte for byte (size and head only for big files).
void expectKept(const fs::path& place, const std::string& original, std::int64_t size, Kept kept) {
    // The number 1 is right because each damage case starts in a new folder with no earlier
    // copies.
    const fs::path aside = fs::path(place.string() + ".bad-1");
    if (kept == Kept::No) {
        EXPECT_FALSE(fs::exists(aside)) << aside;
        return;
    }
    ASSERT_TRUE(fs::exists(aside)) << aside;
    // A moved file must be gone from its place, while a copied one must still be there. This holds
    // only until the next flush, which may write a new file at the same place.
    EXPECT_EQ(fs::exists(place), kept == Kept::Copied) << place;
    // For an extended file, checks the full length and then just the bytes that were written at
    // the start. Reading the rest would pull up to 1 GiB into memory.
    if (size > 0) {
        EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(aside)), size);
        std::ifstream in(aside, std::ios::binary);
        std::string head(original.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, original);
    } else {
        EXPECT_EQ(readFile(aside), original);
    }
}

TEST_P(DamagedStoreTest, RecoversWhatCanBeRecoveredAndKeepsTheDamagedFile) {
    const DamageCase& c = GetParam();
    TempFolder folder("settings-store");
    if (c.main) {
        // Must come before the resize below, which extends an existing file and keeps this text at
        // its head.
        writeFile(folder / kMain, *c.main);
        if (c.mainSize > 0)
            fs::resize_file(folder / kMain, static_cast<std::uintmax_t>(c.mainSize));
    }
    if (c.backup)
        writeFile(folder / kBackup, *c.backup);

    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    // In the case with wrong types, 13 entries are found and 4 are kept. The 9 dropped ones
    // include 2147483648, one above the largest 32-bit value, and 2.0, which is a float although
    // it is whole.
    EXPECT_EQ(store.entries(), c.expected);

    // Fatal, because the loop below indexes the recorded lines by the number expected.
    ASSERT_EQ(diagnostics.lines.size(), c.lineFiles.size());
    for (std::size_t i = 0; i < c.lineFiles.size(); ++i) {
        // The space at the end matters: without it, a line about settings.json.bak would also pass
        // as one about settings.json.
        const std::string expectedStart =
            "settings store: " + (folder / c.lineFiles[i]).string() + " ";
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test.
        EXPECT_EQ(diagnostics.lines[i].rfind(expectedStart, 0), 0u) << diagnostics.lines[i];
        EXPECT_EQ(diagnostics.lines[i].find('\n'), std::string::npos) << diagnostics.lines[i];
    }
    if (!c.lineFiles.empty()) {
        EXPECT_NE(diagnostics.lines[0].find(c.problem), std::string::npos) << diagnostics.lines[0];
    }
    // Has to run before the flush below, which puts a new settings.json where a moved one used to
    // be.
    if (c.main)
        expectKept(folder / kMain, *c.main, c.mainSize, c.mainKept);
    if (c.backup)
        expectKept(folder / kBackup, *c.backup, 0, c.backupKept);

    // A recovery writes a sound file at the next flush, after which a start finds nothing wrong.
    EXPECT_EQ(store.dirty(), !c.lineFiles.empty());
    // Also expected to succeed for the largest accepted file, the one case that reports nothing
    // and leaves the store clean.
    ASSERT_TRUE(store.flush());
    const Reopened again = reopen(folder.path());
    EXPECT_EQ(again.entries, c.expected);
    // The message is built only on failure, when there is at least one line, so front() is not
    // called on an empty list.
    EXPECT_TRUE(again.lines.empty()) << again.lines.front();
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(SettingsStore, DamagedStoreTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreMessageTest, NamesTheDroppedKeysReadably) {
    TempFolder folder("settings-store");
    // The doubled backslash puts a JSON escape in the file, so the key itself holds a real line
    // break once parsed. The report must show it escaped again to stay on one line.
    std::string text =
        "{\"Level\": 1, \"line\\nbreak\": [], \"" + std::string(200, 'k') + "\": null";
    for (int i = 0; i < 20; ++i)
        text += ", \"extra" + std::to_string(i) + "\": true";
    writeFile(folder / kMain, text + "}");

    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    const std::string& line = diagnostics.lines[0];
    // The 22 are the key with the line break, the key of 200 letters and the 20 extra ones.
    // "Level" is good and is not counted. With 14 left over as "more", 8 are named.
    EXPECT_NE(line.find("has 22 entries"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("line\nbreak" (an array))"), std::string::npos) << line;
    EXPECT_NE(line.find("(null)"), std::string::npos) << line;
    EXPECT_NE(line.find("and 14 more"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_LT(line.size(), 600u) << "a long key is cut short";
    EXPECT_EQ(store.getInt("Level"), 1);
}

// The cases below are filled in by position, so the order of these fields must match them.
struct ReadOnlyCase {
    const char* name;
    std::optional<std::string> main;
    std::optional<std::string> backup;
    Entries expected;
    const char* said; // A fragment of the first line.
};

class ReadOnlyOpenTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// A store opened to read (prefs get, prefs list) changes nothing on disk, however damaged the
// folder: no copy kept aside, nothing moved, no lock or temporary file, and no word of memory.
TEST_P(ReadOnlyOpenTest, ChangesNothingOnDiskAndSaysWhatItFound) {
    const ReadOnlyCase& c = GetParam();
    TempFolder folder("settings-store");
    if (c.main)
        writeFile(folder / "settings.json", *c.main);
    if (c.backup)
        writeFile(folder / "settings.json.bak", *c.backup);
    // A snapshot of file names and contents, taken after the setup and compared once all the
    // stores are gone.
    const auto before = folderContents(folder.path());
    // Three separate starts must report the same thing each time: reading repairs nothing, so the
    // damage is still there for the next one.
    for (int run = 0; run < 3; ++run) {
        RecordingDiagnostics diagnostics;
        SettingsStore store(diagnostics);
        EXPECT_EQ(store.open(folder.path(), StoreAccess::Read), StoreState::ReadOnly);
        EXPECT_EQ(store.entries(), c.expected);
        ASSERT_EQ(diagnostics.lines.size(), 1u);
        EXPECT_NE(diagnostics.lines[0].find(c.said), std::string::npos) << diagnostics.lines[0];
        EXPECT_EQ(diagnostics.lines[0].find("memory"), std::string::npos) << diagnostics.lines[0];
        // The value can be set on a read-only store, but the flush must refuse it, and the final
        // comparison shows that it did not reach the disk.
        store.setInt("Level", 99);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_EQ(folderContents(folder.path()), before);
}

// The test asserts exactly one line per open, so a case added here must have a single thing to
// report.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, ReadOnlyOpenTest,
    ::testing::Values(ReadOnlyCase{"AnEntryItCannotHold",
                                   R"({"Level": 2, "list": [1]})",
                                   std::nullopt,
                                   {{"Level", Value{2}}},
                                   "\"list\" (an array); ignored it"},
                      ReadOnlyCase{"TruncatedMainGoodBackup",
                                   R"({"Level": 3)",
                                   R"({"Level": 2})",
                                   {{"Level", Value{2}}},
                                   "recovered 1 setting from the backup"},
                      ReadOnlyCase{
                          "MissingMainDamagedBackup", std::nullopt, "{{", {}, "left it as it is"},
                      ReadOnlyCase{"ARepeatedKey",
                                   R"({"Level": 2, "Level": 4})",
                                   std::nullopt,
                                   {{"Level", Value{4}}},
                                   "names 1 key more than once: \"Level\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOnlyOpen, OfAMissingFolderCreatesNothing) {
    TempFolder folder("settings-store");
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    // A folder that does not exist counts as an empty store when reading: no error, no line and no
    // folder made, unlike an open for writing.
    EXPECT_EQ(store.open(folder / "none", StoreAccess::Read), StoreState::ReadOnly);
    EXPECT_FALSE(fs::exists(folder / "none"));
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST(DamagedStoreCopies, OnlyTheNewestThreeAreKept) {
    TempFolder folder("settings-store");
    // Numbering goes on from the highest copy present rather than filling the gap below it. The
    // five starts make copies 8 to 12, and the newest three are 10, 11 and 12, holding the texts
    // numbered 2, 3 and 4. The old copy 7 is dropped as well.
    writeFile(folder / "settings.json.bad-7", "an old copy");
    for (int start = 0; start < 5; ++start) {
        writeFile(folder / "settings.json", "{damaged " + std::to_string(start));
        RecordingDiagnostics diagnostics;
        SettingsStore store(diagnostics);
        ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
        ASSERT_TRUE(store.flush());
    }
    std::vector<std::string> kept;
    for (const auto& [name, bytes] : folderContents(folder.path()))
        if (name.rfind("settings.json.bad-", 0) == 0)
            kept.push_back(name + ": " + bytes);
    EXPECT_EQ(kept, (std::vector<std::string>{"settings.json.bad-10: {damaged 2",
                                              "settings.json.bad-11: {damaged 3",
                                              "settings.json.bad-12: {damaged 4"}));
}

TEST_F(SettingsStoreTest, AValueOfTheOtherKindReadsAsNothingAndIsSaidOncePerKey) {
    writeFile(folder / "settings.json", R"({"LevelStart1": "5", "Sound": 1})");
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    // Repeats the reads as a game loop would. Six mismatched reads must give two lines, one for
    // each key.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store.getInt("LevelStart1"), 0);
        EXPECT_EQ(store.getString("Sound"), "");
    }
    // Compares the full text, so any change to the wording of these messages has to be made here
    // too.
    EXPECT_EQ(diagnostics.lines,
              (std::vector<std::string>{
                  "settings store: the setting \"LevelStart1\" holds the string \"5\" where a "
                  "number is read; it reads as 0",
                  "settings store: the setting \"Sound\" holds the number 1 where a string is "
                  "read; it reads as \"\""}));
    EXPECT_FALSE(store.dirty()) << "reading repairs nothing";
}

TEST_F(SettingsStoreTest, ARepeatedKeyIsSaidOnceAndTheSavedFileHoldsItOnce) {
    // "Level" appears three times and "Sound" twice. The report counts keys, not appearances, so
    // it says 2, and the last values, 4 and "Off", are the ones kept.
    writeFile(folder / "settings.json",
              R"({"Level": 2, "Sound": "On", "Level": 3, "Sound": "Off", "Level": 4})");
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    EXPECT_EQ(store.entries(),
              (Entries{{"Level", Value{4}}, {"Sound", Value{std::string("Off")}}}));
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("names 2 keys more than once: \"Level\", \"Sound\"; "
                                        "the last value of each counts, kept the original file"),
              std::string::npos)
        << diagnostics.lines[0];
    // Loading the repeated keys must leave something to save: this flush rewrites the file with
    // each key once, so the next start has nothing to report.
    ASSERT_TRUE(store.flush());
    const Reopened again = reopen(folder.path());
    EXPECT_TRUE(again.lines.empty()) << again.lines.front();
    EXPECT_EQ(again.entries, store.entries());
}

// A compact store of 4.1 MB is read; written indented it would pass the 4 MiB a file may hold,
// so it is written compact, and every later save works.
TEST_F(SettingsStoreTest, WhatLoadsCanBeSaved) {
    // Each entry takes 132 bytes plus its key, which makes 4,128,891 bytes in compact form, under
    // the limit of 4,194,304. Indenting by two adds 4 bytes per entry and takes it to 4,248,892,
    // over the limit.
    constexpr int kKeys = 30000;
    nlohmann::json doc = nlohmann::json::object();
    for (int k = 0; k < kKeys; ++k)
        doc["k" + std::to_string(k)] = std::string(126, 'v');
    const std::string compact = doc.dump();
    // These two checks guard the premise. If the sizes above were changed so that both forms fit,
    // the test would still pass but would prove nothing.
    ASSERT_LT(static_cast<std::int64_t>(compact.size()), 4 * kMiB);
    ASSERT_GT(static_cast<std::int64_t>(doc.dump(2).size()), 4 * kMiB);
    writeFile(folder / "settings.json", compact);
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    ASSERT_EQ(store.entries().size(), static_cast<std::size_t>(kKeys));
    store.setInt("Level", 2);
    ASSERT_TRUE(store.flush());
    // Saves a second time, because the file the first save wrote must also leave room for later
    // ones.
    store.setInt("Level", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_LE(static_cast<std::int64_t>(fs::file_size(folder / "settings.json")), 4 * kMiB);
    const Reopened again = reopen(folder.path());
    EXPECT_EQ(again.entries.size(), static_cast<std::size_t>(kKeys + 1));
    EXPECT_TRUE(diagnostics.lines.empty()) << diagnostics.lines.front();
}

// --- links and other files in the data folder --------------------------------------------------

// Whatever stands at settings.lock in place of the store's own file (a link, a second name of a
// file elsewhere, a FIFO) is refused in one line and never written: the folder is then kept in
// memory only, and the file it leads to keeps its bytes.
TEST_F(SettingsStoreTest, ALockThatIsNotTheStoresOwnFileIsRefusedAndNeverWritten) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& lock, const fs::path& target);
        const char* said;
    };
    const Case cases[] = {
        {"a symbolic link", [](const fs::path& l, const fs::path& t) { fs::create_symlink(t, l); },
         "settings.lock is a symbolic link"},
#ifndef __EMSCRIPTEN__ // node's file system under emscripten has neither hard links nor FIFOs
        {"a hard link", [](const fs::path& l, const fs::path& t) { fs::create_hard_link(t, l); },
         "settings.lock has another name (a hard link) elsewhere"},
        {"a FIFO",
         [](const fs::path& l, const fs::path&) { ASSERT_EQ(::mkfifo(l.c_str(), 0600), 0); },
         "settings.lock is not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder data{"store-lock"};
        const fs::path notes = folder / "notes.txt";
        writeFile(notes, "the player's own notes\n");
        writeFile(data / "settings.json", R"({"Level": 4})");
        c.make(data / "settings.lock", notes);

        RecordingDiagnostics lines;
        SettingsStore victim(lines);
        EXPECT_EQ(victim.open(data.path()), StoreState::MemoryOnly);
        EXPECT_EQ(victim.getInt("Level"), 4) << "what was saved still loads";
        victim.setInt("Level", 5);
        EXPECT_FALSE(victim.flush());
        EXPECT_EQ(readFile(notes), "the player's own notes\n");
        EXPECT_EQ(readFile(data / "settings.json"), R"({"Level": 4})");
        ASSERT_EQ(lines.lines.size(), 1u);
        EXPECT_NE(lines.lines[0].find(c.said), std::string::npos) << lines.lines[0];
        EXPECT_NE(lines.lines[0].find("in memory only"), std::string::npos) << lines.lines[0];
    }
}

// A link at settings.json or its backup is not followed, for reading or for writing: it is set
// aside as a damaged file would be (the link itself, not what it leads to), and the store goes on
// with what it can trust. The backup of a later save is always a regular file.
TEST_F(SettingsStoreTest, ALinkedStoreFileIsSetAsideAndWhatItLeadsToIsLeftAlone) {
    const fs::path outside = folder / "outside.json";
    const std::string outsideText = R"({"Level": 99, "Secret": "theirs"})";
    writeFile(outside, outsideText);
    const fs::path data = folder / "data";
    fs::create_directories(data);
    writeFile(data / "settings.json.bak", R"({"Level": 3})");
    fs::create_symlink(outside, data / "settings.json");

    ASSERT_EQ(store.open(data), StoreState::Writable);
    EXPECT_EQ(store.getInt("Level"), 3) << "recovered from the backup, not read through the link";
    EXPECT_EQ(store.getString("Secret"), "");
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("is a symbolic link"), std::string::npos)
        << diagnostics.lines[0];
    EXPECT_TRUE(fs::is_symlink(data / "settings.json.bad-1")) << "the link itself went aside";

    store.setInt("Level", 5);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.flush()); // nothing new: no second generation
    store.setInt("Level", 6);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(outside), outsideText);
    for (const char* name : {"settings.json", "settings.json.bak"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / name))) << name;
    }
    EXPECT_EQ(reopen(data).entries, (Entries{{"Level", 6}}));

    // A backup that is a link is refused in the same way when it is all there is.
    TempFolder second{"store-link"};
    fs::create_symlink(outside, second / "settings.json.bak");
    const Reopened read = reopen(second.path());
    EXPECT_TRUE(read.entries.empty());
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_NE(read.lines[0].find("is a symbolic link"), std::string::npos) << read.lines[0];
    EXPECT_EQ(readFile(outside), outsideText);
}

// Names that a save creates, taken beforehand by links (a temporary file's next name, the
// backup's), are never written through.
TEST_F(SettingsStoreTest, ASaveWritesThroughNoLinkPlantedAtTheNamesItCreates) {
    const fs::path target = folder / "target.txt";
    writeFile(target, "keep");
    const fs::path data = folder / "data";
    ASSERT_EQ(store.open(data), StoreState::Writable);
    store.setInt("Level", 1);
    ASSERT_TRUE(store.flush());
    const std::string stem = "settings.json.tmp-" + std::to_string(::getpid()) + "-";
    for (int serial = 0; serial < 3; ++serial)
        fs::create_symlink(target, data / (stem + std::to_string(serial)));
    fs::remove(data / "settings.json.bak");
    fs::create_symlink(target, data / "settings.json.bak");

    store.setInt("Level", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(target), "keep");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "settings.json.bak")));
    EXPECT_EQ(readFile(data / "settings.json.bak"), storeFileText({{"Level", 1}}));
    EXPECT_EQ(reopen(data).entries, (Entries{{"Level", 2}}));
}

// Whatever text loads, the text a flush writes for its entries loads as the same entries and
// is no longer than the limit when the text was within it.
TEST(StoreText, ParsedEntriesWriteBackAsTheSameEntries) {
    const std::string texts[] = {
        R"({"a": 1, "b": "x", "a": 2})",
        R"({"\u00e9t\u00e9": "\ud83c\udf89", "esc\/aped": "\"q\"\n"})",
        R"({"min": -2147483648, "max": 2147483647, "zero": -0})",
        "{}",
    };
    for (const std::string& text : texts) {
        const Result<StoreContents> parsed = parseStoreText(text);
        ASSERT_TRUE(parsed) << text << ": " << parsed.error();
        std::map<std::string, Value> entries(parsed->entries.begin(), parsed->entries.end());
        for (const auto& [key, value] : parsed->entries)
            entries[key] = value; // The last of a repeated key wins.
        const Result<StoreContents> again = parseStoreText(storeFileText(entries));
        ASSERT_TRUE(again) << text << ": " << again.error();
        EXPECT_EQ(Entries(again->entries.begin(), again->entries.end()), entries) << text;
    }
}

} // namespace
} // namespace platform

// The settings store through a file layer that records every call and can make any of them
// fail: the order that makes a save durable, a damaged file that cannot be moved aside, a
// read-only mount, and the folder's lock between writers.
#include "platform/services/settings_store.h"
#include "support/file_fixture.h"
#include "support/png_fixture.h"
#include "support/result_printer.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

using test_support::readBytes;
using test_support::writeBytes;

/// The real file system, with a trace of the calls that change files ("write
/// settings.json.tmp-7-0", "fsync .", "rename settings.json.tmp-7-0 settings.json"; paths relative
/// to the store's folder) and a hook that makes a call fail with an errno of its choosing.
class TracingFiles : public StoreFiles {
public:
    explicit TracingFiles(fs::path folder) : folder_(std::move(folder)) {}

    std::vector<std::string> calls;
    /// Given the call's name and its path (relative), returns the errno to fail with, or 0.
    std::function<int(std::string_view call, const std::string& path)> fail =
        [](std::string_view, const std::string&) { return 0; };

    int open(const fs::path& path, int flags, mode_t mode) override {
        const std::string name = shown(path);
        if (failed((flags & O_CREAT) ? "create" : "open", name))
            return -1;
        const int fd = StoreFiles::open(path, flags, mode);
        if (fd >= 0)
            names_[fd] = name;
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        calls.push_back("write " + names_[fd]);
        return StoreFiles::write(fd, data, size);
    }
    int fsync(int fd) override {
        calls.push_back("fsync " + names_[fd]);
        return StoreFiles::fsync(fd);
    }
    int rename(const fs::path& from, const fs::path& to) override {
        if (failed("rename", shown(from)))
            return -1;
        calls.push_back("rename " + shown(from) + " " + shown(to));
        return StoreFiles::rename(from, to);
    }
    int link(const fs::path& from, const fs::path& to) override {
        if (failed("link", shown(from)))
            return -1;
        calls.push_back("link " + shown(from) + " " + shown(to));
        return StoreFiles::link(from, to);
    }
    int unlink(const fs::path& path) override {
        if (failed("unlink", shown(path)))
            return -1;
        calls.push_back("unlink " + shown(path));
        return StoreFiles::unlink(path);
    }

    /// The position of the first call from `from` on that starts with `prefix`; npos if none.
    std::size_t find(std::string_view prefix, std::size_t from = 0) const {
        for (std::size_t k = from; k < calls.size(); ++k)
            if (calls[k].rfind(prefix, 0) == 0)
                return k;
        return std::string::npos;
    }

private:
    std::string shown(const fs::path& path) const {
        return path.lexically_relative(folder_).generic_string();
    }
    bool failed(std::string_view call, const std::string& path) {
        const int err = fail(call, path);
        if (err == 0)
            return false;
        calls.push_back(std::string(call) + " " + path + " FAILED");
        errno = err;
        return true;
    }

    fs::path folder_;
    std::map<int, std::string> names_;
};

// The name of the temporary file a save writes, from its first write in the trace.
std::string temporaryOf(const TracingFiles& files) {
    const std::size_t w = files.find("write settings.json.tmp");
    return w == std::string::npos ? "" : files.calls[w].substr(std::string("write ").size());
}

struct OrderCase {
    const char* name;
    bool linksRefused; // The file system has no hard links: the backup is a copy.
};

class DurabilityOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Write the new file, fsync it, keep the backup, rename it over the store, fsync the folder: a
// crash at any point leaves a whole generation, and a power cut loses nothing that was renamed.
TEST_P(DurabilityOrderTest, WriteFsyncRenameThenFsyncTheFolder) {
    TempFolder folder("store-files");
    TracingFiles files(folder.path());
    if (GetParam().linksRefused)
        files.fail = [](std::string_view call, const std::string&) {
            return call == "link" ? EPERM : 0;
        };
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics, files);
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    store.setInt("Level", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("Level", 2); // This save has a generation to keep as the backup.
    files.calls.clear();
    ASSERT_TRUE(store.flush());

    const std::string temp = temporaryOf(files);
    ASSERT_FALSE(temp.empty());
    std::size_t lastWrite = 0;
    for (std::size_t k = 0; k < files.calls.size(); ++k)
        if (files.calls[k] == "write " + temp)
            lastWrite = k;
    const std::size_t synced = files.find("fsync " + temp);
    const std::size_t renamed = files.find("rename " + temp + " settings.json");
    const std::size_t folderSynced =
        renamed == std::string::npos ? renamed : files.find("fsync .", renamed);
    ASSERT_NE(synced, std::string::npos) << "the new file is never fsynced";
    ASSERT_NE(renamed, std::string::npos);
    ASSERT_NE(folderSynced, std::string::npos) << "the folder is never fsynced after the rename";
    EXPECT_LT(lastWrite, synced);
    EXPECT_LT(synced, renamed);
    EXPECT_LT(renamed, folderSynced);

    // The backup is whole before the store file is replaced: a second link, or a synced copy.
    if (GetParam().linksRefused) {
        const std::size_t copied = files.find("fsync settings.json.bak");
        EXPECT_LT(files.find("write settings.json.bak"), copied);
        EXPECT_LT(copied, renamed);
    } else {
        EXPECT_LT(files.find("link settings.json settings.json.bak"), renamed);
    }
    EXPECT_EQ(readBytes(folder / "settings.json.bak"), "{\n  \"Level\": 1\n}\n");
    EXPECT_TRUE(diagnostics.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Backups, DurabilityOrderTest,
                         ::testing::Values(OrderCase{"BackupByLink", false},
                                           OrderCase{"BackupByCopy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged store that cannot be moved aside stays where it is, but it is no generation: it is
// never read as settings and never becomes the backup in place of the good one.
TEST(DamagedStoreLeftInPlace, NeverReplacesTheGoodBackup) {
    TempFolder folder("store-files");
    const std::string goodBackup = R"({"Level": 7, "Sound": "Off"})";
    writeBytes(folder / "settings.json", "{\"Level\": 9, \"Sou");
    writeBytes(folder / "settings.json.bak", goodBackup);
    TracingFiles files(folder.path());
    files.fail = [](std::string_view call, const std::string& path) {
        return call == "rename" && path == "settings.json" ? EACCES : 0;
    };
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics, files);
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("could not move it aside"), std::string::npos)
        << diagnostics.lines[0];
    EXPECT_EQ(store.getInt("Level"), 7) << "the settings come from the backup";
    EXPECT_EQ(store.getString("Sound"), "Off");

    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readBytes(folder / "settings.json.bak"), goodBackup) << "the backup survives";
    EXPECT_EQ(files.find("link settings.json settings.json.bak"), std::string::npos);
    SettingsStore again(diagnostics);
    again.open(folder.path(), StoreAccess::Read);
    EXPECT_EQ(again.getInt("Level"), 7);

    // From now on settings.json is a generation of this store's own, and backs up the next.
    store.setInt("Level", 8);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readBytes(folder / "settings.json.bak"),
              "{\n  \"Level\": 7,\n  \"Sound\": \"Off\"\n}\n");
}

// On a read-only mount every call that would change the folder fails with EROFS.
void failWritesAsOnAReadOnlyMount(TracingFiles& files) {
    files.fail = [](std::string_view call, const std::string&) {
        return call == "create" || call == "rename" || call == "unlink" || call == "link" ? EROFS
                                                                                          : 0;
    };
}

// On a read-only mount every create fails; the line says so and names nothing that is not there.
TEST(ReadOnlyMount, OneLineWithTheRealReason) {
    TempFolder folder("store-files");
    writeBytes(folder / "settings.json", R"({"Level": 3})");
    TracingFiles files(folder.path());
    failWritesAsOnAReadOnlyMount(files);
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics, files);
    EXPECT_EQ(store.open(folder.path()), StoreState::MemoryOnly);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    const std::string& line = diagnostics.lines[0];
    EXPECT_NE(line.find("Read-only file system"), std::string::npos) << line;
    EXPECT_NE(line.find("in memory only"), std::string::npos) << line;
    EXPECT_EQ(line.find(".tmp"), std::string::npos) << line;
    EXPECT_EQ(store.getInt("Level"), 3);
    store.setInt("Level", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(diagnostics.lines.size(), 1u);
}

// prefs get and prefs list on a read-only mount: they read, try nothing that writes, and so have
// nothing to say about memory or the folder.
TEST(ReadOnlyMount, AStoreOpenedToReadSaysNothing) {
    TempFolder folder("store-files");
    writeBytes(folder / "settings.json", R"({"Level": 3})");
    TracingFiles files(folder.path());
    failWritesAsOnAReadOnlyMount(files);
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics, files);
    EXPECT_EQ(store.open(folder.path(), StoreAccess::Read), StoreState::ReadOnly);
    EXPECT_EQ(store.getInt("Level"), 3);
    EXPECT_TRUE(diagnostics.lines.empty()) << diagnostics.lines.front();
    EXPECT_TRUE(files.calls.empty()) << files.calls.front();
}

// --- one writer per folder ------------------------------------------------------------------

// The browser runs one game in one process: its file system takes every lock.
#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_LOCKS() GTEST_SKIP() << "no advisory locks between processes here"
#else
#define SKIP_WITHOUT_LOCKS() static_cast<void>(0)
#endif

TEST(FolderLock, ASecondWriterFindsTheFolderBusyAndTouchesNothing) {
    SKIP_WITHOUT_LOCKS();
    TempFolder folder("store-files");
    RecordingDiagnostics diagnostics;
    SettingsStore game(diagnostics);
    ASSERT_EQ(game.open(folder.path(), StoreAccess::Write, {"twinsight game"}),
              StoreState::Writable);
    game.setInt("Level", 5);
    ASSERT_TRUE(game.flush());
    const std::string saved = readBytes(folder / "settings.json");

    TracingFiles files(folder.path());
    SettingsStore second(diagnostics, files);
    const auto opened = second.open(folder.path(), StoreAccess::Write, {"twinsight game"});
    EXPECT_FALSE(opened);
    EXPECT_EQ(second.state(), StoreState::Busy);
    EXPECT_EQ(second.lockHolder().name, "twinsight game");
    EXPECT_EQ(second.lockHolder().pid, static_cast<long>(::getpid()));
    EXPECT_EQ(opened.error(), "the data folder " + folder.path().string() +
                                  " is in use by twinsight game (pid " +
                                  std::to_string(::getpid()) + ")");
    EXPECT_EQ(second.busyReason(), opened.error());
    EXPECT_TRUE(second.entries().empty()) << "a busy store reads nothing";
    second.setInt("Level", 1);
    EXPECT_FALSE(second.flush());
    EXPECT_TRUE(files.calls.empty()) << files.calls.front();
    EXPECT_EQ(readBytes(folder / "settings.json"), saved);

    // A reader may read while the game writes.
    SettingsStore reader(diagnostics);
    EXPECT_EQ(reader.open(folder.path(), StoreAccess::Read), StoreState::ReadOnly);
    EXPECT_EQ(reader.getInt("Level"), 5);
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST(FolderLock, IsHeldForTheStoresLifeAndThenFree) {
    SKIP_WITHOUT_LOCKS();
    TempFolder folder("store-files");
    RecordingDiagnostics diagnostics;
    {
        SettingsStore first(diagnostics);
        ASSERT_EQ(first.open(folder.path()), StoreState::Writable);
        SettingsStore second(diagnostics);
        EXPECT_FALSE(second.open(folder.path()));
        EXPECT_EQ(second.state(), StoreState::Busy);
    }
    SettingsStore later(diagnostics);
    EXPECT_EQ(later.open(folder.path()), StoreState::Writable);
}

// Brief writers (prefs commands) that race on one folder wait their turn: every one of them
// saves, and no write is lost to another's save of an older state.
TEST(FolderLock, RacingBriefWritersLoseNothing) {
    SKIP_WITHOUT_LOCKS();
    TempFolder folder("store-files");
    constexpr int kWriters = 8;
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> ready{0};
        std::atomic<int> saved{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] {
                RecordingDiagnostics diagnostics;
                SettingsStore store(diagnostics);
                ++ready;
                while (ready < kWriters)
                    std::this_thread::yield();
                if (store.open(folder.path(), StoreAccess::Write, {"test writer", true}) !=
                    StoreState::Writable)
                    return;
                store.setInt("round" + std::to_string(round) + "-writer" + std::to_string(w), w);
                // Holds the folder a little, as a slow disk would.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                saved += store.flush() ? 1 : 0;
            });
        for (auto& t : writers)
            t.join();
        EXPECT_EQ(saved, kWriters) << "round " << round;
    }
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    store.open(folder.path(), StoreAccess::Read);
    EXPECT_EQ(store.entries().size(), static_cast<std::size_t>(kWriters * kRounds));
}

// Every temporary file has a name of its writer's own, and the writability probe of open() is
// never the file that a save renames into place.
TEST(FolderLock, TemporaryFilesAndTheProbeHaveNamesOfTheirOwn) {
    TempFolder folder("store-files");
    writeBytes(folder / "settings.json.tmp", "{\"left by\": \"an old crash\"}");
    TracingFiles files(folder.path());
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics, files);
    ASSERT_EQ(store.open(folder.path()), StoreState::Writable);
    std::vector<std::string> probes;
    for (const std::string& call : files.calls)
        if (call.rfind("unlink ", 0) == 0)
            probes.push_back(call.substr(7));
    store.setInt("Level", 1);
    ASSERT_TRUE(store.flush());
    const std::string temp = temporaryOf(files);
    EXPECT_EQ(temp.rfind("settings.json.tmp-" + std::to_string(::getpid()) + "-", 0), 0u) << temp;
    for (const std::string& probe : probes)
        EXPECT_NE(probe, temp);
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp")) << "a crash's leftover is removed";
    EXPECT_TRUE(diagnostics.lines.empty());
}

} // namespace
} // namespace platform

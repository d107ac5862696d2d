// Kills a process that saves the store every frame at many different points, and checks what
// the next start finds. fork() is safe here because nothing in this test starts a thread first;
// ctest runs each test in a process of its own. It runs for a while: ctest label "kill".
#include "platform/services/settings_store.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 1000;
// Enough keys of about 70 bytes each to make the store file a few KB.
constexpr int kBulkKeys = 50;
// Kill delays, in microseconds: from the fork (lands anywhere from start-up to the first
// frames), or from the first saved frame (lands inside later saves).
constexpr int kMaxDelayFromForkUs = 3000;
constexpr int kMaxDelayFromSaveUs = 1500;

std::string bulkValue(int frame, int key) {
    return std::to_string(frame) + ":" + std::to_string(key) + ":" +
           std::string(64, static_cast<char>('a' + key % 26));
}

void writeFrame(SettingsStore& store, int frame) {
    store.setInt("frame", frame);
    store.setInt("a", frame);
    store.setString("b", std::to_string(frame));
    for (int key = 0; key < kBulkKeys; ++key)
        store.setString("bulk" + std::to_string(key), bulkValue(frame, key));
}

// The frame that every key of the store agrees on, or -1 when they disagree. An empty store is
// frame 0, as before the first save.
int agreedFrame(const SettingsStore& store) {
    const int frame = store.getInt("frame");
    if (frame == 0)
        return store.entries().empty() ? 0 : -1;
    if (store.getInt("a") != frame || store.getString("b") != std::to_string(frame))
        return -1;
    for (int key = 0; key < kBulkKeys; ++key)
        if (store.getString("bulk" + std::to_string(key)) != bulkValue(frame, key))
            return -1;
    if (store.entries().size() != static_cast<std::size_t>(3 + kBulkKeys))
        return -1;
    return frame;
}

// The child: saves one frame after another and tells the parent each frame it saved, until it
// is killed. It never returns into the test framework.
[[noreturn]] void runFrames(const fs::path& folder, int progressFd) {
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    if (store.open(folder) != StoreState::Writable || !diagnostics.lines.empty())
        ::_exit(2);
    int frame = store.getInt("frame");
    // In case the parent is gone: never outlive a run of the test by much.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        writeFrame(store, ++frame);
        if (!store.flush())
            ::_exit(3);
        const std::int32_t saved = frame;
        if (::write(progressFd, &saved, sizeof saved) != sizeof saved)
            ::_exit(4);
    }
    ::_exit(0);
}

// Reads one frame number from the pipe, waiting at most `timeoutMs`; -1 when none came.
int readProgress(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return -1;
    std::int32_t frame = 0;
    return ::read(fd, &frame, sizeof frame) == sizeof frame ? frame : -1;
}

// What a fresh start finds in `folder`: the agreed frame, with any lines it reported.
struct Found {
    bool opened = false;
    int frame = -1;
    std::vector<std::string> lines;
};

Found openFolder(const fs::path& folder) {
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    Found found;
    found.opened = store.open(folder) == StoreState::Writable;
    found.frame = agreedFrame(store);
    found.lines = diagnostics.lines;
    return found;
}

// The backup on its own, as a start would find it if settings.json were lost.
Found openBackupAlone(const fs::path& backup, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directory(scratch);
    fs::copy_file(backup, scratch / "settings.json");
    return openFolder(scratch);
}

TEST(StoreCrashTest, EveryKillLeavesOneWholeFrameThatNeverGoesBack) {
    const test_support::TempFolder temp("store-crash");
    const fs::path& root = temp.path();
    const fs::path folder = root / "data";
    const fs::path scratch = root / "scratch";

    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> fromFork(0, kMaxDelayFromForkUs);
    std::uniform_int_distribution<int> fromSave(0, kMaxDelayFromSaveUs);

    int lastFrame = 0;
    int killsMidWrite = 0; // kills that left a temporary file behind
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runFrames(folder, fds[1]);
        }
        ::close(fds[1]);

        // Every other child first saves a frame, so the frames move on from kill to kill.
        int saved = -1;
        const bool waitForSave = kill % 2 == 1;
        if (waitForSave)
            saved = readProgress(fds[0], 10000);
        ::usleep(static_cast<useconds_t>(waitForSave ? fromSave(random) : fromFork(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The last frame whose flush() had returned: the child is dead, so the pipe ends.
        for (int next; (next = readProgress(fds[0], 0)) >= 0;)
            saved = next;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << ": the child stopped by itself, status " << status;
        if (waitForSave) {
            ASSERT_GT(saved, lastFrame) << "kill " << kill << ": the child saved no frame";
        }

        // The folder is missing when the kill came before the child made it.
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().rfind("settings.json.tmp", 0) == 0) {
                ++killsMidWrite;
                break;
            }
        const Found found = openFolder(folder);
        ASSERT_TRUE(found.opened) << "kill " << kill;
        ASSERT_TRUE(found.lines.empty()) << "kill " << kill << ": " << found.lines.front();
        ASSERT_GE(found.frame, 0) << "kill " << kill << ": the keys mix frames";
        // A frame whose flush returned is on disk; the frame after it may be too, if the kill
        // came after its rename but before the child said so.
        const int lowest = std::max(lastFrame, saved);
        ASSERT_GE(found.frame, lowest) << "kill " << kill << ": went back";
        ASSERT_LE(found.frame, (saved > 0 ? saved : lastFrame) + 1) << "kill " << kill;

        if (fs::exists(folder / "settings.json.bak")) {
            const Found backup = openBackupAlone(folder / "settings.json.bak", scratch);
            ASSERT_TRUE(backup.lines.empty()) << "kill " << kill << ": " << backup.lines.front();
            ASSERT_GE(backup.frame, found.frame - 1) << "kill " << kill;
            ASSERT_LE(backup.frame, found.frame) << "kill " << kill;
        }
        lastFrame = found.frame;
    }

    EXPECT_GE(lastFrame, kKills / 2) << "every other child saved at least one frame";
    RecordProperty("frames", lastFrame);
    RecordProperty("kills_mid_write", killsMidWrite);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "settings.json" || name == "settings.json.bak" ||
                    name == "settings.lock")
            << name;
    }
}

} // namespace
} // namespace platform

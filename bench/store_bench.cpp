// Settings store: reads are on the game's per-frame path (every sound effect reads "Sound" every
// frame), so they must cost next to nothing; a flush runs at the end of each frame that wrote.
#include "platform/services/settings_store.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

using platform::RecordingDiagnostics;
using platform::SettingsStore;

// The keys of a game that has seen every one of its 100 levels, and a few more.
std::vector<std::string> levelKeys(const char* prefix) {
    std::vector<std::string> keys;
    for (int level = 1; level <= 100; ++level)
        keys.push_back(prefix + std::to_string(level));
    return keys;
}

void fillLikeTheGame(SettingsStore& store) {
    for (const auto& key : levelKeys("LevelStart"))
        store.setInt(key, 5);
    for (const auto& key : levelKeys("LevelFinish"))
        store.setString(key, "Finish");
    for (const auto& key : levelKeys("LevelUnlock"))
        store.setString(key, "Unlock");
    for (const char* key : {"once", "GameButton", "Restart", "Back", "ShowLevel", "Level",
                            "MoreTime", "AdsToShow", "Coin"})
        store.setInt(key, 1);
    for (const char* key : {"Sound", "BGMusic", "Vibrate", "Game1"})
        store.setString(key, "On");
}

void BM_StoreGetInt(benchmark::State& state) {
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    fillLikeTheGame(store);
    const std::vector<std::string> keys = levelKeys("LevelStart");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    fillLikeTheGame(store);
    const std::vector<std::string> keys = levelKeys("LevelFinish");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getString(keys[i]).size());
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_StoreGetString);

// The call as the game writes it: a literal key, no std::string made.
void BM_StoreGetStringLiteralKey(benchmark::State& state) {
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    fillLikeTheGame(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getString("Sound").size());
}
BENCHMARK(BM_StoreGetStringLiteralKey);

void BM_StoreGetMissingKey(benchmark::State& state) {
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    fillLikeTheGame(store);
    const std::vector<std::string> keys = levelKeys("LevelStars");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_StoreGetMissingKey);

void BM_StoreSetIntChanging(benchmark::State& state) {
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    fillLikeTheGame(store);
    std::int32_t value = 0;
    for (auto _ : state)
        store.setInt("Level", ++value);
}
BENCHMARK(BM_StoreSetIntChanging);

// One end-of-frame save of the full store to the temporary folder: write, fsync, backup link,
// rename, folder fsync.
void BM_StoreFlush(benchmark::State& state) {
    const test_support::TempFolder folder("store-bench");
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics);
    if (store.open(folder.path()) != platform::StoreState::Writable) {
        state.SkipWithError("the temporary folder is not usable");
        return;
    }
    fillLikeTheGame(store);
    std::int32_t frame = 0;
    for (auto _ : state) {
        store.setInt("Level", ++frame);
        if (!store.flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
BENCHMARK(BM_StoreFlush)->Unit(benchmark::kMicrosecond);

} // namespace

// The engine: one object that owns a running game's scene, clock, input, asset lookup, debug
// log and device services, and steps its frames. It holds no global state, so tests make as
// many as they like.
//
// A frame, in order: the input is latched; the systems' frame start (the adverts deliver their
// notifications and say whether they cover the game); the clock advances; the systems' early
// step (interface events); start steps of behaviours that have not started; per-frame steps
// (animators among them); sequences resume; the systems' late step (layout, visibility);
// destroys and a requested scene reload take effect. The caller then draws and calls flush(),
// which writes out a dirty store. While anything covers the game (a full-screen advert drawn
// by the engine, the app in the background), game time stands still and the game reads no
// input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/services/assets.h"
#include "platform/services/debug_log.h"
#include "platform/services/device.h"
#include "platform/services/diagnostics.h"
#include "platform/services/settings_store.h"

namespace platform {

/// What can cover the game. While anything does, game time stands still and the game reads no
/// input, though frames go on (what covers the game animates and takes input), and the backends
/// keep the sound paused. Each holder sets and clears only its own.
enum class Cover : std::uint8_t {
    Overlay = 1u << 0,    // Something drawn above the game: a full-screen advert.
    Background = 1u << 1, // The app is out of sight: a minimized window, a hidden page.
    Download = 1u << 2,   // Pictures the screen is played on are still downloading, or failed to.
};

/// Builds the objects of one scene into a scene (a parsed scene file, or a test fixture).
using SceneBuilder = std::function<void(Scene&)>;

struct EngineServices {
    Device& device;
    SettingsStore& store;
    Diagnostics& diagnostics;
    std::filesystem::path assetRoot;
    std::uint32_t seed = 0;
    /// An asset lookup of `assetRoot` made before the engine, whose listings and sprites the
    /// engine goes on with (it must outlive the engine); null: the engine makes its own.
    Assets* assets = nullptr;
};

class Engine {
public:
    explicit Engine(const EngineServices& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    GameClock& time() { return clock_; }
    Input& input() { return input_; }
    SettingsStore& store() { return *store_; }
    Assets& assets() { return *assets_; }
    DeviceServices& device() { return device_; }
    DebugLog& log() { return log_; }
    Diagnostics& diagnostics() { return *diagnostics_; }
    /// Reports a line once per run of the engine: for faults noticed every frame.
    void diagnoseOnce(const std::string& line);
    TypeRegistry& types() { return types_; }

    void addSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    /// The scenes of the build, by build index (the main scene is index 0).
    void setBuildScenes(std::vector<SceneBuilder> scenes);
    /// Loads a scene of the build now, replacing everything not kept across reloads.
    void loadScene(int buildIndex);
    /// Asks for a reload at the end of the current frame.
    void requestSceneLoad(int buildIndex = 0);
    int loadedSceneIndex() const { return loadedIndex_; }

    /// Sets or clears one reason the game is covered; the next step() follows it.
    void setCovered(Cover by, bool covered);
    /// Whether anything covers the game.
    bool covered() const { return covers_ != 0; }

    /// Steps one frame that lasted `seconds` of real time, with this frame's input.
    void step(float seconds, const InputState& input);
    /// Writes out the settings store if the frame changed it.
    void flush();

private:
    void performLoad(int buildIndex);

    Diagnostics* diagnostics_;
    SettingsStore* store_;
    TypeRegistry types_;
    std::unique_ptr<Assets> ownAssets_; // Unless the services gave one.
    Assets* assets_;
    DeviceServices device_;
    DebugLog log_;
    GameClock clock_;
    Input input_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<SceneBuilder> buildScenes_;
    std::unordered_set<std::string> diagnosed_;
    std::optional<int> pendingLoad_;
    int loadedIndex_ = -1;
    std::uint8_t covers_ = 0;      // Cover bits.
    std::unique_ptr<Scene> scene_; // Last: destroyed first, while the services still exist.
};

} // namespace platform

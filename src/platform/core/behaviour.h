// Behaviours: the components that hold the game's code.
//
// Callbacks, in the order the engine guarantees:
// - awake(): the creation step, once, when the object is first active in the hierarchy (at
//   scene load, for every such object before any start step of that load).
// - onEnable(): each time the behaviour becomes active and enabled (after awake()).
// - start(): once, before the behaviour's first per-frame step.
// - update(): every frame while the object is active in the hierarchy and the behaviour enabled.
// - onDisable(): each time it stops being active and enabled, also when destroyed.
// - onDestroy(): when its object is destroyed, if awake() ran.
// - onBecameVisible(): when a renderer of its object comes into view of a camera.
//
// Before the start step the scene checks the behaviour's contract, what its type's describe()
// declares it cannot work without (platform/core/type_registry.h). A broken one stops every
// build but a release one, which writes one line and leaves the behaviour out: it never
// starts, takes no per-frame step and its handlers are not called.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace platform {

class Assets;
class DebugLog;
class DeviceServices;
class Input;
class SettingsStore;
struct GameClock;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;
    Behaviour* asBehaviour() final { return this; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onBecameVisible() {}

    /// Active in the hierarchy and enabled: it receives per-frame steps.
    bool isActiveAndEnabled() const { return live_; }
    /// Left out of the game for a broken contract (release builds only; others stop).
    bool leftOut() const { return leftOut_; }

    // --- timed sequences ----------------------------------------------------------------
    /// Starts `sequence` under `name`; it runs at once up to its first wait. Refused (with a
    /// diagnostic) while the object is inactive.
    void startSequence(std::string name, Sequence sequence);
    /// Stops every sequence of this behaviour started under `name`; nothing when none runs.
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool sequenceRunning(std::string_view name) const;

    // --- engine services, for short call sites ------------------------------------------
    SettingsStore& store() const;
    Input& input() const;
    GameClock& time() const;
    DebugLog& log() const;
    Assets& assets() const;
    DeviceServices& device() const;

    /// The active object with this name or slash-separated path; null when there is none.
    SceneObject* findObject(std::string_view nameOrPath) const;
    /// The component T of the active object with this name or path; null when either is
    /// missing (a diagnostic line says which).
    template <class T>
    T* find(std::string_view nameOrPath) const {
        SceneObject* o = findObject(nameOrPath);
        if (!o) {
            reportMissing(nameOrPath, nullptr);
            return nullptr;
        }
        T* t = o->get<T>();
        if (!t)
            reportMissing(nameOrPath, &typeid(T));
        return t;
    }
    /// The component T (or for T = SceneObject the object itself) of the active object with
    /// this name or path, for an object the type's describe() declares with needs<T>(): the scene
    /// has it, so its absence now (hidden, or taken away) is a fault of the behaviour's own flow
    /// and breaks the contract.
    template <class T>
    T& need(std::string_view nameOrPath) const {
        T* t = SceneObject::objectOrComponent<T>(findObject(nameOrPath));
        if (!t)
            needFailed(nameOrPath, typeid(T));
        return *t;
    }
    /// Calls the handler `method` of the `typeName` component on the active object `objectName`,
    /// through the type table, so that the caller needs no header of that type (the advert
    /// slots are reached this way). False, with one diagnostic, when any of them is missing.
    bool callHandler(std::string_view objectName, std::string_view typeName,
                     std::string_view method) const;
    /// The same for a handler that takes one integer argument, called with `arg`.
    bool callHandler(std::string_view objectName, std::string_view typeName,
                     std::string_view method, std::int32_t arg) const;

    /// Clones `original` at a world position, unrotated, at the root of the scene.
    SceneObject* instantiate(const SceneObject& original, Vec3 position) const;
    /// Destroys an object now (it is gone at once and freed at the end of the frame), or after
    /// `delaySeconds` of game time.
    void destroy(SceneObject& object, float delaySeconds = 0.0f) const;

protected:
    /// Copies the scene-set state for a clone; the runtime state starts afresh.
    Behaviour(const Behaviour& other) : Component(other) {}
    void onEnabledChanged() override;

private:
    friend class Scene;
    struct Running {
        std::string name;
        Sequence sequence;
        double wakeTime = 0;        // Game time at which the current wait ends.
        std::int64_t waitFrame = 0; // Frame in which the wait began; resumes only after it.
        bool stopped = false;
        bool running = false;
    };
    void reportMissing(std::string_view nameOrPath, const std::type_info* type) const;
    void needFailed(std::string_view nameOrPath, const std::type_info& type) const;
    bool invokeHandler(std::string_view objectName, std::string_view typeName,
                       std::string_view method, std::optional<std::int32_t> arg) const;
    void resumeDue(double now, std::int64_t frame);
    void runStep(Running& r);
    void compactSequences();

    std::vector<std::unique_ptr<Running>> sequences_;
    int runningDepth_ = 0;
    bool awoken_ = false;
    bool live_ = false; // Received onEnable() without a matching onDisable().
    bool started_ = false;
    bool leftOut_ = false;
    std::size_t slot_ = 0; // Index in the scene's behaviour list.
};

/// What `behaviour` lacks of the contract its type declares, as one sentence that names its
/// type, its object and every missing part; empty when it has everything.
std::string brokenContract(Behaviour& behaviour);

} // namespace platform

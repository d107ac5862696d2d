// The scene: the tree of live objects, the templates of the loaded scene data, finds by name
// and path, clones, destroys and the callback order of behaviours.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene_object.h"

namespace platform {

class Behaviour;
class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }

    /// A new, active object in the live scene (under `parent`, or at the root). During a scene
    /// load its behaviours' creation steps wait for the end of the load.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// A new template object: outside the live tree, never awake, only cloned.
    SceneObject& createTemplate(std::string name, SceneObject* parent = nullptr);

    /// The first active object (in creation order) with this name, or matching this
    /// slash-separated path: "A/B" is an object B whose parent is named A; "/A/B" also needs A
    /// to be a root. Uses an index by name.
    SceneObject* find(std::string_view nameOrPath) const;
    /// Like find(), but also inactive objects ("/A/B" style paths resolve from the roots).
    SceneObject* findIncludingInactive(std::string_view nameOrPath) const;
    /// A template by name ("LevelPref"), or a descendant of one ("LevelPref/cell").
    SceneObject* findTemplate(std::string_view nameOrPath) const;

    /// Clones `original` (a template or a live object) with its whole subtree and components,
    /// active flags included, and places the clone at `position` in world space, under
    /// `parent` or at the root. An active clone runs its creation and enable steps at once.
    SceneObject& instantiate(const SceneObject& original, Vec3 position,
                             SceneObject* parent = nullptr);
    /// Destroys `object` and its subtree: gone at once for finds and references, its
    /// behaviours disabled and destroyed at the end of the frame, when its memory is freed.
    /// With a delay, this happens at the end of the first frame whose game time has reached it.
    void destroy(SceneObject& object, float delaySeconds = 0.0f);
    /// Keeps `object`'s root across reloads of the main scene.
    void keepOnReload(SceneObject& object);

    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
    /// Live objects, for tests and tools.
    std::size_t objectCount() const { return liveCount_; }

    // --- used by the engine's frame ------------------------------------------------------
    /// Objects created between beginLoad() and endLoad() run their creation and enable steps
    /// together at endLoad(), all before any start step.
    void beginLoad();
    void endLoad();
    /// Destroys everything except what is kept across reloads, templates included.
    void clearForReload();
    /// Start steps, each after the behaviour's contract is checked.
    void runStarts();
    void runUpdates();
    void runSequences(double now, std::int64_t frame);
    /// Carries out the destroys whose time has come and frees destroyed objects.
    void finishFrame(double now);
    /// Destroys everything now (engine shutdown).
    void clearAll();

    /// Visits every behaviour in the live scene (for systems and tests).
    void forEachBehaviour(const std::function<void(Behaviour&)>& visit) const;

private:
    friend class SceneObject;
    friend class Behaviour;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };

    SceneObject& makeObject(std::string name, SceneObject* parent, bool isTemplate);
    std::shared_ptr<SceneObject> cloneTree(const SceneObject& original, SceneObject* parent);
    void enterLive(SceneObject& object, std::vector<SceneObject*>& entered);
    /// Adds a live object to the list of its name, in creation order: at once for the newest
    /// object, as every new or cloned object is.
    void index(SceneObject& object);
    /// Takes an object out of the list of its name (`name`, its name when indexed): constant
    /// time, however many objects share the name.
    void unindex(SceneObject& object, std::string_view name);
    void unindex(SceneObject& object) { unindex(object, object.name_); }
    void rename(SceneObject& object, const std::string& oldName);
    void activateObjects(const std::vector<SceneObject*>& objects);
    void deactivateObjects(const std::vector<SceneObject*>& objects);
    void registerBehaviour(Behaviour& behaviour);
    /// Checks a behaviour's contract before its start step; false when it is broken.
    bool holdsContract(Behaviour& behaviour);
    void awakeAndEnable(Behaviour& behaviour);
    void disable(Behaviour& behaviour);
    void markDestroyed(SceneObject& object, std::vector<SceneObject*>& subtree);
    void destroyNow(SceneObject& object);
    bool matchesPath(const SceneObject& candidate, std::string_view path, bool rooted) const;
    SceneObject* findIn(const std::vector<std::shared_ptr<SceneObject>>& roots,
                        std::string_view path) const;

    Engine* engine_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::shared_ptr<SceneObject>> templates_;
    /// The live objects of one name, linked through SceneObject::prevByName_/nextByName_.
    struct NameList {
        SceneObject* first = nullptr;
        SceneObject* last = nullptr;
    };
    std::unordered_map<std::string, NameList, Hash, std::equal_to<>> byName_;
    std::vector<Behaviour*> behaviours_; // Creation order; null where one was destroyed.
    std::size_t nullBehaviours_ = 0;
    struct Delayed {
        double dueTime;
        ObjectRef object;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::shared_ptr<SceneObject>> graveyard_; // Destroyed, freed at frame end.
    // The batch of the graveyard being torn down; a member so that both keep their capacity
    // from frame to frame (a list of 1,000 levels destroys 334 rows at once).
    std::vector<std::shared_ptr<SceneObject>> dying_;
    std::vector<SceneObject*> loading_; // Created during beginLoad/endLoad.
    bool isLoading_ = false;
    std::uint64_t nextOrder_ = 1;
    std::size_t liveCount_ = 0;
};

} // namespace platform

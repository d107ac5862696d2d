// Scene objects: named nodes of the scene tree with an active flag, a layer, a transform and
// components. Transforms are unrotated: a world position is the parent's world position plus the
// local position scaled by the parent's world scale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace platform {

class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Scene& scene, std::string name, bool isTemplate);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- identity -----------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string name);
    /// Slash-separated names from the root, with a leading slash ("/GameScreen/box/next").
    std::string path() const;
    ObjectRef ref() { return ObjectRef(weak_from_this()); }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    /// Destroyed objects keep their memory until the end of the frame but are gone for every
    /// find and every reference.
    bool destroyed() const { return destroyed_; }
    /// Templates live in scene data outside the live tree; they are only cloned.
    bool isTemplate() const { return template_; }

    // --- hierarchy ----------------------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index, inactive ones too; null when out of range.
    SceneObject* child(int index) const;
    /// Child by index of a row whose length the behaviour's contract guarantees (lives, ticks,
    /// stars): one out of range is a broken contract.
    SceneObject& entry(int index) const;
    /// A descendant by a relative slash-separated path of names, inactive ones too.
    SceneObject* findChild(std::string_view path) const;
    /// Moves this object under `parent` (null: to the root), as its last child.
    void setParent(SceneObject* parent, bool keepWorldPosition = true);
    int siblingIndex() const;

    // --- activity and layer -------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // --- transform ----------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// The world scale: the product of the local scales up to the root.
    Vec3 lossyScale() const;
    /// Moves the object by `delta` in world space.
    void translate(Vec3 delta) { setPosition(position() + delta); }

    // --- components ---------------------------------------------------------------------
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    /// `o` itself for T = SceneObject, else its component T; null when `o` is null or lacks one.
    template <class T>
    static T* objectOrComponent(SceneObject* o) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return o;
        else
            return o ? o->get<T>() : nullptr;
    }
    /// The component T (for T = SceneObject, the object itself) of the descendant at the
    /// relative path `path`, inactive ones too, for a part the behaviour's contract guarantees
    /// (a required field's shape): a missing one is a broken contract.
    template <class T>
    T& part(std::string_view path) const {
        T* t = objectOrComponent<T>(findChild(path));
        if (!t)
            partMissing(path, typeid(T));
        return *t;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        return out;
    }
    template <class T>
    Ref<T> getRef() {
        T* t = get<T>();
        return t ? Ref<T>(std::weak_ptr<T>(std::shared_ptr<T>(shared_from_this(), t))) : Ref<T>();
    }
    /// Adds a component. On an object of the live scene it enters the scene at once; a
    /// behaviour added to an active object runs its creation and enable steps before this
    /// returns.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->cloneFn_ = &Component::cloneAs<T>;
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds a component made elsewhere (the scene loader, a clone).
    Component& attach(std::unique_ptr<Component> component);

private:
    friend class Scene;
    friend class Behaviour;
    void refreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed);
    void partMissing(std::string_view path, const std::type_info& type) const;
    void detachFromParent();

    Scene* scene_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // Becomes true when the object enters the live scene.
    bool template_ = false;
    bool destroyed_ = false;
    bool live_ = false;       // In the live scene (indexed, its components attached).
    bool keep_ = false;       // Survives reloads of the main scene.
    std::uint64_t order_ = 0; // Creation order, for stable finds.
    // Neighbours in the scene's list of live objects of this name, in creation order.
    SceneObject* prevByName_ = nullptr;
    SceneObject* nextByName_ = nullptr;
};

inline bool isDestroyed(const SceneObject& object) {
    return object.destroyed();
}
inline SceneObject& ownerOf(const Component& component) {
    return component.object();
}

} // namespace platform

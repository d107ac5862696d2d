// The base of everything attached to a scene object.
#pragma once

#include <memory>

#include "platform/core/object_ref.h"

namespace platform {

class Behaviour;
class Engine;
class SceneObject;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;

    /// The component's own enabled flag (a disabled collider takes no rays, a disabled image
    /// is not drawn, a disabled behaviour gets no per-frame step).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    /// A copy for a clone of the object; the copy is not yet attached.
    std::unique_ptr<Component> clone() const { return cloneFn_ ? cloneFn_(*this) : nullptr; }

    /// This component as a behaviour, or null: what the scene's walks over every component ask,
    /// at the cost of a virtual call rather than a dynamic_cast.
    virtual Behaviour* asBehaviour() { return nullptr; }

protected:
    /// Copies the settings of a component for a clone; the owner is not copied.
    Component(const Component& other) : enabled_(other.enabled_), cloneFn_(other.cloneFn_) {}

    /// The component has entered the live scene (its object was loaded, created or cloned
    /// there). Templates' components never enter it. Built-in components register with their
    /// systems here.
    virtual void onAttached() {}
    /// The component is leaving the live scene: its object is being destroyed.
    virtual void onDetached() {}
    /// The enabled flag changed; behaviours run their enable and disable steps from here.
    virtual void onEnabledChanged() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class TypeRegistry;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);
    template <class T>
    static std::unique_ptr<Component> cloneAs(const Component& c) {
        return std::make_unique<T>(static_cast<const T&>(c));
    }

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    CloneFn cloneFn_ = nullptr;
};

} // namespace platform

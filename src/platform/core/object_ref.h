// References to scene objects and components that can say "gone".
//
// A plain pointer to a scene object is valid only during the call that obtained it. Anything kept
// longer (a field, a single-instance static, a click action) holds an ObjectRef or a Ref<T>,
// which reads as empty once the object has been destroyed, also after its whole engine is gone.
#pragma once

#include <memory>

namespace platform {

class SceneObject;
class Component;

bool isDestroyed(const SceneObject& object);
SceneObject& ownerOf(const Component& component);

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    explicit ObjectRef(std::weak_ptr<SceneObject> object) : object_(std::move(object)) {}

    /// The object, or null when it was never set or has been destroyed.
    SceneObject* get() const {
        auto locked = object_.lock();
        return locked && !isDestroyed(*locked) ? locked.get() : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return !a.object_.owner_before(b.object_) && !b.object_.owner_before(a.object_);
    }

private:
    std::weak_ptr<SceneObject> object_;
};

/// A reference to a component of type T; empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> component) : component_(std::move(component)) {}

    T* get() const {
        auto locked = component_.lock();
        return locked && !isDestroyed(ownerOf(*locked)) ? locked.get() : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    template <class U>
    friend class Ref;
    template <class U>
    Ref(const Ref<U>& other) : component_(other.component_) {}

private:
    std::weak_ptr<T> component_;
};

} // namespace platform

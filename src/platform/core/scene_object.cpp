#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/base/contract.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name, bool isTemplate)
    : scene_(&scene), name_(std::move(name)), template_(isTemplate) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const {
    return scene_->engine();
}

Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // The flag changes first, so onEnabledChanged already sees the new value.
    enabled_ = enabled;
    onEnabledChanged();
}

void SceneObject::setName(std::string name) {
    if (name == name_)
        return;
    // The scene needs the old name after name_ has been replaced, so it is saved here.
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (live_ && !destroyed_)
        scene_->rename(*this, old);
}

std::string SceneObject::path() const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = this; o; o = o->parent_)
        chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        out += (*it)->name_;
    }
    return out;
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

SceneObject& SceneObject::entry(int index) const {
    SceneObject* c = child(index);
    TW_ASSERT(c, "'" + path() + "' has a child " + std::to_string(index));
    return *c;
}

// Takes the first matching child at each step and never goes back: if two children are called
// "box" and only the second has "next", "box/next" gives null. An empty path gives this object
// itself.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::partMissing(std::string_view path, const std::type_info& type) const {
    contractBroken("'" + this->path() + "' has no " +
                   (type == typeid(SceneObject) ? "" : typeLabel(type) + " ") + "part '" +
                   std::string(path) + "'");
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k].get() == this)
            return static_cast<int>(k);
    return -1;
}

void SceneObject::detachFromParent() {
    auto& list = parent_ ? parent_->children_ : (template_ ? scene_->templates_ : scene_->roots_);
    // From the end: what goes is mostly what came last (clones, markers, rows of a list), so
    // neither the search nor the erase walks the whole list.
    auto it =
        std::find_if(list.rbegin(), list.rend(), [this](const auto& p) { return p.get() == this; });
    if (it != list.rend())
        list.erase(std::next(it).base());
    parent_ = nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this)
        return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this)
            return; // Would make a cycle.
    // Read before detaching, which clears parent_ and would make the local position count as a
    // world one.
    const Vec3 world = position();
    // The list entry that detachFromParent erases may be the last owner, so this pointer keeps the
    // object alive until its new list holds it.
    auto self = shared_from_this();
    const bool wasActive = activeInHierarchy_;
    detachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(self);
    else
        (template_ ? scene_->templates_ : scene_->roots_).push_back(self);
    // Needs the new parent_ in place, because setPosition converts through it. The local scale is
    // left alone, so the world size can still change.
    if (keepWorldPosition)
        setPosition(world);
    if (live_) {
        std::vector<SceneObject*> changed;
        refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, changed);
        if (wasActive != activeInHierarchy_) {
            if (activeInHierarchy_)
                scene_->activateObjects(changed);
            else
                scene_->deactivateObjects(changed);
        }
    }
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    if (!live_ || destroyed_)
        return;
    std::vector<SceneObject*> changed;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
    // Empty when an inactive ancestor already hides this object, so the scene has nothing to do.
    if (changed.empty())
        return;
    if (active)
        scene_->activateObjects(changed);
    else
        scene_->deactivateObjects(changed);
}

// Recomputes the cached flag from the top down, listing a parent before its children. It stops
// where the flag stays the same, since the flags below depend on it: a child switched off by
// itself stays off and its subtree is skipped.
void SceneObject::refreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (const auto& c : children_)
        c->refreshActiveInHierarchy(now, changed);
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* p = parent_; p; p = p->parent_)
        s = scaled(s, p->localScale_);
    return s;
}

// With a parent at x 10 and world scale 2, a local x of 3 gives 10 + 3 * 2 = 16.
Vec3 SceneObject::position() const {
    if (!parent_)
        return localPosition_;
    return parent_->position() + scaled(localPosition_, parent_->lossyScale());
}

// The inverse of position(): for that same parent, world x 16 gives (16 - 10) / 2 = 3.
void SceneObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    const Vec3 origin = parent_->position();
    const Vec3 s = parent_->lossyScale();
    const Vec3 d = world - origin;
    // A zero parent scale cannot be undone; keep that axis where it is.
    localPosition_ = {s.x != 0 ? d.x / s.x : localPosition_.x,
                      s.y != 0 ? d.y / s.y : localPosition_.y,
                      s.z != 0 ? d.z / s.z : localPosition_.z};
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (live_ && !destroyed_) {
        c.onAttached();
        if (auto* b = c.asBehaviour()) {
            scene_->registerBehaviour(*b);
            if (activeInHierarchy_ && !scene_->isLoading_)
                scene_->awakeAndEnable(*b);
        }
    }
    return c;
}

} // namespace platform

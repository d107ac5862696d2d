#include "platform/core/scene.h"

#include <algorithm>

#include "platform/base/contract.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace platform {

namespace {

// The key under which a path is looked up in byName_: "A/B/C" gives "C", and a name without a
// slash is returned whole.
std::string_view lastPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    clearAll();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    // A child of a template becomes a template too, so it stays out of the live scene.
    return makeObject(std::move(name), parent, parent && parent->isTemplate());
}

SceneObject& Scene::createTemplate(std::string name, SceneObject* parent) {
    return makeObject(std::move(name), parent, true);
}

// The parent's child list, or roots_ or templates_ for an object without a parent, owns the new
// object; the caller gets only a reference. A template is neither indexed by name nor counted as
// live.
SceneObject& Scene::makeObject(std::string name, SceneObject* parent, bool isTemplate) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name), isTemplate);
    object->order_ = nextOrder_++;
    object->parent_ = parent;
    if (parent)
        parent->children_.push_back(object);
    else
        (isTemplate ? templates_ : roots_).push_back(object);
    if (!isTemplate) {
        std::vector<SceneObject*> entered;
        enterLive(*object, entered);
    }
    return *object;
}

void Scene::enterLive(SceneObject& object, std::vector<SceneObject*>& entered) {
    object.template_ = false;
    object.live_ = true;
    object.activeInHierarchy_ =
        object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
    index(object);
    ++liveCount_;
    entered.push_back(&object);
    if (isLoading_)
        loading_.push_back(&object);
    for (std::size_t k = 0; k < object.components_.size(); ++k) {
        Component& c = *object.components_[k];
        c.onAttached();
        if (auto* b = c.asBehaviour())
            registerBehaviour(*b);
    }
    for (const auto& child : object.children_)
        enterLive(*child, entered);
}

// Links the object into the list of its name, which is sorted by order_ so that searches meet
// older objects first. A renamed object may belong in the middle: with orders 3, 7 and 9 in the
// list, order 5 steps back over 9 and 7 and goes in after 3.
void Scene::index(SceneObject& object) {
    NameList& list = byName_[object.name_];
    // After the last object created before it: searched from the end, where a new object goes.
    SceneObject* before = list.last;
    while (before && before->order_ > object.order_)
        before = before->prevByName_;
    SceneObject* after = before ? before->nextByName_ : list.first;
    object.prevByName_ = before;
    object.nextByName_ = after;
    (before ? before->nextByName_ : list.first) = &object;
    (after ? after->prevByName_ : list.last) = &object;
}

void Scene::unindex(SceneObject& object, std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end())
        return;
    NameList& list = it->second;
    SceneObject* before = object.prevByName_;
    SceneObject* after = object.nextByName_;
    // An object without a predecessor is either the head of this list or not in it. As the links
    // are nulled on removal, a second call for the same object ends here.
    if (!before && list.first != &object)
        return; // Not in this list.
    (before ? before->nextByName_ : list.first) = after;
    (after ? after->prevByName_ : list.last) = before;
    object.prevByName_ = object.nextByName_ = nullptr;
    // An empty list gives up its entry, so a name found in byName_ has at least one object.
    if (!list.first)
        byName_.erase(it);
}

// name_ must already hold the new name: index() reads it, while the old list is found through
// `oldName`. The object keeps its order_, and with it its age among objects of the new name.
void Scene::rename(SceneObject& object, const std::string& oldName) {
    unindex(object, oldName);
    index(object);
}

// Compares from the last part upwards, one parent per part: "A/B" fits an object B whose parent is
// A, wherever A sits. With `rooted`, the object matched by the first part must also have no
// parent.
bool Scene::matchesPath(const SceneObject& candidate, std::string_view path, bool rooted) const {
    const SceneObject* at = &candidate;
    while (true) {
        const std::size_t slash = path.rfind('/');
        const std::string_view part =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->name_ != part)
            return false;
        if (slash == std::string_view::npos)
            return !rooted || at->parent_ == nullptr;
        path = path.substr(0, slash);
        at = at->parent_;
    }
}

// Returns the oldest match that is active in the hierarchy. Only objects with the path's last name
// are visited, so a plain name needs no further comparison; a path, or a name with a leading
// slash, is checked against the parents.
SceneObject* Scene::find(std::string_view nameOrPath) const {
    const bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted)
        nameOrPath.remove_prefix(1);
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    auto it = byName_.find(lastPart(nameOrPath));
    if (it == byName_.end())
        return nullptr;
    for (SceneObject* o = it->second.first; o; o = o->nextByName_) {
        if (!o->activeInHierarchy_ || o->destroyed_)
            continue;
        if ((!isPath && !rooted) || matchesPath(*o, nameOrPath, rooted))
            return o;
    }
    return nullptr;
}

SceneObject* Scene::findIncludingInactive(std::string_view nameOrPath) const {
    const bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted)
        nameOrPath.remove_prefix(1);
    auto it = byName_.find(lastPart(nameOrPath));
    if (it == byName_.end())
        return nullptr;
    for (SceneObject* o = it->second.first; o; o = o->nextByName_)
        if (!o->destroyed_ && matchesPath(*o, nameOrPath, rooted))
            return o;
    return nullptr;
}

// Several roots may share a name: when the rest of the path is not found under one, the search
// goes on with the next.
SceneObject* Scene::findIn(const std::vector<std::shared_ptr<SceneObject>>& roots,
                           std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots) {
        if (r->destroyed_ || r->name_ != head)
            continue;
        if (slash == std::string_view::npos)
            return r.get();
        if (SceneObject* o = r->findChild(path.substr(slash + 1)))
            return o;
    }
    return nullptr;
}

// Templates are not in byName_, so they are searched from the top: the first part must name a
// template without a parent, with or without a leading slash.
SceneObject* Scene::findTemplate(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/')
        nameOrPath.remove_prefix(1);
    return findIn(templates_, nameOrPath);
}

std::shared_ptr<SceneObject> Scene::cloneTree(const SceneObject& original, SceneObject* parent) {
    auto copy = std::make_shared<SceneObject>(*this, original.name_, false);
    copy->order_ = nextOrder_++;
    copy->parent_ = parent;
    copy->activeSelf_ = original.activeSelf_;
    copy->layer_ = original.layer_;
    copy->localPosition_ = original.localPosition_;
    copy->localScale_ = original.localScale_;
    copy->components_.reserve(original.components_.size());
    copy->children_.reserve(original.children_.size());
    for (const auto& c : original.components_) {
        auto cloned = c->clone();
        if (!cloned) {
            engine_->diagnostics().report("a component of '" + original.path() +
                                          "' cannot be cloned; the clone goes without it");
            continue;
        }
        cloned->object_ = copy.get();
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : original.children_)
        if (!child->destroyed_)
            copy->children_.push_back(cloneTree(*child, copy.get()));
    return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, SceneObject* parent) {
    auto copy = cloneTree(original, parent);
    if (parent)
        parent->children_.push_back(copy);
    else
        roots_.push_back(copy);
    // Placed before it enters the scene, so onAttached() and awake() already find it in position.
    copy->setPosition(position);
    std::vector<SceneObject*> entered;
    enterLive(*copy, entered);
    // During a load the clone is already in loading_, and endLoad() wakes it with the rest.
    if (!isLoading_)
        activateObjects(entered);
    return *copy;
}

void Scene::registerBehaviour(Behaviour& behaviour) {
    // The slot lets destroyNow() empty this entry without searching the vector.
    behaviour.slot_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
}

// Runs awake() once in a behaviour's life, then onEnable() if it is enabled and not yet live. A
// behaviour on an inactive object gets neither until it is called again with the object active.
void Scene::awakeAndEnable(Behaviour& b) {
    SceneObject& o = b.object();
    if (o.destroyed_ || !o.activeInHierarchy_)
        return;
    if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
    }
    // awake() may have disabled the behaviour or deactivated or destroyed its object, so the
    // conditions are read again.
    if (b.enabled() && !b.live_ && !o.destroyed_ && o.activeInHierarchy_) {
        b.live_ = true;
        b.onEnable();
    }
}

void Scene::disable(Behaviour& b) {
    if (!b.live_)
        return;
    // Cleared before the call, so a nested disable() returns at once and onDisable() runs once per
    // enabling.
    b.live_ = false;
    b.onDisable();
}

void Scene::activateObjects(const std::vector<SceneObject*>& objects) {
    if (isLoading_)
        return; // endLoad() wakes everything of the load together.
    for (SceneObject* o : objects) {
        // Components may be added while we walk: index, not iterators.
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            if (!o->activeInHierarchy_ || o->destroyed_)
                break;
            if (auto* b = o->components_[k]->asBehaviour())
                awakeAndEnable(*b);
        }
    }
}

void Scene::deactivateObjects(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects)
        for (std::size_t k = 0; k < o->components_.size(); ++k)
            if (auto* b = o->components_[k]->asBehaviour()) {
                b->stopAllSequences();
                disable(*b);
            }
}

void Scene::markDestroyed(SceneObject& object, std::vector<SceneObject*>& subtree) {
    if (object.destroyed_)
        return;
    object.destroyed_ = true;
    subtree.push_back(&object);
    if (object.live_)
        unindex(object);
    for (const auto& c : object.components_)
        if (auto* b = c->asBehaviour())
            b->stopAllSequences();
    for (const auto& child : object.children_)
        markDestroyed(*child, subtree);
}

void Scene::destroy(SceneObject& object, float delaySeconds) {
    if (object.destroyed_ || &object.scene() != this)
        return;
    // Due in game time: at time 10 a delay of 2.5 gives 12.5, and a stopped clock holds it back.
    // Until then the object lives on as usual. The stored reference reads null if it is destroyed
    // earlier by other means.
    if (delaySeconds > 0.0f) {
        delayed_.push_back({engine_->time().time + delaySeconds, object.ref()});
        return;
    }
    std::vector<SceneObject*> subtree;
    markDestroyed(object, subtree);
    // Shared ownership keeps the object in memory until finishFrame() has run its destroy steps.
    graveyard_.push_back(object.shared_from_this());
}

void Scene::destroyNow(SceneObject& root) {
    // Disable and destroy steps run children first, as a tree is torn down from its leaves.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (const auto& c : o->children_)
            stack.push_back(c.get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        o->destroyed_ = true;
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            for (std::size_t k = 0; k < o->components_.size(); ++k)
                if (auto* b = o->components_[k]->asBehaviour())
                    disable(*b);
        }
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (auto* b = c.asBehaviour()) {
                b->stopAllSequences();
                if (b->awoken_ && o->live_)
                    b->onDestroy();
                if (o->live_ && b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) {
                    behaviours_[b->slot_] = nullptr;
                    ++nullBehaviours_;
                }
            }
            if (o->live_)
                c.onDetached();
        }
        if (o->live_) {
            o->live_ = false;
            --liveCount_;
        }
    }
    // A root leaves the list of roots with the rest of its batch (finishFrame): one by one,
    // many roots going at once (the rows of a list taken away together) would each search
    // and shift the list.
    if (root.parent_ || root.template_)
        root.detachFromParent();
}

// The flag goes on the topmost ancestor, because clearForReload() looks only at roots; the whole
// tree is kept with the object.
void Scene::keepOnReload(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    root->keep_ = true;
}

void Scene::beginLoad() {
    isLoading_ = true;
    loading_.clear();
}

void Scene::endLoad() {
    // Lowered first, or activateObjects() would return without waking anything.
    isLoading_ = false;
    std::vector<SceneObject*> loaded;
    loaded.swap(loading_);
    activateObjects(loaded);
}

// Ends the old scene at once, without waiting for the end of a frame. All leaving trees are marked
// before the first destroy step runs, so that step can no longer find any of them by name. Kept
// roots stay.
void Scene::clearForReload() {
    std::vector<std::shared_ptr<SceneObject>> leaving;
    for (const auto& r : roots_)
        if (!r->keep_)
            leaving.push_back(r);
    for (const auto& r : leaving) {
        std::vector<SceneObject*> subtree;
        markDestroyed(*r, subtree);
        graveyard_.push_back(r);
    }
    // Drops the pending delayed destroys, those of kept trees included.
    delayed_.clear();
    finishFrame(engine_->time().time);
    // Released after the destroy steps, which can therefore still look templates up. Templates go
    // at every reload, whatever their keep flag says.
    templates_.clear();
}

void Scene::clearAll() {
    for (auto& r : roots_)
        r->keep_ = false;
    clearForReload();
}

bool Scene::holdsContract(Behaviour& b) {
    const std::string broken = brokenContract(b);
    if (broken.empty())
        return true;
    b.leftOut_ = true;
    // Stops here, but in a release build, which goes on without the behaviour.
    contractBroken(broken + (contractPolicy().stop ? "" : " (it is left out)"));
    return false;
}

void Scene::runStarts() {
    const std::size_t n = behaviours_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Behaviour* b = behaviours_[k];
        if (b && b->live_ && !b->started_ && !b->object().destroyed_) {
            b->started_ = true;
            if (holdsContract(*b))
                b->start();
        }
    }
}

void Scene::runUpdates() {
    const std::size_t n = behaviours_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Behaviour* b = behaviours_[k];
        if (b && b->live_ && b->started_ && !b->leftOut_ && !b->object().destroyed_)
            b->update();
    }
}

void Scene::runSequences(double now, std::int64_t frame) {
    const std::size_t n = behaviours_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Behaviour* b = behaviours_[k];
        // live_ and started_ are not asked for: a sequence runs until it ends or
        // stopAllSequences() cuts it off.
        if (b && !b->sequences_.empty())
            b->resumeDue(now, frame);
    }
}

// Turns due delayed destroys into ordinary ones, empties the graveyard, then closes gaps in
// behaviours_ when they have become many.
void Scene::finishFrame(double now) {
    if (!delayed_.empty()) {
        std::vector<Delayed> due;
        // Entries still waiting move to the front, due ones to the back, both in the order they
        // were requested. The margin absorbs rounding: an entry due at 12.5 is taken when `now` is
        // 12.4999995.
        auto split =
            std::stable_partition(delayed_.begin(), delayed_.end(),
                                  [now](const Delayed& d) { return d.dueTime > now + 1e-6; });
        due.assign(split, delayed_.end());
        delayed_.erase(split, delayed_.end());
        for (auto& d : due)
            if (SceneObject* o = d.object.get())
                destroy(*o);
    }
    // Destroy steps may destroy more objects: run until nothing is left.
    while (!graveyard_.empty()) {
        // After the swap graveyard_ is empty, so objects destroyed by the steps below collect
        // there for the next round and do not disturb the list being walked.
        dying_.swap(graveyard_);
        for (auto& root : dying_)
            destroyNow(*root);
        std::erase_if(roots_, [](const std::shared_ptr<SceneObject>& r) { return r->destroyed_; });
        dying_.clear();
    }
    // Packs only when over 64 slots are empty and they outnumber the used ones: 65 empty of 100
    // packs down to 35, 65 empty of 200 waits. Slots move here; step() calls this after its walks
    // over behaviours_, whose counts were taken beforehand.
    if (nullBehaviours_ > 64 && nullBehaviours_ * 2 > behaviours_.size()) {
        std::size_t out = 0;
        for (Behaviour* b : behaviours_)
            if (b) {
                b->slot_ = out;
                behaviours_[out++] = b;
            }
        behaviours_.resize(out);
        nullBehaviours_ = 0;
    }
}

// Visits registered behaviours whether or not they are awake, enabled or marked destroyed; the
// visitor must check what it needs. Those added during the walk are not visited.
void Scene::forEachBehaviour(const std::function<void(Behaviour&)>& visit) const {
    const std::size_t n = behaviours_.size();
    for (std::size_t k = 0; k < n; ++k)
        if (Behaviour* b = behaviours_[k])
            visit(*b);
}

} // namespace platform

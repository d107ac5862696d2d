// The table of component types that scene files may name: for each, its type name, how to make
// one, the fields a scene may set and the handlers a button may call.
//
// Each class describes itself in one small function beside it:
//
//     void Controller::describe(platform::TypeBuilder<Controller>& t) {
//         t.field("LevelCompleted", &Controller::LevelCompleted)
//          .field("totalTimer", &Controller::totalTimer)
//          .method("HintButton", &Controller::HintButton);
//     }
//
// and a subsystem's registration function adds its classes: types.add<Controller>("Controller").
//
// The same table holds what a behaviour cannot work without, its contract with the scene:
// fields it must be given (`required`) and objects it finds by name while it runs (`needs`).
// The scene checks them once, before the behaviour's start step (Scene::runStarts); a missing
// one is a programmer's error (platform/base/contract.h), so the behaviour's own code takes
// them as there:
//
//     t.required("PauseScreen", &Controller::PauseScreen)
//      .required("mainBG", &Controller::mainBG, childWith<SpriteRenderer>("BG1"))
//      .needs<Text>(names::kGameTimer)
//      .needs<SceneObject>(names::kLifeNumber, childrenWith<Image>(kLives));
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/assets.h"

namespace platform {

/// What a field reader may ask of the scene loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Resolves an object reference: "/A/B" from the roots of the scene being loaded, "@T/B"
    /// inside template T. Null (and `error` set) when there is no such object.
    virtual SceneObject* resolveObject(std::string_view path, std::string& error) = 0;
    virtual Sprite loadSprite(std::string_view assetPath) = 0;
    /// Runs `resolve` once every object of the scene exists; it returns false with `error` set
    /// to refuse the scene.
    virtual void defer(std::function<bool(std::string& error)> resolve) = 0;
    virtual const TypeRegistry& types() const = 0;
};

// Readers for the field types a scene may set. Each returns false with `error` set when the
// value has the wrong shape.
bool readField(const nlohmann::json& j, std::int32_t& out, LoadContext&, std::string& error);
bool readField(const nlohmann::json& j, float& out, LoadContext&, std::string& error);
bool readField(const nlohmann::json& j, bool& out, LoadContext&, std::string& error);
bool readField(const nlohmann::json& j, std::string& out, LoadContext&, std::string& error);
bool readField(const nlohmann::json& j, Vec2& out, LoadContext&, std::string& error);
bool readField(const nlohmann::json& j, Vec3& out, LoadContext&, std::string& error);
bool readField(const nlohmann::json& j, Color& out, LoadContext&, std::string& error);
bool readField(const nlohmann::json& j, Sprite& out, LoadContext&, std::string& error);
bool readField(const nlohmann::json& j, ObjectRef& out, LoadContext&, std::string& error);
/// A click binding {"target": path, "component": type, "method": name, "arg": int (optional)}.
bool readField(const nlohmann::json& j, Action& out, LoadContext&, std::string& error);
/// Reads a JSON string that names an object; false when `j` is not a string.
bool readPath(const nlohmann::json& j, std::string& out, std::string& error);
/// Array access without needing the JSON header here.
bool jsonArrayItems(const nlohmann::json& j, std::vector<const nlohmann::json*>& items,
                    std::string& error);

template <class T>
bool readField(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, std::string& error) {
    std::vector<const nlohmann::json*> items;
    if (!jsonArrayItems(j, items, error))
        return false;
    out.clear();
    out.resize(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        if (!readField(*items[k], out[k], ctx, error))
            return false;
    return true;
}

/// A reference to a component: the object's path; the object must carry a T.
template <class T>
bool readField(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, std::string& error) {
    std::string path;
    if (!readPath(j, path, error))
        return false;
    ctx.defer([&out, path, &ctx](std::string& err) {
        SceneObject* o = ctx.resolveObject(path, err);
        if (!o)
            return false;
        out = o->getRef<T>();
        if (!out) {
            err = "object '" + path + "' has no component of the expected type";
            return false;
        }
        return true;
    });
    return true;
}

/// What a required field's object or a needed object must be beyond being there: what is
/// wrong with `object`, or empty when nothing is.
using Shape = std::function<std::string(const SceneObject& object)>;

/// A type's name for messages: its class name without its namespaces.
std::string typeLabel(const std::type_info& type);

/// A shape: the object itself carries a C.
template <class C>
Shape with() {
    return [](const SceneObject& o) -> std::string {
        return o.get<C>() ? std::string() : "it has no " + typeLabel(typeid(C));
    };
}

/// A shape: at least `count` children, each with a C (a row of lives, ticks or stars; any
/// children for C = SceneObject).
template <class C>
Shape childrenWith(int count) {
    return [count](const SceneObject& o) -> std::string {
        if (o.childCount() < count)
            return "it has " + std::to_string(o.childCount()) + " children, not " +
                   std::to_string(count);
        if constexpr (!std::is_same_v<C, SceneObject>)
            for (int k = 0; k < count; ++k)
                if (!o.child(k)->get<C>())
                    return "its child " + std::to_string(k) + " ('" + o.child(k)->name() +
                           "') has no " + typeLabel(typeid(C));
        return {};
    };
}

/// A shape: a descendant at `path` (a name or a relative path of names) with a C (any object
/// for C = SceneObject), itself of `shape` when one is given.
template <class C>
Shape childWith(std::string_view path, Shape shape = {}) {
    return
        [path = std::string(path), shape = std::move(shape)](const SceneObject& o) -> std::string {
            const SceneObject* c = o.findChild(path);
            if (!c)
                return "it has no child '" + path + "'";
            if constexpr (!std::is_same_v<C, SceneObject>)
                if (!c->get<C>())
                    return "its child '" + path + "' has no " + typeLabel(typeid(C));
            if (shape)
                if (std::string problem = shape(*c); !problem.empty())
                    return "its child '" + path + "': " + problem;
            return {};
        };
}

/// A shape: every child of the object is of `shape` (however many there are).
Shape eachChild(Shape shape);

/// A shape made of several: the first problem any of them finds.
Shape allOf(std::vector<Shape> shapes);

/// One thing a type cannot work without, checked before each of its behaviours starts.
struct Requirement {
    std::string name; // The field, or the name or path the behaviour looks up.
    /// What is missing for `component` in its scene, as part of a sentence ("its field 'x' is
    /// not set"); empty when nothing is.
    std::function<std::string(Component& component)> problem;
};

namespace detail {

inline SceneObject* referenced(const ObjectRef& r) {
    return r.get();
}
template <class U>
SceneObject* referenced(const Ref<U>& r) {
    U* u = r.get();
    return u ? &u->object() : nullptr;
}
/// The problem of one reference of the field `field` (`entry` ≥ 0 in a list field).
std::string referenceProblem(const SceneObject* target, const Shape& shape,
                             const std::string& field, int entry);
template <class M>
std::string fieldProblem(const M& value, const Shape& shape, const std::string& field) {
    return referenceProblem(referenced(value), shape, field, -1);
}
template <class E>
std::string fieldProblem(const std::vector<E>& list, const Shape& shape, const std::string& field) {
    if (list.empty())
        return "its field '" + field + "' is empty";
    for (std::size_t k = 0; k < list.size(); ++k)
        if (std::string p =
                referenceProblem(referenced(list[k]), shape, field, static_cast<int>(k));
            !p.empty())
            return p;
    return {};
}
/// Whether `object` carries a component of the table's type `typeName`.
bool hasComponentNamed(Component& self, const SceneObject& object, const std::string& typeName);
/// The problem of the object the behaviour finds by `nameOrPath`, which must carry a
/// component `type` finds (`typeName` in messages).
std::string neededProblem(Component& self, const std::string& nameOrPath,
                          const std::function<bool(const SceneObject&)>& has,
                          const std::string& typeName, const Shape& shape);

} // namespace detail

struct MethodInfo {
    bool takesInt = false;
    std::function<void(Component&, std::int32_t)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    /// Finds a component of this type on an object.
    std::function<Component*(SceneObject&)> findOn;
    std::map<std::string,
             std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string&)>,
             std::less<>>
        fields;
    std::map<std::string, MethodInfo, std::less<>> methods;
    /// The type's contract with the scene, in the order describe() gave it.
    std::vector<Requirement> requirements;
};

/// False for a behaviour left out of the game for a broken contract (a release build goes on
/// without it): its handlers are not called.
bool takesCalls(Component& component);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_->fields[std::move(name)] = [member](Component& c, const nlohmann::json& j,
                                                  LoadContext& ctx, std::string& error) {
            return readField(j, static_cast<T&>(c).*member, ctx, error);
        };
        return *this;
    }
    /// A field with its own reader, for values that need more than assignment.
    TypeBuilder&
    field(std::string name,
          std::function<bool(T&, const nlohmann::json&, LoadContext&, std::string&)> reader) {
        info_->fields[std::move(name)] = [reader](Component& c, const nlohmann::json& j,
                                                  LoadContext& ctx, std::string& error) {
            return reader(static_cast<T&>(c), j, ctx, error);
        };
        return *this;
    }
    /// A field the type cannot work without: the scene must set it (every entry of a list),
    /// and what it names must be there, of `shape` when one is given, when the behaviour starts.
    template <class M>
    TypeBuilder& required(std::string name, M T::*member, Shape shape = {}) {
        field(name, member);
        info_->requirements.push_back(
            {name, [member, name, shape = std::move(shape)](Component& c) {
                 return detail::fieldProblem(static_cast<T&>(c).*member, shape, name);
             }});
        return *this;
    }
    /// An object the type finds by name or path while it runs ("GameTimer", "MoreTime/Text"):
    /// the scene must hold one, active or not, with a C (any object for C = SceneObject) and of
    /// `shape` when one is given, when the behaviour starts.
    template <class C>
    TypeBuilder& needs(std::string_view nameOrPath, Shape shape = {}) {
        std::string path(nameOrPath);
        constexpr bool anyObject = std::is_same_v<C, SceneObject>;
        info_->requirements.push_back({path, [path, shape = std::move(shape)](Component& c) {
                                           return detail::neededProblem(
                                               c, path,
                                               [](const SceneObject& o) {
                                                   if constexpr (anyObject)
                                                       return true;
                                                   else
                                                       return o.get<C>() != nullptr;
                                               },
                                               anyObject ? std::string() : typeLabel(typeid(C)),
                                               shape);
                                       }});
        return *this;
    }
    /// Another component the type cannot work without on its own object.
    template <class C>
    TypeBuilder& needsOwn() {
        const std::string typeName = typeLabel(typeid(C));
        info_->requirements.push_back({typeName, [typeName](Component& c) {
                                           return c.object().get<C>()
                                                      ? std::string()
                                                      : "its object has no " + typeName;
                                       }});
        return *this;
    }
    /// The same for a component known here only by its name in the table (a type of a library
    /// above this one, reached through its handlers).
    TypeBuilder& needs(std::string_view nameOrPath, std::string_view typeName) {
        std::string path(nameOrPath);
        info_->requirements.push_back(
            {path, [path, typeName = std::string(typeName)](Component& c) {
                 return detail::neededProblem(c, path,
                                              [&c, &typeName](const SceneObject& o) {
                                                  return detail::hasComponentNamed(c, o, typeName);
                                              },
                                              typeName, {});
             }});
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)()) {
        info_->methods[std::move(name)] = {false, [fn](Component& c, std::int32_t) {
                                               if (takesCalls(c))
                                                   (static_cast<T&>(c).*fn)();
                                           }};
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)(std::int32_t)) {
        info_->methods[std::move(name)] = {true, [fn](Component& c, std::int32_t arg) {
                                               if (takesCalls(c))
                                                   (static_cast<T&>(c).*fn)(arg);
                                           }};
        return *this;
    }

private:
    TypeInfo* info_;
};

class TypeRegistry {
public:
    /// Adds type T under `name` and lets it describe its fields and handlers with a static
    /// `describe(TypeBuilder<T>&)` when it has one.
    template <class T>
    TypeBuilder<T> add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] {
            auto c = std::make_unique<T>();
            c->cloneFn_ = &Component::cloneAs<T>;
            return std::unique_ptr<Component>(std::move(c));
        };
        info->findOn = [](SceneObject& o) -> Component* { return o.get<T>(); };
        TypeInfo& ref = *info;
        if (auto old = types_.find(name); old != types_.end())
            if (auto it = byType_.find(old->second->type);
                it != byType_.end() && it->second == old->second.get())
                byType_.erase(it); // The name goes to another class.
        byType_[ref.type] = &ref;
        types_[std::move(name)] = std::move(info);
        TypeBuilder<T> builder(ref);
        if constexpr (requires { T::describe(builder); })
            T::describe(builder);
        return builder;
    }
    const TypeInfo* find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second.get();
    }
    /// By the class itself; constant time, for the check before every start step.
    const TypeInfo* find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

} // namespace platform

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
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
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
};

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
    TypeBuilder& method(std::string name, void (T::*fn)()) {
        info_->methods[std::move(name)] = {
            false, [fn](Component& c, std::int32_t) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)(std::int32_t)) {
        info_->methods[std::move(name)] = {
            true, [fn](Component& c, std::int32_t arg) { (static_cast<T&>(c).*fn)(arg); }};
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
    const TypeInfo* find(std::type_index type) const {
        for (const auto& [_, info] : types_)
            if (info->type == type)
                return info.get();
        return nullptr;
    }

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

} // namespace platform

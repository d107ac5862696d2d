#include "platform/core/type_registry.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace platform {

namespace {

using nlohmann::json;

std::string kindOf(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a floating-point number";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// Sets the message and gives false, so a reader can refuse a value in a single return statement.
bool expected(const char* what, const json& j, std::string& error) {
    error = std::string("expected ") + what + ", got " + kindOf(j);
    return false;
}

/// A number that fits a float; false for a value beyond the float range.
bool readNumber(const json& j, float& out, std::string& error) {
    if (!j.is_number())
        return expected("a number", j, error);
    // A double beyond the float range, such as 1e39, turns into infinity here, which the check
    // below refuses.
    const auto value = static_cast<float>(j.get<double>());
    if (!std::isfinite(value)) {
        error = "the number " + j.dump() + " is too large";
        return false;
    }
    out = value;
    return true;
}

/// An array of `minCount` to `maxCount` numbers into `out`; the rest of `out` is untouched.
bool readNumbers(const json& j, std::size_t minCount, std::size_t maxCount, float* out,
                 const char* what, std::string& error) {
    if (!j.is_array())
        return expected(what, j, error);
    if (j.size() < minCount || j.size() > maxCount) {
        error = std::string("expected ") + what + ", got " + std::to_string(j.size()) + " values";
        return false;
    }
    // Numbers before a bad one are already written when this fails, so callers pass a local array
    // and copy it to the field only on success.
    for (std::size_t k = 0; k < j.size(); ++k)
        if (!readNumber(j[k], out[k], error))
            return false;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool readHexColor(const std::string& text, Color& out, std::string& error) {
    // Counts the characters after the '#'. Empty text is handled apart because size() - 1 would
    // wrap round to a huge value.
    const std::size_t digits = text.empty() ? 0 : text.size() - 1;
    if (text.empty() || text.front() != '#' || (digits != 6 && digits != 8)) {
        error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"";
        return false;
    }
    // Alpha starts at 1 and stays so for a six-digit colour.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c < digits / 2; ++c) {
        const int high = hexDigit(text[1 + 2 * c]);
        const int low = hexDigit(text[2 + 2 * c]);
        if (high < 0 || low < 0) {
            error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"";
            return false;
        }
        // In "#ff8000" the second pair is 80, so green is (8 * 16 + 0) / 255, about 0.5.
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool readInt(const json& j, std::int32_t& out, std::string& error) {
    // Unsigned values come first because is_number_integer() is true for them too, and reading a
    // very large one as a signed 64-bit integer would turn it negative.
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            error = "the integer " + j.dump() + " does not fit 32 bits";
            return false;
        }
        out = static_cast<std::int32_t>(value);
        return true;
    }
    if (j.is_number_integer()) {
        const auto value = j.get<std::int64_t>();
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            error = "the integer " + j.dump() + " does not fit 32 bits";
            return false;
        }
        out = static_cast<std::int32_t>(value);
        return true;
    }
    // Numbers written with a fraction or an exponent end up here, so 3.0 is refused.
    return expected("an integer", j, error);
}

} // namespace

bool readField(const json& j, std::int32_t& out, LoadContext&, std::string& error) {
    return readInt(j, out, error);
}

bool readField(const json& j, float& out, LoadContext&, std::string& error) {
    return readNumber(j, out, error);
}

// The numbers 0 and 1 are refused, as they are not JSON booleans.
bool readField(const json& j, bool& out, LoadContext&, std::string& error) {
    if (!j.is_boolean())
        return expected("true or false", j, error);
    out = j.get<bool>();
    return true;
}

bool readField(const json& j, std::string& out, LoadContext&, std::string& error) {
    if (!j.is_string())
        return expected("a string", j, error);
    out = j.get<std::string>();
    return true;
}

bool readField(const json& j, Vec2& out, LoadContext&, std::string& error) {
    float v[2] = {};
    if (!readNumbers(j, 2, 2, v, "[x, y]", error))
        return false;
    out = {v[0], v[1]};
    return true;
}

bool readField(const json& j, Vec3& out, LoadContext&, std::string& error) {
    // With [x, y] the third number stays 0 and becomes z.
    float v[3] = {};
    if (!readNumbers(j, 2, 3, v, "[x, y] or [x, y, z]", error))
        return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readField(const json& j, Color& out, LoadContext&, std::string& error) {
    if (j.is_string())
        return readHexColor(j.get<std::string>(), out, error);
    // Alpha stays 1 when only three channels are given.
    float v[4] = {1, 1, 1, 1};
    if (!readNumbers(j, 3, 4, v, "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"", error))
        return false;
    // A channel above 1 is almost always a 0..255 value written by mistake.
    for (float c : v)
        if (c < 0.0f || c > 1.0f) {
            error = "colour channels lie between 0 and 1, got " + j.dump();
            return false;
        }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readField(const json& j, Sprite& out, LoadContext& ctx, std::string& error) {
    if (!j.is_string())
        return expected("a sprite's asset path", j, error);
    // A missing sprite is reported by the asset lookup; the field stays empty.
    out = ctx.loadSprite(j.get<std::string>());
    return true;
}

bool readField(const json& j, ObjectRef& out, LoadContext& ctx, std::string& error) {
    if (j.is_null()) {
        out = ObjectRef();
        return true;
    }
    std::string path;
    if (!readPath(j, path, error))
        return false;
    // The object may not have been made yet, so the lookup waits. The path is copied into the
    // resolver, but out and ctx are held by reference: both must stay where they are until it
    // runs.
    ctx.defer([&out, path, &ctx](std::string& err) {
        SceneObject* o = ctx.resolveObject(path, err);
        if (!o)
            return false;
        out = o->ref();
        return true;
    });
    return true;
}

// Keys, type, method and argument are checked at once, since they need only the JSON and the type
// table. Finding the target object and its component is left to the resolver at the end.
bool readField(const json& j, Action& out, LoadContext& ctx, std::string& error) {
    if (!j.is_object())
        return expected("a click binding {\"target\", \"component\", \"method\"}", j, error);
    // A misspelt key is refused by name here; ignoring it would, for example, silently drop an
    // optional "arg".
    for (const auto& [key, _] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "arg") {
            error = "unknown key '" + key + "' in a click binding";
            return false;
        }
    const auto need = [&](const char* key) -> const json* {
        const auto it = j.find(key);
        if (it == j.end()) {
            error = std::string("a click binding needs '") + key + "'";
            return nullptr;
        }
        return &*it;
    };
    // Each lookup runs only if the one before it succeeded, so error names the first missing key
    // and a null method stands for any of the three.
    const json* target = need("target");
    const json* component = target ? need("component") : nullptr;
    const json* method = component ? need("method") : nullptr;
    if (!method)
        return false;

    std::string path;
    if (!readPath(*target, path, error)) {
        error = "'target': " + error;
        return false;
    }
    if (!component->is_string())
        return expected("a component type name for 'component'", *component, error);
    if (!method->is_string())
        return expected("a method name for 'method'", *method, error);
    const auto typeName = component->get<std::string>();
    const auto methodName = method->get<std::string>();

    // The type must already be registered when the scene is read. The resolver below keeps this
    // pointer, so the registry entry has to outlive it.
    const TypeInfo* type = ctx.types().find(std::string_view(typeName));
    if (!type) {
        error = "unknown component type '" + typeName + "' in a click binding";
        return false;
    }
    const auto m = type->methods.find(methodName);
    if (m == type->methods.end()) {
        error = "unknown method '" + methodName + "' of component '" + typeName + "'";
        return false;
    }
    const auto argIt = j.find("arg");
    // "arg" must be present exactly when the method takes an integer. For other methods the value
    // stays 0 and the invoker ignores it.
    std::int32_t arg = 0;
    if (m->second.takesInt && argIt == j.end()) {
        error =
            "method '" + methodName + "' of component '" + typeName + "' needs an integer 'arg'";
        return false;
    }
    if (!m->second.takesInt && argIt != j.end()) {
        error = "method '" + methodName + "' of component '" + typeName + "' takes no 'arg'";
        return false;
    }
    if (argIt != j.end() && !readInt(*argIt, arg, error)) {
        error = "'arg' of method '" + methodName + "': " + error;
        return false;
    }

    auto invoke = m->second.invoke;
    ctx.defer([&out, &ctx, type, path, invoke, arg](std::string& err) {
        SceneObject* o = ctx.resolveObject(path, err);
        if (!o)
            return false;
        // Only now can it be seen whether the target carries the named type. With several such
        // components, the first one attached is bound.
        Component* c = type->findOn(*o);
        if (!c) {
            err = "click target '" + path + "' has no component '" + type->name + "'";
            return false;
        }
        // Aliases the object's lifetime, so the binding goes quiet once the object is gone.
        Ref<Component> handle(
            std::weak_ptr<Component>(std::shared_ptr<Component>(o->shared_from_this(), c)));
        // The binding holds its handle, invoker and argument by value, so calling it later needs
        // neither the loader nor the JSON.
        out = [handle, invoke, arg] {
            if (Component* live = handle.get())
                invoke(*live, arg);
        };
        return true;
    });
    return true;
}

// --- contracts ---------------------------------------------------------------------------

std::string typeLabel(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The class's own name, as the type table and the scene files know it.
    if (const std::size_t colons = name.rfind("::");
        colons != std::string::npos && name.find('<') == std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

Shape allOf(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](const SceneObject& o) {
        for (const Shape& shape : shapes)
            if (std::string problem = shape(o); !problem.empty())
                return problem;
        return std::string();
    };
}

Shape eachChild(Shape shape) {
    return [shape = std::move(shape)](const SceneObject& o) {
        for (int k = 0; k < o.childCount(); ++k)
            if (std::string problem = shape(*o.child(k)); !problem.empty())
                return "its child '" + o.child(k)->name() + "': " + problem;
        return std::string();
    };
}

bool takesCalls(Component& component) {
    const Behaviour* b = component.asBehaviour();
    return !b || !b->leftOut();
}

namespace detail {

std::string referenceProblem(const SceneObject* target, const Shape& shape,
                             const std::string& field, int entry) {
    const std::string which =
        entry < 0 ? "its field '" + field + "'"
                  : "entry " + std::to_string(entry) + " of its field '" + field + "'";
    if (!target)
        return which + " is not set";
    if (shape)
        if (std::string problem = shape(*target); !problem.empty())
            return which + " ('" + target->path() + "'): " + problem;
    return {};
}

bool hasComponentNamed(Component& self, const SceneObject& object, const std::string& typeName) {
    const TypeInfo* type = self.engine().types().find(std::string_view(typeName));
    return type && type->findOn(const_cast<SceneObject&>(object));
}

std::string neededProblem(Component& self, const std::string& nameOrPath,
                          const std::function<bool(const SceneObject&)>& has,
                          const std::string& typeName, const Shape& shape) {
    const SceneObject* o = self.engine().scene().findIncludingInactive(nameOrPath);
    const std::string which =
        (typeName.empty() ? "'" : "the " + typeName + " '") + nameOrPath + "'";
    if (!o)
        return "it needs " + which + ", and the scene has no '" + nameOrPath + "'";
    if (!has(*o))
        return "it needs " + which + ", and '" + o->path() + "' has none";
    if (shape)
        if (std::string problem = shape(*o); !problem.empty())
            return "it needs " + which + ", and '" + o->path() + "' is wrong: " + problem;
    return {};
}

} // namespace detail

bool readPath(const json& j, std::string& out, std::string& error) {
    if (!j.is_string())
        return expected("an object path string", j, error);
    out = j.get<std::string>();
    return true;
}

// The items point into j, so they are valid only while j lives unchanged. When j is not an array,
// items keeps its old contents.
bool jsonArrayItems(const json& j, std::vector<const json*>& items, std::string& error) {
    if (!j.is_array())
        return expected("an array", j, error);
    items.clear();
    items.reserve(j.size());
    for (const json& item : j)
        items.push_back(&item);
    return true;
}

} // namespace platform

#include "platform/core/scene_file.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/layers.h"
#include "platform/services/text.h"

namespace platform {

namespace {

using nlohmann::json;
using FieldReader = std::function<bool(Component&, const json&, LoadContext&, std::string&)>;

// --- the parsed document -----------------------------------------------------------------

struct FieldData {
    const FieldReader* read; // Owned by the type registry.
    json value;
    std::string where; // "object '/A/B': field 'x' of component 'T'", for messages.
};

struct ComponentData {
    const TypeInfo* type; // Owned by the type registry.
    bool enabled = true;
    std::vector<FieldData> fields;
};

struct ObjectData {
    std::string name;
    std::string path; // "/A/B" for live objects, "@T/B" inside templates.
    bool active = true;
    int layer = kDefaultLayer;
    Vec3 position;
    Vec3 scale{1, 1, 1};
    std::vector<ComponentData> components;
    std::vector<ObjectData> children;
};

struct ParsedScene {
    std::string label;
    std::vector<ObjectData> templates;
    std::vector<ObjectData> objects;
};

// --- parsing -----------------------------------------------------------------------------

// A name from the file between single quotes; a control byte in it is shown as \xHH, so a key
// holding a line break does not split the one line a refusal is.
std::string quote(std::string_view s) {
    return quotedName(s, '\'');
}

// Objects inside one another through "children", and JSON arrays and objects inside one
// another. The main scene has 7 and 20; the limits keep every walk of a parsed file, and every
// walk of the scene tree built from it, far from the end of the stack.
constexpr int kMaxObjectDepth = 64;
constexpr int kMaxJsonDepth = 256;
constexpr std::size_t kMaxShownPath = 120; // Bytes of an object path in a message.

std::string shortened(const std::string& text) {
    return text.size() <= kMaxShownPath ? text : text.substr(0, kMaxShownPath) + "...";
}

// The byte at which `text` nests arrays and objects deeper than kMaxJsonDepth, if it does;
// brackets inside strings do not count.
std::optional<std::size_t> nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (inString) {
            if (c == '\\')
                ++k;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return k;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Each step returns the first fault it finds, in one line that names the object path and the
// offending name; the file's label goes in front later.
class Parser {
public:
    explicit Parser(const TypeRegistry& types) : types_(&types) {}

    /// Reads the entries of `list` (named `listName` in messages) as objects, `depth` levels
    /// down from the roots (1 for the roots themselves).
    Status objects(const json& list, const std::string& listName, const std::string& parentPath,
                   char rootMark, std::vector<ObjectData>& out, int depth = 1) {
        if (!list.is_array())
            return fail(listName + " must be an array");
        out.reserve(list.size());
        for (std::size_t k = 0; k < list.size(); ++k) {
            out.emplace_back();
            const std::string entry = listName + "[" + std::to_string(k) + "]";
            if (Status read = object(list[k], entry, parentPath, rootMark, out.back(), depth);
                !read)
                return read;
        }
        return {};
    }

private:
    static Error fail(std::string message) { return Error{std::move(message)}; }

    Status object(const json& j, const std::string& entry, const std::string& parentPath,
                  char rootMark, ObjectData& out, int depth) {
        if (!j.is_object())
            return fail(entry + " must be an object");
        if (++objectCount_ > kMaxSceneObjects)
            return fail(shortened(entry) + ": the file describes more than " +
                        std::to_string(kMaxSceneObjects) + " objects");
        const auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return fail(entry + " needs a non-empty string 'name'");
        out.name = name->get<std::string>();
        out.path = (parentPath.empty() ? std::string(1, rootMark) : parentPath + "/") + out.name;
        const std::string where = "object " + quote(out.path);
        if (out.name.find('/') != std::string::npos)
            return fail(where + ": an object name cannot contain '/'");

        for (const auto& [key, value] : j.items()) {
            if (key == "name")
                continue;
            if (key == "active") {
                if (!value.is_boolean())
                    return fail(where + ": 'active' must be true or false");
                out.active = value.get<bool>();
            } else if (key == "layer") {
                if (!value.is_string())
                    return fail(where + ": 'layer' must be a layer name");
                out.layer = layerByName(value.get_ref<const std::string&>());
                if (out.layer < 0)
                    return fail(where + ": unknown layer " + quote(value.get<std::string>()));
            } else if (key == "position") {
                if (!vector(value, 0.0f, out.position))
                    return fail(where + ": 'position' must be [x, y] or [x, y, z]");
            } else if (key == "scale") {
                if (!vector(value, 1.0f, out.scale))
                    return fail(where + ": 'scale' must be [x, y] or [x, y, z]");
            } else if (key == "components") {
                if (Status read = components(value, where, out.path, out.components); !read)
                    return read;
            } else if (key == "children") {
                if (depth >= kMaxObjectDepth)
                    return fail(shortened(where) + ": children nest deeper than " +
                                std::to_string(kMaxObjectDepth) + " objects");
                if (Status read = objects(value, where + ": children", out.path, rootMark,
                                          out.children, depth + 1);
                    !read)
                    return read;
            } else {
                return fail(where + ": unknown key " + quote(key));
            }
        }
        return {};
    }

    static bool vector(const json& j, float defaultZ, Vec3& out) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            return false;
        float v[3] = {0, 0, defaultZ};
        for (std::size_t k = 0; k < j.size(); ++k) {
            if (!j[k].is_number())
                return false;
            v[k] = static_cast<float>(j[k].get<double>());
            if (!std::isfinite(v[k]))
                return false;
        }
        out = {v[0], v[1], v[2]};
        return true;
    }

    Status components(const json& list, const std::string& where, const std::string& path,
                      std::vector<ComponentData>& out) {
        if (!list.is_array())
            return fail(where + ": 'components' must be an array");
        for (std::size_t k = 0; k < list.size(); ++k) {
            const json& j = list[k];
            const std::string entry = where + ": components[" + std::to_string(k) + "]";
            if (!j.is_object())
                return fail(entry + " must be an object");
            const auto type = j.find("type");
            if (type == j.end() || !type->is_string())
                return fail(entry + " needs a string 'type'");
            ComponentData data;
            data.type = types_->find(std::string_view(type->get_ref<const std::string&>()));
            if (!data.type)
                return fail(where + ": unknown component type " + quote(type->get<std::string>()));
            for (const auto& [key, value] : j.items()) {
                if (key == "type")
                    continue;
                if (key == "enabled") {
                    if (!value.is_boolean())
                        return fail(where + ": 'enabled' of component " + quote(data.type->name) +
                                    " must be true or false");
                    data.enabled = value.get<bool>();
                    continue;
                }
                const auto field = data.type->fields.find(key);
                if (field == data.type->fields.end())
                    return fail(where + ": unknown field " + quote(key) + " of component " +
                                quote(data.type->name));
                data.fields.push_back({&field->second, value,
                                       "object " + quote(path) + ": field " + quote(key) +
                                           " of component " + quote(data.type->name)});
            }
            out.push_back(std::move(data));
        }
        return {};
    }

    const TypeRegistry* types_;
    std::size_t objectCount_ = 0;
};

// --- building ----------------------------------------------------------------------------

/// Builds one copy of a parsed scene into a scene and resolves its references.
class SceneBuild final : public LoadContext {
public:
    /// A dry build makes every object a template, so nothing enters the live scene: it only
    /// runs the readers and resolvers to find what the file gets wrong.
    SceneBuild(const ParsedScene& data, Scene& scene, const TypeRegistry& types, Assets& assets,
               bool dry)
        : parsed_(&data), scene_(&scene), types_(&types), assets_(&assets), dry_(dry) {}

    /// Builds everything. A dry build stops at the first fault and returns it; a real one
    /// reports any fault (there should be none after a dry build) and carries on.
    Status run() {
        for (const ObjectData& t : parsed_->templates)
            if (!make(t, nullptr, true, templates_))
                return Error{fault_};
        for (const ObjectData& o : parsed_->objects)
            if (!make(o, nullptr, dry_, roots_))
                return Error{fault_};
        // A resolver may defer more work: walk by index while the list grows.
        for (std::size_t k = 0; k < deferred_.size(); ++k) {
            where_ = deferred_[k].where;
            auto resolve = std::move(deferred_[k].resolve);
            std::string problem;
            if (!resolve(problem) && !fault(where_ + ": " + problem))
                return Error{fault_};
        }
        return {};
    }

    SceneObject* resolveObject(std::string_view path, std::string& error) override {
        const bool inTemplate = !path.empty() && path.front() == '@';
        if (path.empty() || (path.front() != '/' && !inTemplate)) {
            error = "object path " + quote(path) +
                    " must start with '/' (from the scene's roots) or '@' (inside a template)";
            return nullptr;
        }
        const std::string_view rest = path.substr(1);
        const std::size_t slash = rest.find('/');
        const std::string_view head = rest.substr(0, slash);
        for (SceneObject* r : inTemplate ? templates_ : roots_) {
            if (r->name() != head)
                continue;
            if (slash == std::string_view::npos)
                return r;
            if (SceneObject* o = r->findChild(rest.substr(slash + 1)))
                return o;
        }
        error = "no object " + quote(path) + " in the scene";
        return nullptr;
    }

    Sprite loadSprite(std::string_view assetPath) override {
        return assets_->loadSprite(assetPath);
    }

    void defer(std::function<bool(std::string& error)> resolve) override {
        deferred_.push_back({where_, std::move(resolve)});
    }

    const TypeRegistry& types() const override { return *types_; }

private:
    struct Deferred {
        std::string where;
        std::function<bool(std::string&)> resolve;
    };

    bool make(const ObjectData& data, SceneObject* parent, bool asTemplate,
              std::vector<SceneObject*>& roots) {
        SceneObject& o = asTemplate ? scene_->createTemplate(data.name, parent)
                                    : scene_->createObject(data.name, parent);
        if (!parent)
            roots.push_back(&o);
        o.setLayer(data.layer);
        o.setLocalPosition(data.position);
        o.setLocalScale(data.scale);
        for (const ComponentData& c : data.components) {
            Component& component = o.attach(c.type->create());
            for (const FieldData& f : c.fields) {
                where_ = f.where;
                std::string problem;
                if (!(*f.read)(component, f.value, *this, problem) &&
                    !fault(where_ + ": " + problem))
                    return false;
            }
            if (!c.enabled)
                component.setEnabled(false);
        }
        for (const ObjectData& child : data.children)
            if (!make(child, &o, asTemplate, roots))
                return false;
        // Only now: deactivating sees every component of the subtree in place.
        if (!data.active)
            o.setActive(false);
        return true;
    }

    /// Records a fault; true when the build should carry on.
    bool fault(std::string message) {
        if (dry_) {
            fault_ = parsed_->label + ": " + message;
            return false;
        }
        scene_->engine().diagnostics().report(parsed_->label + ": " + message);
        return true;
    }

    const ParsedScene* parsed_;
    Scene* scene_;
    const TypeRegistry* types_;
    Assets* assets_;
    bool dry_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> templates_;
    std::vector<Deferred> deferred_;
    std::string where_;
    std::string fault_;
};

/// What a scratch engine needs of a device: nothing happens on it.
class NoDevice final : public Device {
public:
    void vibrate() override {}
    void openUrl(const std::string&) override {}
    void setKeepScreenOn(bool) override {}
};

/// Builds the scene once into a throwaway engine's scene, as templates only: the first fault.
Status dryBuild(const ParsedScene& data, const TypeRegistry& types, Assets& assets) {
    NoDevice device;
    RecordingDiagnostics diagnostics;
    SettingsStore store(diagnostics); // Never opened: memory only.
    Engine scratch(EngineServices{device, store, diagnostics, assets.root()});
    return SceneBuild(data, scratch.scene(), types, assets, true).run();
}

// Keeps the JSON reader's message for text that does not parse, and reads nothing else. The
// reader runs without exceptions: the browser build cannot catch them.
class ParseErrorText final : public nlohmann::json_sax<json> {
public:
    std::string text;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        keys_.back() = k;
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
        text = e.what();
        if (const std::size_t tagEnd = text.find("] "); tagEnd != std::string::npos)
            text = text.substr(tagEnd + 2);
        // Some faults (a number out of range) come without a place: name the byte and the
        // field being read.
        if (text.find(" line ") == std::string::npos) {
            text += " at byte " + std::to_string(position);
            if (!keys_.empty() && !keys_.back().empty())
                text += ", in the value of " + quote(shortened(keys_.back()));
        }
        return false;
    }

private:
    std::vector<std::string> keys_; // The key being read at each open object, innermost last.
};

/// The document `text` holds, or the reader's message when it is not JSON.
Result<json> parseJson(std::string_view text) {
    if (const auto at = nestsTooDeep(text))
        return Error{"arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels at byte " + std::to_string(*at + 1)};
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_discarded())
        return doc;
    ParseErrorText problem; // A second pass, only for the message.
    json::sax_parse(text.begin(), text.end(), &problem);
    return Error{problem.text.empty() ? "not a JSON document" : problem.text};
}

} // namespace

Result<SceneBuilder> parseScene(std::string_view text, std::string fileLabel,
                                const TypeRegistry& types, Assets& assets) {
    Result<json> document = parseJson(text);
    if (!document)
        return Error{fileLabel + ": invalid JSON: " + document.error()};
    const json doc = std::move(*document);

    auto data = std::make_shared<ParsedScene>();
    data->label = std::move(fileLabel);
    const auto refuse = [&](const std::string& problem) {
        return Error{data->label + ": " + problem};
    };
    if (!doc.is_object())
        return refuse("a scene file must hold a JSON object");
    for (const auto& [key, _] : doc.items())
        if (key != "templates" && key != "objects")
            return refuse("unknown top-level key " + quote(key));
    Parser parser(types);
    if (const auto t = doc.find("templates"); t != doc.end())
        if (Status read = parser.objects(*t, "templates", {}, '@', data->templates); !read)
            return refuse(read.error());
    const auto objects = doc.find("objects");
    if (objects == doc.end())
        return refuse("a scene file needs an 'objects' array");
    if (Status read = parser.objects(*objects, "objects", {}, '/', data->objects); !read)
        return refuse(read.error());

    if (Status built = dryBuild(*data, types, assets); !built)
        return Error{built.error()};

    std::shared_ptr<const ParsedScene> parsed = std::move(data);
    const TypeRegistry* typesPtr = &types;
    Assets* assetsPtr = &assets;
    return SceneBuilder([parsed, typesPtr, assetsPtr](Scene& scene) {
        SceneBuild(*parsed, scene, *typesPtr, *assetsPtr, false).run(); // Reports its own faults.
    });
}

Result<SceneBuilder> loadSceneFile(const std::filesystem::path& file, const TypeRegistry& types,
                                   Assets& assets) {
    const std::string label = file.generic_string();
    const Result<std::string> text = readWholeFile(file, kMaxSceneFileBytes);
    if (!text)
        return Error{label + ": cannot read the scene file: " + text.error()};
    return parseScene(*text, label, types, assets);
}

} // namespace platform

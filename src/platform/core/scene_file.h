// Scene files: JSON descriptions of a scene's objects, read once and built many times.
//
//     {
//       "templates": [ OBJECT, ... ],   // optional: objects outside the live tree, only cloned
//       "objects":   [ OBJECT, ... ]    // the roots of the live tree, in order
//     }
//     OBJECT = {
//       "name": "Controller",           // required; no '/' in it
//       "active": true,                 // = true
//       "layer": "Mask1",               // = "Default"; a name of platform/layers.h
//       "position": [x, y, z],          // local position in world units, 2 or 3 numbers
//       "scale": [x, y, z],             // = [1, 1, 1]; 2 or 3 numbers (z = 1 when left out)
//       "components": [ { "type": "Image", "enabled": true, FIELD: VALUE, ... }, ... ],
//       "children": [ OBJECT, ... ]
//     }
//
// FIELD is a name the component's type registered; VALUE has the shape its reader takes (see
// the readField overloads of platform/type_registry.h). References name objects by path:
// "/A/B" from the roots of the scene being built (inactive objects too), "@T" or "@T/B" inside
// template T.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/core/engine.h"

namespace platform {

/// The largest scene file, bytes, and the most objects (templates' too) one may describe: the
/// main scene takes 235 KB and 369 objects. A file past either is refused before it is built:
/// read in whole, a larger one could exhaust a phone's memory.
inline constexpr std::int64_t kMaxSceneFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxSceneObjects = 100'000;

/// Reads and checks a scene file against `types`: JSON syntax, keys, types, fields, value
/// shapes, layers, references and click bindings (by building it once into a scratch scene).
/// On success returns a builder that instantiates the scene, as often as needed; building
/// cannot fail. On failure returns one line that names the file, the object path and the
/// offending name; the caller reports it.
///
/// Sprites are loaded through `assets`, which reports missing ones itself. The builder keeps
/// `types` and `assets` by reference: they must outlive it (the engine's own do). It is meant to
/// run between Scene::beginLoad() and Scene::endLoad(), as Engine::loadScene runs it, so
/// behaviours wake with every field already set.
[[nodiscard]] Result<SceneBuilder> loadSceneFile(const std::filesystem::path& file,
                                                 const TypeRegistry& types, Assets& assets);

/// Like loadSceneFile() for text in memory; `fileLabel` names it in messages.
[[nodiscard]] Result<SceneBuilder> parseScene(std::string_view json, std::string fileLabel,
                                              const TypeRegistry& types, Assets& assets);

} // namespace platform

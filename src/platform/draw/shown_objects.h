// What a frame shows, object by object, for test automation: every active object with something
// on screen, with the part of it that shows, in drawing order (the topmost last). An object seen
// by several cameras reports the topmost.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class Engine;
class SceneObject;

struct ShownObject {
    SceneObject* object = nullptr;
    Rect rect; // Screen pixels, origin bottom-left (a backend may map it to its own).
    std::optional<std::string> text;
    std::optional<bool> interactable; // Only for buttons.
};

/// The objects shown on a screen of `width` × `height` pixels.
std::vector<ShownObject> shownObjects(Engine& engine, float width, float height);

} // namespace platform

/*
 * Converts points between screen, viewport and world for orthographic cameras, and decides which
 * cameras and sprites are drawn and in what order. The conversions all build on pixelRect() and
 * aspect(), with viewport points as the step between screen and world. drawList() filters the
 * world's renderers against the view volume and then sorts the survivors. The two JSON readers at
 * the end serve describe(), which uses them for the fields whose written form differs from the
 * stored one.
 */
#include "platform/world/camera.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/world/sprite_renderer.h"

namespace platform {

namespace {

/// a / b, or 0 when b is 0 (an empty viewport maps every point to its corner).
float over(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

} // namespace

bool Camera::isActiveAndEnabled() const {
    return enabled() && takesPart(object());
}

// Computed from the current screen size on each call, so a resize needs no update: {0.5, 0, 0.5,
// 1} on a 1920 by 1080 screen gives {960, 0, 960, 1080}.
Rect Camera::pixelRect() const {
    const ScreenSize screen = object().engine().device().screenSize();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect p = pixelRect();
    // The fallback of 1 keeps a zero height from reaching the division, and a usable width for the
    // world conversions.
    return p.width > 0.0f && p.height > 0.0f ? p.width / p.height : 1.0f;
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    const Rect p = pixelRect();
    return {over(screen.x - p.x, p.width), over(screen.y - p.y, p.height), screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    const Rect p = pixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

// Maps 0..1 to -1..1 around the camera and scales by the half sizes. With orthographicSize 5 and
// aspect 2 the half width is 10, so viewport x 0.75 lies 5 units right of the camera.
Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    const Vec3 at = object().position();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    return {at.x + (viewport.x * 2.0f - 1.0f) * halfWidth,
            at.y + (viewport.y * 2.0f - 1.0f) * halfHeight, at.z + viewport.z};
}

// Inverse of viewportToWorldPoint(). When a half size is zero, over() returns 0 and the point
// lands at 0.5, the middle of the viewport.
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 at = object().position();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    return {(over(world.x - at.x, halfWidth) + 1.0f) / 2.0f,
            (over(world.y - at.y, halfHeight) + 1.0f) / 2.0f, world.z - at.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    // nearClip is passed as the depth, which puts the origin's z at the camera's z plus nearClip.
    return {screenToWorldPoint({screen.x, screen.y, nearClip}), {0, 0, 1}};
}

Bounds Camera::viewVolume() const {
    const Vec3 at = object().position();
    // Bounds takes a centre and half sizes: clips of 0.3 and 1000 give a half depth of 499.85 and
    // a centre 500.15 in front of the camera. The absolute values below keep the half sizes from
    // going negative.
    const float halfDepth = (farClip - nearClip) / 2.0f;
    return {{at.x, at.y, at.z + nearClip + halfDepth},
            {std::fabs(orthographicSize * aspect()), std::fabs(orthographicSize),
             std::fabs(halfDepth)}};
}

std::vector<SpriteRenderer*> Camera::drawList() const {
    std::vector<SpriteRenderer*> out;
    WorldSystem* world = worldOf(object().engine());
    if (!world || !isActiveAndEnabled())
        return out;
    const Bounds volume = viewVolume();
    PlacementCache placements;
    std::vector<float> depths; // World z of each renderer kept, in step with `out`.
    for (SpriteRenderer* r : world->renderers()) {
        const SceneObject& o = r->object();
        // The cheap tests come first, so bounds are computed only for renderers that could be
        // drawn at all.
        if (!r->enabled() || !r->sprite || !maskHasLayer(cullingMask, o.layer()) || !takesPart(o))
            continue;
        const Bounds b = r->boundsAt(placements.of(o));
        if (volume.intersects(b)) {
            out.push_back(r);
            depths.push_back(b.center.z);
        }
    }
    // Nothing to sort, so the walk over the whole scene tree is skipped.
    if (out.size() < 2)
        return out;

    // Scene-tree rank of each drawn object, from one walk of the live tree.
    std::unordered_map<const SceneObject*, std::uint32_t> rank;
    // Enters only the drawn objects, so the walk can tell which ranks to record. Several renderers
    // on one object share a single entry.
    for (SpriteRenderer* r : out)
        rank.emplace(&r->object(), 0);
    std::uint32_t next = 0;
    std::vector<const SceneObject*> stack;
    const auto& roots = object().scene().roots();
    // Roots, and children below, are pushed last to first so that the stack pops them in tree
    // order, each parent before its children.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping here leaves out the whole subtree, as its children are never pushed.
        if (!takesPart(*o))
            continue;
        if (auto found = rank.find(o); found != rank.end())
            found->second = next;
        ++next;
        for (int k = o->childCount() - 1; k >= 0; --k)
            stack.push_back(o->child(k));
    }

    struct Entry {
        int order;
        float z;
        std::uint32_t rank;
        SpriteRenderer* renderer;
    };
    std::vector<Entry> entries;
    entries.reserve(out.size());
    for (std::size_t k = 0; k < out.size(); ++k)
        entries.push_back({out[k]->sortingOrder, depths[k], rank[&out[k]->object()], out[k]});
    // Lowest sortingOrder first, then the largest z, which is farthest from a camera looking along
    // +z, then tree order. At equal sortingOrder, z 8 is drawn before z 3 and ends up beneath it.
    // std::sort is not stable, so the component index settles ties between renderers on the same
    // object.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.z != b.z)
            return a.z > b.z;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return componentIndex(*a.renderer) < componentIndex(*b.renderer);
    });
    for (std::size_t k = 0; k < entries.size(); ++k)
        out[k] = entries[k].renderer;
    return out;
}

void Camera::onAttached() {
    if (WorldSystem* world = worldOf(engine()))
        world->cameraList().add(*this, slot_);
}

void Camera::onDetached() {
    if (WorldSystem* world = worldOf(engine()))
        world->cameraList().remove(slot_);
}

Camera* mainCamera(Engine& engine) {
    WorldSystem* world = worldOf(engine);
    if (!world)
        return nullptr;
    Camera* best = nullptr;
    // Keeps the earliest match in tree order by comparing objects, so the order of the world's
    // camera list has no effect.
    for (Camera* c : world->cameras())
        if (c->main && c->isActiveAndEnabled() &&
            (!best || treeOrderLess(c->object(), best->object())))
            best = c;
    if (best)
        return best;
    // Reached only when no usable camera carries the flag; a camera found by name does not need
    // main set.
    SceneObject* named = engine.scene().find("Main Camera");
    if (!named)
        return nullptr;
    Camera* c = named->get<Camera>();
    return c && c->enabled() ? c : nullptr;
}

std::vector<Camera*> camerasInDrawOrder(Engine& engine) {
    std::vector<Camera*> out;
    WorldSystem* world = worldOf(engine);
    if (!world)
        return out;
    for (Camera* c : world->cameras())
        if (c->isActiveAndEnabled())
            out.push_back(c);
    // Tree order breaks ties in depth, so cameras of equal depth keep the same order from frame to
    // frame while the tree is unchanged.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth)
            return a->depth < b->depth;
        return treeOrderLess(a->object(), b->object());
    });
    return out;
}

bool readViewportRect(const nlohmann::json& j, Rect& out, std::string& error) {
    if (!j.is_array() || j.size() != 4) {
        error = "a viewport rectangle is an array of four numbers [x, y, width, height]";
        return false;
    }
    float v[4];
    for (std::size_t k = 0; k < 4; ++k) {
        // A non-number becomes NAN, so the one finiteness test below rejects it along with
        // infinite values.
        const float value = j[k].is_number() ? static_cast<float>(j[k].get<double>()) : NAN;
        if (!std::isfinite(value)) {
            error = "a viewport rectangle is an array of four numbers [x, y, width, height]";
            return false;
        }
        v[k] = value;
    }
    if (v[2] < 0.0f || v[3] < 0.0f) {
        error = "a viewport rectangle cannot have a negative width or height";
        return false;
    }
    // Written only after all four numbers have passed, so a failed read leaves the caller's
    // rectangle as it was.
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readLayerMask(const nlohmann::json& j, std::uint32_t& out, std::string& error) {
    if (!j.is_array()) {
        error = "a culling mask is an array of layer names";
        return false;
    }
    // Starts from no layers, so an empty array yields a mask that draws nothing. The mask is
    // gathered locally and reaches out only on success; an unknown name partway through changes
    // nothing for the caller.
    std::uint32_t mask = kNoLayers;
    for (const auto& item : j) {
        if (!item.is_string()) {
            error = "a culling mask is an array of layer names";
            return false;
        }
        const std::string& name = item.get_ref<const std::string&>();
        const int layer = layerByName(name);
        if (layer < 0) {
            error = "unknown layer '" + name + "'";
            return false;
        }
        mask = layerMaskWith(mask, layer);
    }
    out = mask;
    return true;
}

void Camera::describe(TypeBuilder<Camera>& t) {
    using Reader = std::function<bool(Camera&, const nlohmann::json&, LoadContext&, std::string&)>;
    // rect and cullingMask go through readers that return false with a message on bad input; the
    // other fields are bound straight to their members.
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("rect",
               Reader([](Camera& c, const nlohmann::json& j, LoadContext&, std::string& error) {
                   return readViewportRect(j, c.rect, error);
               }))
        .field("cullingMask",
               Reader([](Camera& c, const nlohmann::json& j, LoadContext&, std::string& error) {
                   return readLayerMask(j, c.cullingMask, error);
               }))
        .field("depth", &Camera::depth)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("main", &Camera::main);
}

} // namespace platform

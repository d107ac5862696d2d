#include "view/scrolling_script.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/animation.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "view/view_names.h"

using namespace platform;

namespace {

constexpr float kSlowing = 0.5f; // Ltime falls by (1 + this) per second of game time.

} // namespace

void ScrollingScript::start() {
    if (!isLooping)
        return;
    backgroundPart.clear();
    for (int k = 0; k < object().childCount(); ++k)
        if (SceneObject* child = object().child(k))
            if (Ref<SpriteRenderer> renderer = child->getRef<SpriteRenderer>())
                backgroundPart.push_back(renderer);
    if (backgroundPart.empty()) {
        log().error(view_names::kNothingToScroll);
        return;
    }
    // The part that leaves the view first goes first: for a motion to the left, the leftmost.
    const Vec2 dir = direction;
    std::stable_sort(backgroundPart.begin(), backgroundPart.end(),
                     [dir](const Ref<SpriteRenderer>& a, const Ref<SpriteRenderer>& b) {
                         const Vec3 pa = a->object().position();
                         const Vec3 pb = b->object().position();
                         // A smaller key leaves sooner. With direction.x = -1 the key equals x, so
                         // the leftmost comes first; with 1 it is -x. With 0 the keys are equal
                         // and y decides.
                         const float ax = -(pa.x * dir.x), bx = -(pb.x * dir.x);
                         if (ax != bx)
                             return ax < bx;
                         return -(pa.y * dir.y) < -(pb.y * dir.y);
                     });
    const Vec3 first = backgroundPart.front()->object().position();
    const Vec3 last = backgroundPart.back()->object().position();
    // Measured from position to position, so one part's own size is missing; recycle adds it. A
    // single part gives 0.
    repeatableSize = {std::abs(last.x - first.x), std::abs(last.y - first.y)};
}

void ScrollingScript::update() {
    if (reducedMotion(engine()))
        return; // The sky rests where it is.
    const float dt = time().deltaTime;
    Ltime -= dt + kSlowing * dt;
    if (Ltime >= 0.0f) {
        const Vec3 movement{Ltime * direction.x * dt, speed.y * direction.y * dt, 0.0f};
        object().translate(movement);
        if (isLinkedToCamera)
            if (Camera* camera = mainCamera(engine()))
                camera->object().translate(movement);
    }
    if (isLooping)
        recycle();
}

void ScrollingScript::recycle() {
    Camera* camera = mainCamera(engine());
    if (!camera || backgroundPart.empty())
        return;
    // The view's edges are taken at the object's own depth, since under perspective they lie
    // farther apart with distance.
    const float depth = object().position().z - camera->object().position().z;
    const Vec3 lowerLeft = camera->viewportToWorldPoint({0, 0, depth});
    const float left = lowerLeft.x;
    const float right = camera->viewportToWorldPoint({1, 0, depth}).x;
    const float bottom = lowerLeft.y;
    const float top = camera->viewportToWorldPoint({0, 1, depth}).y;
    // Parts moving down are tested against the top edge, parts moving left against the left.
    const float limitX = direction.x < 0 ? left : direction.x > 0 ? right : 0.0f;
    const float limitY = direction.y < 0 ? top : direction.y > 0 ? bottom : 0.0f;

    SpriteRenderer* first = backgroundPart.front().get();
    if (!first)
        return;
    SceneObject& part = first->object();
    const Vec3 p = part.position();
    const bool passed = (direction.x < 0 && p.x < limitX) || (direction.x > 0 && p.x > limitX) ||
                        (direction.y < 0 && p.y < limitY) || (direction.y > 0 && p.y > limitY);
    if (!passed)
        return;
    log().log(view_names::kRecycled);
    const Vec3 size = first->bounds().size();
    // Three parts 10 wide start at 0, 10 and 20, so repeatableSize.x is 20. When the first is at
    // -12 and direction.x is -1, it goes to -12 + 30 = 18, ten beyond the last at 8.
    part.setPosition({p.x - (repeatableSize.x + size.x) * direction.x,
                      p.y - (repeatableSize.y + size.y) * direction.y, p.z});
    // The jumped part becomes the last, and the next one is tested in the following frame: at most
    // one jump per frame.
    std::rotate(backgroundPart.begin(), backgroundPart.begin() + 1, backgroundPart.end());
}

void ScrollingScript::describe(TypeBuilder<ScrollingScript>& t) {
    t.field("speed", &ScrollingScript::speed)
        .field("direction", &ScrollingScript::direction)
        .field("isLinkedToCamera", &ScrollingScript::isLinkedToCamera)
        .field("isLooping", &ScrollingScript::isLooping)
        .field("Ltime", &ScrollingScript::Ltime);
}

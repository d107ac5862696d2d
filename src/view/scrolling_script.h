// ScrollingScript: moves its object (and, if linked, the main camera) and, when looping,
// recycles its child sprites: a child that has passed the edge of the view in the direction of
// motion jumps behind the last one, so a few sprites make an endless band. The horizontal speed
// starts at `Ltime` and falls by 1.5 world units per second each second until the motion stops:
// a start value L moves the band L² / 3 world units in L / 1.5 seconds of game time.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

namespace platform {
class SpriteRenderer;
}

class ScrollingScript : public platform::Behaviour {
public:
    platform::Vec2 speed{10, 10};    // World units per second; only y is used.
    platform::Vec2 direction{-1, 0}; // Its signs pick the edges of the looping test.
    bool isLinkedToCamera = false;   // The main camera moves with the object.
    bool isLooping = false;          // The children are recycled.
    /// The parts taking part, the one that leaves the view first at the front.
    std::vector<platform::Ref<platform::SpriteRenderer>> backgroundPart;
    platform::Vec2 repeatableSize; // Between the first and the last part at start, world units.
    float Ltime = 0.0f;            // Current horizontal speed, world units per second.

    void start() override;
    void update() override;

    static void describe(platform::TypeBuilder<ScrollingScript>& t);

private:
    void recycle();
};

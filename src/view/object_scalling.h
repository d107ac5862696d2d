// ObjectScalling: a touch selects the object under it (a 3D ray from the main camera) and two
// fingers then scale that object. The scale follows the fingers: spreading them to twice their
// distance doubles it, bringing them to half halves it, always within [minScale, maxScale].
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

// Spelt as the scene file names the type ("ObjectScalling"): a corrected name would not load.
class ObjectScalling : public platform::Behaviour {
public:
    platform::ObjectRef selectedObject; // What the last selecting touch hit.
    float minScale = 1.0f;              // = 1 // Smallest scale a pinch gives (all axes).
    float maxScale = 3.0f;              // = 3 // Largest scale a spread gives.

    void update() override;

    static void describe(platform::TypeBuilder<ObjectScalling>& t);

private:
    /// The selected object's new scale from the finger distances, in pixels: the distance
    /// now and `diff`, the previous distance minus the current one.
    float scaleFor(float current, float diff, float now) const;
};

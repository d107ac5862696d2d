#include "view/smooth_move.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/animation.h"

using namespace platform;

void SmoothMove::Init() {
    startTime = time().time;
    // Measured here once: points changed later need another Init to keep the speed.
    journeyLength = (EndPos - StartPos).length();
}

void SmoothMove::update() {
    if (!IsMove)
        return;
    // Without a length (the points coincide, or no Init yet) the glide is over at once.
    // With reduced motion the glide is a jump to its end.
    const float f =
        journeyLength > 0.0f && !reducedMotion(engine())
            ? std::clamp(static_cast<float>(time().time - startTime) * speed / journeyLength, 0.0f,
                         1.0f)
            : 1.0f;
    object().setPosition(StartPos + (EndPos - StartPos) * f);
}

void SmoothMove::describe(TypeBuilder<SmoothMove>& t) {
    t.field("StartPos", &SmoothMove::StartPos)
        .field("EndPos", &SmoothMove::EndPos)
        .field("IsMove", &SmoothMove::IsMove)
        .method("Init", &SmoothMove::Init);
}

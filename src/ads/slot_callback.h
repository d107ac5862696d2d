// Advert notifications reach a slot through a Ref: a notification that arrives after the slot's
// object has gone (the main scene was reloaded) does nothing.
#pragma once

#include <functional>

#include "platform/core/object_ref.h"
#include "platform/core/scene_object.h"

namespace ads {

/// A handler that calls `method` on `slot` while the slot's object exists.
template <class Slot, class... Args>
std::function<void(Args...)> whileAlive(Slot& slot, void (Slot::*method)(Args...)) {
    return [ref = slot.object().template getRef<Slot>(), method](Args... args) {
        if (Slot* live = ref.get())
            (live->*method)(args...);
    };
}

} // namespace ads

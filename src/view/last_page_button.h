// LastPageButton: lets a pager's next button lead out on the last page. Bound to the button in
// the scene before the pager's own listener, it runs `onLastPage` when the button is pressed
// while the pager shows (or glides to) its last page; on every other page the pager turns on.
// The tutorial's next button returns to the start screen this way after its last page.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

class ScrollSnapRect;

class LastPageButton : public platform::Behaviour {
public:
    platform::Ref<ScrollSnapRect> pager;
    std::vector<platform::Action> onLastPage; // Run in order, on the last page only.

    /// Bound to the next button.
    void Press();

    static void describe(platform::TypeBuilder<LastPageButton>& t);
};

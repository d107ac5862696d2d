// LastPageButton: lets a pager's next button lead out on the last page. Bound to the button in
// the scene before the pager's own listener, it runs `onLastPage` when the button is pressed
// while the pager shows (or glides to) its last page; on every other page the pager turns on.
// On the last page its label reads `lastPageText`; on the others what the scene gave it. The
// tutorial's next button reads PLAY on its last page and returns to where the tutorial was
// opened from.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

class ScrollSnapRect;
namespace platform {
class Text;
}

class LastPageButton : public platform::Behaviour {
public:
    platform::Ref<ScrollSnapRect> pager;
    std::vector<platform::Action> onLastPage; // Run in order, on the last page only.
    platform::Ref<platform::Text> label;      // The button's label; may be unset.
    std::string lastPageText;                 // The label on the last page; empty: unchanged.

    void start() override;
    void update() override;
    /// Bound to the next button.
    void Press();

    static void describe(platform::TypeBuilder<LastPageButton>& t);

private:
    bool onLastPage_() const;
    std::string otherPagesText_; // The label as the scene gave it.
};

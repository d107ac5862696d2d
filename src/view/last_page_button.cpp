#include "view/last_page_button.h"

#include "platform/core/type_registry.h"
#include "view/scroll_snap_rect.h"

void LastPageButton::Press() {
    const ScrollSnapRect& p = *pager;
    if (p._pageCount < 1 || p._currentPage != p._pageCount - 1)
        return;
    // A copy: an action may hide or change what holds the list.
    const std::vector<platform::Action> actions = onLastPage;
    for (const platform::Action& action : actions)
        if (action)
            action();
}

void LastPageButton::describe(platform::TypeBuilder<LastPageButton>& t) {
    t.required("pager", &LastPageButton::pager)
        .field("onLastPage", &LastPageButton::onLastPage)
        .method("Press", &LastPageButton::Press);
}

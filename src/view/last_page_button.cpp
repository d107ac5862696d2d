#include "view/last_page_button.h"

#include "platform/core/type_registry.h"
#include "platform/ui/widgets.h"
#include "view/scroll_snap_rect.h"

bool LastPageButton::onLastPage_() const {
    const ScrollSnapRect& p = *pager;
    return p._pageCount >= 1 && p._currentPage == p._pageCount - 1;
}

void LastPageButton::start() {
    if (platform::Text* text = label.get())
        otherPagesText_ = text->text;
}

void LastPageButton::update() {
    platform::Text* text = label.get();
    if (!text || lastPageText.empty())
        return;
    const std::string& wanted = onLastPage_() ? lastPageText : otherPagesText_;
    if (text->text != wanted)
        text->text = wanted;
}

void LastPageButton::Press() {
    if (!onLastPage_())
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
        .field("label", &LastPageButton::label)
        .field("lastPageText", &LastPageButton::lastPageText)
        .method("Press", &LastPageButton::Press);
}

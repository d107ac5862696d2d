#include "view/scroll_snap_rect.h"

#include <algorithm>
#include <limits>
#include <string>

#include "keys/store_keys.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/animation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/widgets.h"
#include "view/view_names.h"

using namespace platform;

namespace {

constexpr float kSnapDistanceSquared = 0.25f; // A glide closer than 0.5 units ends on its page.

} // namespace

// --- start and every frame -----------------------------------------------------------------

void ScrollSnapRect::start() {
    coins = store().getInt(keys::kCoin);
    store().setString(keys::kGame1, keys::kYes);

    startingPage = player;
    _currentPage = startingPage;

    _scrollRectComponent = object().getRef<ScrollRect>();
    _scrollRectRect = object().getRef<RectTransform>();
    ScrollRect* view = _scrollRectComponent.get();
    _container = view ? view->content : Ref<RectTransform>();
    RectTransform* container = _container.get();
    if (!container || !_scrollRectRect) {
        engine().diagnoseOnce("the pager '" + object().path() +
                              "' needs a scroll view with content on its object: it does nothing");
        // _pageCount is still 0 here, so SetPage and LerpToPage return at once, and the buttons
        // get no listeners.
        return;
    }
    _pageCount = container->object().childCount();
    // Vertical needs vertical on and horizontal off; with both on or both off the pages run side
    // by side.
    _horizontal = !(view->vertical && !view->horizontal);

    _lerp = false;
    // The order matters: SetPage reads the positions filled here, and InitPageSelection has to
    // reset the last index before SetPageSelection marks the first icon.
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(startingPage);

    // The page current at the time of the click decides where each button leads.
    const auto self = object().getRef<ScrollSnapRect>();
    if (SceneObject* next = nextButton.get())
        if (auto* button = next->get<Button>())
            button->addListener([self] {
                if (ScrollSnapRect* pager = self.get())
                    pager->LerpToPage(pager->_currentPage + 1);
            });
    if (SceneObject* previous = prevButton.get())
        if (auto* button = previous->get<Button>())
            button->addListener([self] {
                if (ScrollSnapRect* pager = self.get())
                    pager->LerpToPage(pager->_currentPage - 1);
            });
}

void ScrollSnapRect::update() {
    // From the first page the previous button has nowhere to go: it looks so (dimmed) and takes
    // no click. The next button stays as it is on the last page, where a listener of its own
    // may lead elsewhere (the tutorial's leads out).
    if (SceneObject* previous = prevButton.get())
        if (auto* button = previous->get<Button>())
            button->interactable = _currentPage > 0;
    RectTransform* container = _container.get();
    if (!_lerp || !container)
        return;
    // With reduced motion a page turn is a jump.
    const float t =
        reducedMotion(engine()) ? 1.0f : std::min(decelerationRate * time().deltaTime, 1.0f);
    Vec2 p = container->anchoredPosition;
    p = p + (_lerpTo - p) * t;
    if ((p - _lerpTo).sqrLength() < kSnapDistanceSquared) {
        p = _lerpTo;
        _lerp = false;
        if (ScrollRect* view = _scrollRectComponent.get())
            view->velocity = {}; // No inertia carries the content on.
    }
    container->anchoredPosition = p;
    if (_showPageSelection)
        SetPageSelection(GetNearestPage());
}

// --- pages -----------------------------------------------------------------------------------

void ScrollSnapRect::SetPagePositions() {
    RectTransform* container = _container.get();
    const RectTransform* own = _scrollRectRect.get();
    if (!container || !own)
        return;
    const std::int32_t n = _pageCount;
    std::int32_t w = 0, h = 0, width = 0, height = 0;
    const Vec2 size = own->size();
    if (_horizontal) {
        w = static_cast<std::int32_t>(size.x); // Whole units, towards zero.
        width = w * n;
        _fastSwipeThresholdMaxLimit = w;
    } else {
        h = static_cast<std::int32_t>(size.y);
        height = h * n;
        _fastSwipeThresholdMaxLimit = h;
    }
    const Vec2 span{static_cast<float>(width), static_cast<float>(height)};
    container->sizeDelta = span;
    container->anchoredPosition = span;

    _pagePositions.clear();
    for (std::int32_t i = 0; i < n; ++i) {
        // Three pages 300 wide give x = -600, -300 and 0; with heights of 200 they give y = 400,
        // 200 and 0, page 0 at the top.
        const Vec2 p = _horizontal ? Vec2{static_cast<float>(w * (i + 1) - width), 0.0f}
                                   : Vec2{0.0f, static_cast<float>(height - h * (i + 1))};
        if (SceneObject* page = container->object().child(i))
            if (auto* rect = page->get<RectTransform>())
                rect->anchoredPosition = p;
        // The container shows a page by moving the opposite way: x = 600, 300 and 0 for three
        // pages 300 wide. An entry is stored even when the child has no rectangle, so index i
        // stays page i.
        _pagePositions.push_back(p * -1.0f);
    }
}

void ScrollSnapRect::SetPage(std::int32_t aPageIndex) {
    RectTransform* container = _container.get();
    if (_pageCount < 1 || !container)
        return;
    const std::int32_t i = std::clamp(aPageIndex, 0, _pageCount - 1);
    container->anchoredPosition = _pagePositions[static_cast<std::size_t>(i)];
    _currentPage = i;
}

// Pages beyond either end are clamped, so next on the last page glides to that same page. As
// _currentPage moves at once, two quick clicks on next from page 0 lead to page 2 without waiting
// for page 1.
void ScrollSnapRect::LerpToPage(std::int32_t aPageIndex) {
    if (_pageCount < 1 || !_container)
        return;
    const std::int32_t i = std::clamp(aPageIndex, 0, _pageCount - 1);
    _lerpTo = _pagePositions[static_cast<std::size_t>(i)];
    _lerp = true;
    _currentPage = i;
}

std::int32_t ScrollSnapRect::GetNearestPage() const {
    const RectTransform* container = _container.get();
    if (!container)
        return _currentPage;
    const Vec2 p = container->anchoredPosition;
    // Stays the answer if no positions are stored. With positions 600, 300 and 0 and the container
    // at 440, the distances are 160, 140 and 440, so page 1 wins.
    std::int32_t best = _currentPage;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
        const float d = (p - _pagePositions[i]).sqrLength();
        if (d < bestDistance) { // Of two equally near pages the lower index wins.
            bestDistance = d;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

// --- page icons ------------------------------------------------------------------------------

void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = unselectedPage && selectedPage;
    if (!_showPageSelection)
        return;
    const SceneObject* icons = pageSelectionIcons.get();
    if (!icons || icons->childCount() != _pageCount) {
        log().warning(view_names::kIconCountWarning);
        _showPageSelection = false;
        return;
    }
    // -1 lets the first SetPageSelection through; with 0 it would take page 0 for already marked
    // and return.
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (int i = 0; i < icons->childCount(); ++i) {
        SceneObject* icon = icons->child(i);
        Ref<Image> image = icon ? icon->getRef<Image>() : Ref<Image>();
        if (!image)
            log().warning(std::string(view_names::kIconImageWarning) + std::to_string(i) +
                          std::string(view_names::kIconImageWarningEnd));
        // An icon without an image still takes its place as an empty entry, which keeps the index
        // equal to the page; showIcon skips it.
        _pageSelectionImages.push_back(image);
    }
}

void ScrollSnapRect::SetPageSelection(std::int32_t aPageIndex) {
    // The list is empty when the icons are switched off, so start can call this unconditionally.
    if (_pageSelectionImages.empty() || _previousPageSelectionIndex == aPageIndex)
        return;
    if (_previousPageSelectionIndex >= 0)
        showIcon(_previousPageSelectionIndex, unselectedPage);
    showIcon(aPageIndex, selectedPage);
    _previousPageSelectionIndex = aPageIndex;
}

void ScrollSnapRect::showIcon(std::int32_t index, const Sprite& sprite) {
    if (index < 0 || static_cast<std::size_t>(index) >= _pageSelectionImages.size())
        return;
    if (Image* image = _pageSelectionImages[static_cast<std::size_t>(index)].get()) {
        image->sprite = sprite;
        image->setNativeSize();
    }
}

// --- drags and buttons -----------------------------------------------------------------------

void ScrollSnapRect::onBeginDrag(const PointerEventData& data) {
    // Makes the next onDrag record a new starting time and position.
    _dragging = false;
    _lerp = false; // A running glide stops where it is.
    // The drag begins in the frame in which the pointer left the tap slop, and the scroll view
    // moves the content only from there. In a slow frame (a busy device) much of a quick swipe
    // lies before that point; the swipe is judged by the finger's whole way from the press.
    const ScrollRect* view = _scrollRectComponent.get();
    _travelBeforeDrag = view ? view->toContentUnits(data.position - data.pressPosition) : Vec2{};
}

void ScrollSnapRect::onDrag(const PointerEventData&) {
    const RectTransform* container = _container.get();
    if (!container)
        return;
    if (!_dragging) {
        // The fast-swipe clock starts at the first movement, not at the press.
        _dragging = true;
        _timeStamp = time().realtime;
        _startPosition = container->anchoredPosition;
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect::onEndDrag(const PointerEventData&) {
    const RectTransform* container = _container.get();
    if (!container)
        return;
    // A start at x = 600, an end at 540 and 50 units of finger travel to the left before the drag
    // give 600 - 540 + 50 = 110: past the threshold of 100, although the content moved just 60.
    const Vec2 p = container->anchoredPosition;
    // Positive when the content was dragged left (or up): towards the next page.
    const float difference = _horizontal ? _startPosition.x - p.x - _travelBeforeDrag.x
                                         : p.y - _startPosition.y + _travelBeforeDrag.y;
    const float distance = std::abs(difference);
    // All three limits are strict. The swipe counts from _currentPage, which after an interrupted
    // glide is the page that glide was heading for, not the nearest one.
    if (time().realtime - _timeStamp < fastSwipeThresholdTime &&
        distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < static_cast<float>(_fastSwipeThresholdMaxLimit))
        LerpToPage(difference > 0 ? _currentPage + 1 : _currentPage - 1);
    else
        LerpToPage(GetNearestPage());
    _dragging = false;
}

void ScrollSnapRect::onScroll(const PointerEventData& data) {
    // The sign alone counts: three notches in one event turn one page, and zero turns none.
    if (data.wheelNotches > 0)
        LerpToPage(_currentPage - 1);
    else if (data.wheelNotches < 0)
        LerpToPage(_currentPage + 1);
}

// A button bound to this and also set as nextButton would turn two pages per click, as its
// listener adds a page of its own.
void ScrollSnapRect::NextScreen() {
    LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
    LerpToPage(_currentPage - 1);
}

// During a glide this takes the page being glided to, even if it is not yet in view.
void ScrollSnapRect::GoCarButton() {
    gameNo = _currentPage + 1;
}

// --- scene data ------------------------------------------------------------------------------

void ScrollSnapRect::describe(TypeBuilder<ScrollSnapRect>& t) {
    // The strings are the names scene data uses for fields and handlers. SetStar and
    // CheckForAvailability have empty bodies, so a button bound to them calls them without effect.
    t.field("startingPage", &ScrollSnapRect::startingPage)
        .field("fastSwipeThresholdTime", &ScrollSnapRect::fastSwipeThresholdTime)
        .field("fastSwipeThresholdDistance", &ScrollSnapRect::fastSwipeThresholdDistance)
        .field("decelerationRate", &ScrollSnapRect::decelerationRate)
        .field("prevButton", &ScrollSnapRect::prevButton)
        .field("nextButton", &ScrollSnapRect::nextButton)
        .field("unselectedPage", &ScrollSnapRect::unselectedPage)
        .field("selectedPage", &ScrollSnapRect::selectedPage)
        .field("pageSelectionIcons", &ScrollSnapRect::pageSelectionIcons)
        .field("star", &ScrollSnapRect::star)
        .method("NextScreen", &ScrollSnapRect::NextScreen)
        .method("PreviousScreen", &ScrollSnapRect::PreviousScreen)
        .method("GoCarButton", &ScrollSnapRect::GoCarButton)
        .method("SetStar", &ScrollSnapRect::SetStar)
        .method("CheckForAvailability", &ScrollSnapRect::CheckForAvailability);
}

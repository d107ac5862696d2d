// ScrollSnapRect: turns the scroll view on its object into a pager. The children of the scroll
// view's content rectangle (the container) are laid out as equal pages side by side (or one
// above the other), and after every drag the content glides to a whole page: a short, quick
// swipe turns exactly one page, a slow drag settles on the page nearest to where the content
// was left. Optional previous and next buttons turn one page, and an optional row of icons
// marks the current page. Positions are anchored positions of the container, interface units.
//
// The scroll view itself moves the content during a drag; it should have no inertia, or its
// glide would fight this one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/assets.h"
#include "platform/ui/event_system.h"

namespace platform {
class Image;
class RectTransform;
class ScrollRect;
} // namespace platform

class ScrollSnapRect : public platform::DragHandler {
public:
    // --- set in the scene ------------------------------------------------------------------
    std::int32_t startingPage = 0;       // Overwritten with 0 when the view starts.
    float fastSwipeThresholdTime = 0.3f; // = 0.3 // A fast swipe ends within this, real seconds.
    std::int32_t fastSwipeThresholdDistance = 100; // = 100 // ... and moves more than this.
    float decelerationRate = 10.0f;  // = 10 // Share of the remaining way per second of glide.
    platform::ObjectRef prevButton;  // Optional: turns to the previous page.
    platform::ObjectRef nextButton;  // Optional: turns to the next page.
    platform::Sprite unselectedPage; // Icon of a page not shown.
    platform::Sprite selectedPage;   // Icon of the page shown.
    platform::ObjectRef pageSelectionIcons; // Optional: one icon child per page, in page order.

    // --- state (the leading underscore marks what only this class writes) -------------------
    std::int32_t _fastSwipeThresholdMaxLimit = 0; // A fast swipe moves less: one page.
    platform::Ref<platform::ScrollRect> _scrollRectComponent;
    platform::Ref<platform::RectTransform> _scrollRectRect; // One page's size.
    platform::Ref<platform::RectTransform> _container;      // Its children are the pages.
    bool _horizontal = false;
    std::int32_t _pageCount = 0;
    std::int32_t _currentPage = 0; // Shown, or being glided to.
    bool _lerp = false;            // A glide is running.
    platform::Vec2 _lerpTo;
    std::vector<platform::Vec2> _pagePositions; // Entry i shows page i.
    bool _dragging = false;                     // The drag has had its first movement.
    double _timeStamp = 0.0;                    // Real time of that movement, seconds.
    platform::Vec2 _startPosition;              // The container then.
    platform::Vec2 _travelBeforeDrag; // The pointer's way from the press to the drag's begin.
    bool _showPageSelection = false;
    std::int32_t _previousPageSelectionIndex = 0; // −1: none shown as selected.
    std::vector<platform::Ref<platform::Image>> _pageSelectionImages; // Empty entry: no image.
    std::int32_t coins = 0;                    // "Coin", read when the view starts.
    std::int32_t player = 0;                   // Never set: the view always opens on page 0.
    std::int32_t buyAmount = 0, totalStar = 0; // Declared for the scene; no behaviour.
    std::int32_t gameNo = 0;                   // 1-based page taken by GoCarButton.
    platform::Sprite star;                     // Declared for the scene; no behaviour.
    std::int32_t no = 0;                       // Declared for the scene; no behaviour.

    // --- handlers bound to buttons -----------------------------------------------------------
    void NextScreen();
    void PreviousScreen();
    void GoCarButton();
    void SetStar() {}
    void CheckForAvailability() {}

    void start() override;
    void update() override;
    void onBeginDrag(const platform::PointerEventData& data) override;
    void onDrag(const platform::PointerEventData& data) override;
    void onEndDrag(const platform::PointerEventData& data) override;
    /// A notch of the mouse wheel turns one page: away from the user the previous one, as the
    /// scroll view moves the content for it; without this the wheel would leave the content
    /// between two pages.
    void onScroll(const platform::PointerEventData& data) override;

    static void describe(platform::TypeBuilder<ScrollSnapRect>& t);

private:
    void SetPagePositions();
    void SetPage(std::int32_t aPageIndex);
    void LerpToPage(std::int32_t aPageIndex);
    void InitPageSelection();
    void SetPageSelection(std::int32_t aPageIndex);
    std::int32_t GetNearestPage() const;
    /// Shows `sprite` on the icon of page `index`, at the sprite's own size.
    void showIcon(std::int32_t index, const platform::Sprite& sprite);
};

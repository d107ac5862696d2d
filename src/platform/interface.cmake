# The interface model: layout rectangles, widgets, events, scroll views, animation.
target_sources(platform PRIVATE
    animation.cpp
    event_system.cpp
    interface_install.cpp
    layout_group.cpp
    rect_transform.cpp
    scroll_rect.cpp
    widgets.cpp
)

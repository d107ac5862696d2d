# Tests of the interface model.
target_sources(platform_tests PRIVATE
    interface_animation_test.cpp
    interface_events_test.cpp
    interface_layout_test.cpp
    interface_rect_test.cpp
    interface_scene_test.cpp
    interface_scroll_test.cpp
)

# Tests of the interface model.
target_sources(platform_tests PRIVATE
    interface_events_test.cpp
    interface_rect_test.cpp
)

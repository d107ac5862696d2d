# Tests of the world-space components.
target_sources(platform_tests PRIVATE
    space_audio_test.cpp
    space_camera_test.cpp
    space_physics_test.cpp
    space_renderer_test.cpp
)

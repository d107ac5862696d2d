# World-space components: sprite renderers, cameras, colliders and ray casts, audio sources.
target_sources(platform PRIVATE
    audio_source.cpp
    camera.cpp
    physics.cpp
    space_install.cpp
    space_system.cpp
    sprite_renderer.cpp
)

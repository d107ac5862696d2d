# Benchmarks of the menus on the real main scene: building the level list, starting the scene.
twinsight_bench(menu_bench menu_bench.cpp)
target_link_libraries(menu_bench PRIVATE app_game platform_headless)
target_include_directories(menu_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(menu_bench PRIVATE TWINSIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

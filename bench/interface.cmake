# Benchmarks of the interface model: layout and the event system's hit-testing.
target_sources(platform_bench PRIVATE interface_bench.cpp)

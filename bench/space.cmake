# Benchmarks of ray casts and the interface model.
target_sources(platform_bench PRIVATE space_bench.cpp)

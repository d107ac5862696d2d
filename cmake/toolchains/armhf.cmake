# Cross-compiles for 32-bit ARM (hard-float, the phones' ABI) with Debian's gcc-arm-linux-gnueabihf.
# Binaries run on the build machine through qemu-user, so gtest_discover_tests and ctest work as
# they do natively.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(TWINSIGHT_ARMHF_TRIPLE arm-linux-gnueabihf)
set(TWINSIGHT_ARMHF_ROOT /usr/${TWINSIGHT_ARMHF_TRIPLE})

set(CMAKE_C_COMPILER ${TWINSIGHT_ARMHF_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TWINSIGHT_ARMHF_TRIPLE}-g++)

# Target libraries come only from the ARM root; tools (qemu, python) from the build machine.
set(CMAKE_FIND_ROOT_PATH ${TWINSIGHT_ARMHF_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
# Header-only packages (nlohmann-json) are architecture independent and live only on the host;
# Debian's cross compiler searches /usr/include last, after its own headers, and finds them there.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
# Package configs stay on the ARM root, so a host library's config (GoogleTest, benchmark) is
# never picked by mistake; nlohmann-json and fast_float, which have no library, are pointed at
# directly.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(nlohmann_json_DIR /usr/share/cmake/nlohmann_json CACHE PATH
    "nlohmann-json's package config (header only, shared with the host)")
set(FastFloat_DIR /usr/lib/cmake/FastFloat CACHE PATH
    "fast_float's package config (header only, shared with the host)")

# -L gives qemu the ARM dynamic loader and libc.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-L;${TWINSIGHT_ARMHF_ROOT})

# The browser build (the web preset): Debian's emscripten compiles everything to WebAssembly.
# Included from the top CMakeLists.txt when the Emscripten toolchain is in use.
#
# - Exceptions are not caught (emscripten's default): a throw ends the program, as an uncaught
#   one does natively. The code catches none; the JSON readers run without them. (WebAssembly
#   exceptions crash clang 14 on coroutines, and emscripten's JavaScript ones cost size and
#   speed on every call.)
# - Test programs run under node (the toolchain makes node the cross-compiling emulator, as
#   qemu-arm is for the ARM build) and reach the host's files directly (NODERAWFS), so the
#   fixtures' temporary folders and the build's assets work as they do natively.
# - emcc's optimiser runs JavaScript tools that need Debian's node modules (acorn); NODE_PATH
#   must point at them when building (the preset sets it).
# clang 14 knows C++20 coroutines only through <experimental/coroutine> (platform/core/coroutine.h)
# and warns about every use of it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-sALLOW_MEMORY_GROWTH=1)

# Test programs are compiled as optimised as the game but linked with emcc's -O1: its -O3 link
# (binaryen's whole-program passes) takes half a minute a program, and the tests run no faster
# for it.
set(TWINSIGHT_TEST_LINK_OPTIONS -O1)
# Link options of a program that runs under node: host files, and the exit status passed on.
set(TWINSIGHT_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/web/node_pre.js")

# Header-only libraries from the host's /usr/include (nlohmann-json, fast_float). That folder
# itself cannot be searched, since its C library headers would shadow emscripten's: each library
# is linked into a folder of its own instead.
set(TWINSIGHT_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
function(twinsight_host_header_library target folder)
    if(NOT IS_DIRECTORY /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/setup-debian.sh installs it")
    endif()
    file(MAKE_DIRECTORY ${TWINSIGHT_HOST_HEADERS}/${folder})
    file(REMOVE_RECURSE ${TWINSIGHT_HOST_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${TWINSIGHT_HOST_HEADERS}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${TWINSIGHT_HOST_HEADERS})
endfunction()
twinsight_host_header_library(nlohmann_json::nlohmann_json nlohmann)
twinsight_host_header_library(FastFloat::fast_float fast_float)

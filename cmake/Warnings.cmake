# Warnings for every target of the project; TWINSIGHT_WERROR turns them into errors (CI does).
option(TWINSIGHT_WERROR "Treat compiler warnings as errors" OFF)

function(twinsight_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # GCC 12 at -O3 reports std::string concatenation inside libstdc++ as overlapping memcpy
    # (a known false positive of that release); the check stays on for every other compiler.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(TWINSIGHT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

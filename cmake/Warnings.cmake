# Warnings for every target of the project; TWINSIGHT_WERROR turns them into errors (CI does).
option(TWINSIGHT_WERROR "Treat compiler warnings as errors" OFF)

function(twinsight_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TWINSIGHT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

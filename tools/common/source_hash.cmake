# Writes a header with one hash over a generator's sources, so its output's stamp changes with
# any change to what it would write. The header is rewritten only when the hash changes.
# Usage: cmake -DOUT=header -DNAME=MACRO -DSOURCES="a|b|c" -P source_hash.cmake
string(REPLACE "|" ";" files "${SOURCES}")
set(all "")
foreach(f IN LISTS files)
    file(SHA256 "${f}" h)
    string(APPEND all "${h}")
endforeach()
string(SHA256 total "${all}")
set(content "#pragma once\n#define ${NAME} \"${total}\"\n")
set(old "")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
    file(WRITE "${OUT}" "${content}")
endif()

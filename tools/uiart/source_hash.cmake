# Writes a header with one hash over uiart's sources, so the artwork's stamp changes with any
# change to what uiart would paint. Usage:
#   cmake -DOUT=header -DSOURCES="a|b|c" -P source_hash.cmake
string(REPLACE "|" ";" files "${SOURCES}")
set(all "")
foreach(f IN LISTS files)
    file(SHA256 "${f}" h)
    string(APPEND all "${h}")
endforeach()
string(SHA256 total "${all}")
set(content "#pragma once\n#define UIART_SOURCE_HASH \"${total}\"\n")
set(old "")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
    file(WRITE "${OUT}" "${content}")
endif()

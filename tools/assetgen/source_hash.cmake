# Writes a header with one hash over the generator's sources, so the asset stamp changes with
# any change to what assetgen would paint. Usage:
#   cmake -DOUT=header -DSOURCES="a|b|c" -P source_hash.cmake
string(REPLACE "|" ";" files "${SOURCES}")
set(all "")
foreach(f IN LISTS files)
    file(SHA256 "${f}" h)
    string(APPEND all "${h}")
endforeach()
string(SHA256 total "${all}")
set(content "#pragma once\n#define ASSETGEN_SOURCE_HASH \"${total}\"\n")
file(WRITE "${OUT}" "${content}")

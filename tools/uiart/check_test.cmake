# Drives uiart the way the build and a user do: paint into a fresh folder, find it up to date
# the second time, check it, and see the check name a broken or missing file.
#   cmake -DUIART=path/to/uiart -DWORK=scratch/folder -P check_test.cmake
function(run expect_rc)
    execute_process(COMMAND ${UIART} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT rc EQUAL expect_rc)
        message(FATAL_ERROR "uiart ${ARGN}: exit ${rc}, expected ${expect_rc}\n${out}${err}")
    endif()
    set(out "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_text text)
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "expected \"${text}\" in uiart's output:\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
set(dir "${WORK}/ui")

run(0 "${dir}")
expect_text("wrote")
run(0 "${dir}")
expect_text("interface artwork up to date")
run(0 --check "${dir}")

# A sprite of the wrong size, reported by name and size.
file(COPY_FILE "${dir}/heart.png" "${dir}/star.png")
run(1 --check "${dir}")
expect_text("star.png is 96x96, expected 128x128")
# The stamp still matches, so only --force repaints.
run(0 --force "${dir}")
run(0 --check "${dir}")

# A world marker without its pixels-per-unit file would be drawn twice too large.
file(REMOVE "${dir}/found.sprite.json")
run(1 --check "${dir}")
expect_text("found.sprite.json is missing")
run(0 --force "${dir}")

# A missing sprite.
file(REMOVE "${dir}/icon_help.png")
run(1 --check "${dir}")
expect_text("icon_help.png is missing")

# Odd arguments give one clear error.
run(2)
expect_text("no folder given")
run(2 --bogus "${dir}")
expect_text("unknown option '--bogus'")
run(2 "${dir}" "${dir}/other")
expect_text("more than one folder given")
run(2 --check --force "${dir}")
expect_text("--force has no meaning with --check")
run(0 --help)
expect_text("usage: uiart OUTDIR [--force]")
file(REMOVE_RECURSE "${WORK}")

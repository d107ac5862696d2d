#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format.
#   scripts/format.sh            rewrite every file that is not formatted
#   scripts/format.sh --check    change nothing; list the files that are not formatted, fail if any
#   scripts/format.sh [--check] FILE...   only these files
set -euo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TWINSIGHT_ROOT"

check=0
if [[ "${1:-}" == --check ]]; then
    check=1
    shift
elif [[ "${1:-}" == -h || "${1:-}" == --help ]]; then
    sed -n '2,5s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
    exit 0
fi

twinsight_require clang-format

folders=(src tests bench tools fuzz)
files=()
if (($#)); then
    files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and new files alike, never what .gitignore leaves out (build folders).
    while IFS= read -r -d '' f; do
        [[ -f "$f" ]] && files+=("$f")
    done < <(git ls-files -z --cached --others --exclude-standard -- \
        "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
else
    while IFS= read -r -d '' f; do
        files+=("$f")
    done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null)
fi

if ((${#files[@]} == 0)); then
    echo "format.sh: no C++ files found" >&2
    exit 1
fi

if ((check == 0)); then
    clang-format -i --style=file "${files[@]}"
    echo "format.sh: formatted ${#files[@]} files"
    exit 0
fi

unformatted=()
for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror --style=file "$f" >/dev/null 2>&1; then
        unformatted+=("$f")
    fi
done
if ((${#unformatted[@]})); then
    echo "format.sh: ${#unformatted[@]} of ${#files[@]} files are not formatted" \
        "(scripts/format.sh rewrites them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "format.sh: all ${#files[@]} files are formatted"

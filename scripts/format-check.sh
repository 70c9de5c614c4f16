#!/usr/bin/env bash
# Checks that every tracked .h/.cpp file is formatted as .clang-format says, changing nothing.
# Lists the files that do not conform and exits 1 if there are any; exits 2 when clang-format
# itself fails (not installed, unreadable style, a file it cannot parse).
#   scripts/format-check.sh            # the whole tree
#   CLANG_FORMAT=clang-format-14 JOBS=4 scripts/format-check.sh
# To fix a listed file: clang-format -i <file>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# Another major version formats some constructs differently, so prefer the one the tree is kept with.
want_major=14
if [ -z "${CLANG_FORMAT:-}" ]; then
    if command -v "clang-format-$want_major" >/dev/null 2>&1; then
        CLANG_FORMAT="clang-format-$want_major"
    else
        CLANG_FORMAT=clang-format
    fi
fi
if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
    echo "format-check: $CLANG_FORMAT not found (Debian package clang-format)" >&2
    exit 2
fi
version=$("$CLANG_FORMAT" --version)
if ! grep -qE "version $want_major\." <<<"$version"; then
    echo "format-check: warning: $version; the tree is kept with clang-format $want_major" >&2
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One clang-format per file, so that each verdict belongs to one file: a violation is reported
# as "file:line:col: error: code should be clang-formatted"; anything else is a failure of the tool.
check_one() {
    local file=$1 log
    if log=$("$CLANG_FORMAT" --dry-run --Werror --style=file "$file" 2>&1); then
        return 0
    fi
    if grep -q 'code should be clang-formatted' <<<"$log"; then
        printf '%s\n' "$file" >>"$out/unformatted.$BASHPID"
    else
        printf '%s: %s\n' "$file" "$log" >>"$out/failed.$BASHPID"
    fi
}
export -f check_one
export CLANG_FORMAT out

count=0
while IFS= read -r -d '' _; do count=$((count + 1)); done < <(git ls-files -z -- '*.h' '*.cpp')
git ls-files -z -- '*.h' '*.cpp' |
    xargs -0 -r -n 1 -P "${JOBS:-$(nproc)}" bash -c 'check_one "$1"' _

if compgen -G "$out/failed.*" >/dev/null; then
    echo "format-check: clang-format failed on:" >&2
    cat "$out"/failed.* >&2
    exit 2
fi
if compgen -G "$out/unformatted.*" >/dev/null; then
    mapfile -t files < <(sort "$out"/unformatted.*)
    echo "format-check: ${#files[@]} of $count files do not match .clang-format:"
    printf '  %s\n' "${files[@]}"
    echo "Fix with: $CLANG_FORMAT -i <file>..."
    exit 1
fi
echo "format-check: all $count files match .clang-format."

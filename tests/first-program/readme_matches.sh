#!/usr/bin/env bash
# The program shown in the README is the example file, line for line.
# Arguments: the README and examples/first-program/main.cpp.
set -euo pipefail
readme="$1" program="$2"
shown=$(mktemp)
trap 'rm -f "$shown"' EXIT
awk '/^<!-- the file examples\/first-program\/main.cpp -->$/ { marked = 1; next }
     marked && !inside && /^```cpp$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$readme" >"$shown"
[[ -s "$shown" ]] || { echo "FAIL: no program marked in $readme" >&2; exit 1; }
diff -u "$program" "$shown" || { echo "FAIL: the README's program differs from $program" >&2; exit 1; }
echo "README program: identical"

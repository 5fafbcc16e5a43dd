#!/usr/bin/env bash
# Builds the consumer with the framework's sources inside its own tree, then checks what a
# subproject must not impose on the project that includes it: no warnings as errors, none of
# the framework's tests or examples, nothing of the framework installed. Runs the consumer.
# Arguments: the framework's source dir, a scratch dir, the C++ compiler flags to build with.
set -euo pipefail
source="$1" scratch="$2" flags="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"

rm -rf "$scratch"
cmake -S "$here/subdirectory" -B "$scratch/build" -G Ninja -DGORV_SOURCE_DIR="$source" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$scratch/build" >/dev/null

fail() { echo "$*" >&2; exit 1; }
! grep -q -- '-Werror' "$scratch/build/compile_commands.json" ||
    fail "the framework's sources were compiled with warnings as errors"
targets="$(cmake --build "$scratch/build" --target help)"
! grep -qE '(velmora|first-program|_test)[:,]' <<<"$targets" || fail "the framework's tests or examples were configured"

cmake --install "$scratch/build" --prefix "$scratch/prefix" >/dev/null
installed="$(cd "$scratch/prefix" && find . -type f | sort)"
[[ "$installed" == "./bin/consumer" ]] || fail "installed more than the consumer: $installed"

cd "$scratch" # the consumer's Dear ImGui layout file lands here
"$scratch/prefix/bin/consumer"

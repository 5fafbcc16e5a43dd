#!/usr/bin/env bash
# Velmora started from outside on the X server: its window, its colour, its reaction to a key,
# and a clean exit on SIGTERM, also with the pointer over the Tools window.
# Argument: the velmora executable.
set -euo pipefail
velmora="$1"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work" # Dear ImGui writes imgui.ini into the current directory

fail() { echo "FAIL: $*" >&2; exit 1; }

pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

"$velmora" &
pid=$!
for _ in $(seq 100); do
    window=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n 1) && [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "${window:-}" ]] || fail "no window titled Velmora"

geometry=$(xwininfo -id "$window")
grep -q 'Width: 640' <<<"$geometry" && grep -q 'Height: 480' <<<"$geometry" ||
    fail "window is not 640 by 480: $geometry"

sleep 0.5
import -window "$window" png:before.png
[[ $(pixel before.png 620 460) == "srgb(173,216,230)" ]] ||
    fail "background is $(pixel before.png 620 460), not LightBlue"

xdotool key --window "$window" shift+a
sleep 0.5
import -window "$window" png:after.png
changed=$(compare -metric AE before.png after.png null: 2>&1 || true)
[[ "$changed" -gt 0 ]] || fail "a key press changed nothing on screen"
[[ $(pixel after.png 620 460) == "srgb(173,216,230)" ]] || fail "background changed"

xdotool mousemove --window "$window" 80 80 # over the Tools window
sleep 0.3
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status after SIGTERM"
echo "velmora end to end: ok"

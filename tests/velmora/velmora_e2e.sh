#!/usr/bin/env bash
# Velmora started from outside on the X server: its window, its colour, its reaction to a key,
# and a clean exit on SIGTERM, also with the pointer over the Tools window.
# Argument: the velmora executable.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../support/e2e.sh"
velmora="$1"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work" # Dear ImGui writes imgui.ini into the current directory

pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

"$velmora" &
pid=$!
window=$(find_window 'Velmora')
expect_window_size "$window" 640 480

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

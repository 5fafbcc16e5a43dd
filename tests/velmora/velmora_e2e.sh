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

"$velmora" &
pid=$!
window=$(find_window 'Velmora')
expect_window_size "$window" 640 480

light_blue() { [[ $(rgb "$1" 620 460) == "173 216 230" ]]; }
differs() { [[ $(compare -metric AE before.png "$1" null: 2>&1 || true) -gt 0 ]]; }

screenshot_until "$window" light_blue before.png ||
    fail "background is ($(rgb before.png 620 460)), not LightBlue"
sleep 0.3 # a few more frames, so that the first screenshot is of the settled screen
import -window "$window" png:before.png

xdotool key --window "$window" shift+a
screenshot_until "$window" differs after.png || fail "a key press changed nothing on screen"
light_blue after.png || fail "background changed"

xdotool mousemove --window "$window" 80 80 # over the Tools window
sleep 0.3
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status after SIGTERM"
echo "velmora end to end: ok"

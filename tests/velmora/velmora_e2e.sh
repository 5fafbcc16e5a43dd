#!/usr/bin/env bash
# Velmora started from outside on the X server: its window, its colour, its reaction to a key,
# and a clean exit on SIGTERM; then, started with the pointer over the Tools window, a key kept
# from it by Dear ImGui and a clean exit on SIGTERM all the same.
# Argument: the velmora executable.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../support/e2e.sh"
velmora="$1"
work="$(mktemp -d)"
pid=
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work" # Dear ImGui writes imgui.ini into the current directory

light_blue() { [[ $(rgb "$1" 620 460) == "173 216 230" ]]; }
differs() { [[ $(compare -metric AE before.png "$1" null: 2>&1 || true) -gt 0 ]]; }

# Starts Velmora with the pointer at (X, Y) of the screen and takes before.png of its settled
# screen. The window is centred, at (320, 272) of the 1280 by 1024 screen.
start_with_pointer_at() { # X Y
    place_pointer "$1" "$2"
    "$velmora" &
    pid=$!
    window=$(find_window 'Velmora')
    expect_window_size "$window" 640 480
    screenshot_until "$window" light_blue before.png ||
        fail "background is ($(rgb before.png 620 460)), not LightBlue"
    sleep 0.3 # a few more frames, so that the screenshot is of the settled screen
    import -window "$window" png:before.png
}

stop_with_sigterm() { # WHAT
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "exit status $status after SIGTERM $1"
}

start_with_pointer_at 640 512 # over the background, below the Tools window
xdotool key --window "$window" shift+a
screenshot_until "$window" differs after.png || fail "a key press changed nothing on screen"
light_blue after.png || fail "background changed"
stop_with_sigterm ""

start_with_pointer_at 400 352 # (80, 80) of the window: over the Tools window
xdotool key --window "$window" shift+a
sleep 1
import -window "$window" png:after.png
differs after.png && fail "a key reached Velmora with the pointer over the Tools window"
stop_with_sigterm "with the pointer over the Tools window"
echo "velmora end to end: ok"

#!/usr/bin/env bash
# The first program started from outside on the X server, with SDL's disk audio driver: its
# window found by title, the triangle and the textured quad where it draws them, the tone in
# the audio output, and exit status 0 after Escape.
# Argument: the first-program executable.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../support/e2e.sh"
program="$1"
work="$(mktemp -d)"
pid=
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work" # Dear ImGui writes imgui.ini into the current directory

expect_rgb() { # FILE X Y "R G B" WHAT
    local got
    got=$(rgb "$1" "$2" "$3")
    [[ "$got" == "$4" ]] || fail "$5 at ($2, $3) is ($got), not ($4)"
}

# Passes when the pixel's channel named by index 0..2 exceeds 200 and the other two stay under
# 60: a colour dominated by one primary.
expect_dominant() { # FILE X Y CHANNEL WHAT
    local -a c
    read -r -a c <<<"$(rgb "$1" "$2" "$3")"
    local i
    for i in 0 1 2; do
        if [[ $i -eq $4 ]]; then
            [[ ${c[$i]} -gt 200 ]] || fail "$5 at ($2, $3) is (${c[*]})"
        else
            [[ ${c[$i]} -lt 60 ]] || fail "$5 at ($2, $3) is (${c[*]})"
        fi
    done
}

# Over the background: the window is centred, and Dear ImGui keeps Escape from the program
# while the pointer is over its Help window.
place_pointer 640 512
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw" "$program" 2>"$work/stderr" &
pid=$!
window=$(find_window 'First program')
expect_window_size "$window" 640 480

background="25 25 112"
shows_background() { [[ $(rgb "$1" 620 460) == "$background" ]]; }
screenshot_until "$window" shows_background screen.png ||
    fail "background is ($(rgb screen.png 620 460)), not ($background)"

# The triangle: red apex (180, 180), lime (280, 380) and blue (80, 380) corners.
expect_dominant screen.png 180 190 0 "triangle's red corner"
expect_dominant screen.png 266 375 1 "triangle's lime corner"
expect_dominant screen.png 94 375 2 "triangle's blue corner"
expect_rgb screen.png 100 200 "$background" "beside the triangle"

# The quad from (360, 180) to (560, 380): the 2 by 2 checkerboard, one texel per quarter.
orange="255 140 0" white="255 255 255"
expect_rgb screen.png 410 230 "$orange" "quad's top-left quarter"
expect_rgb screen.png 510 230 "$white" "quad's top-right quarter"
expect_rgb screen.png 410 330 "$white" "quad's bottom-left quarter"
expect_rgb screen.png 510 330 "$orange" "quad's bottom-right quarter"
expect_rgb screen.png 355 280 "$background" "left of the quad"
expect_rgb screen.png 565 280 "$background" "right of the quad"

xdotool key --window "$window" Escape
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status after Escape: $(cat "$work/stderr")"

# The disk driver wrote signed 16-bit big-endian stereo frames. The tone is 5,512 frames of a
# sine of amplitude 8,000 in both channels; its first sample is 0.
read -r span peak unequal < <(od -An -v -t d2 --endian=big output.raw | awk '
    { for (i = 1; i <= NF; ++i) sample[n++] = $i }
    END {
        first = -1; last = -1; peak = 0; unequal = 0
        for (f = 0; 2 * f + 1 < n; ++f) {
            l = sample[2 * f]; r = sample[2 * f + 1]
            if (l != r) ++unequal
            if (l != 0 || r != 0) { if (first < 0) first = f; last = f }
            if (l > peak) peak = l; if (-l > peak) peak = -l
        }
        print (first < 0 ? 0 : last - first + 1), peak, unequal
    }')
[[ $span -ge 5505 && $span -le 5512 ]] || fail "the output's audible part is $span frames long"
[[ $peak -ge 7990 && $peak -le 8000 ]] || fail "the output's peak is $peak"
[[ $unequal -eq 0 ]] || fail "$unequal frames differ between left and right"
echo "first program end to end: ok"

# Helpers for the end-to-end scripts that start a program on the X server; sourced.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to ten seconds for a window whose title is exactly TITLE and prints its id.
find_window() { # TITLE
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1) && [[ -n "$window" ]] &&
            { echo "$window"; return; }
        sleep 0.1
    done
    fail "no window titled $1"
}

# Puts the pointer at (X, Y) of the screen, before a program starts. The X server keeps the
# pointer where an earlier client left it, and the position that Dear ImGui reads through SDL
# follows the pointer's real motion, not a warp like this one: once a program runs, moving the
# pointer does not move it over or off a Dear ImGui window.
place_pointer() { # X Y
    xdotool mousemove "$1" "$2"
}

expect_window_size() { # WINDOW WIDTH HEIGHT
    local geometry
    geometry=$(xwininfo -id "$1")
    grep -q "Width: $2" <<<"$geometry" && grep -q "Height: $3" <<<"$geometry" ||
        fail "window is not $2 by $3: $geometry"
}

# "R G B" of one pixel of a screenshot, 0..255.
rgb() { # FILE X Y
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:
}

# Takes screenshots of WINDOW into FILE until CONDITION FILE holds, for up to 10 s: a loaded
# machine may take a while to present a frame, so a screen state is waited for, not assumed
# after a fixed pause.
screenshot_until() { # WINDOW CONDITION FILE
    for _ in $(seq 50); do
        import -window "$1" "png:$3" && "$2" "$3" && return 0
        sleep 0.2
    done
    return 1
}

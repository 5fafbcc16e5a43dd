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

expect_window_size() { # WINDOW WIDTH HEIGHT
    local geometry
    geometry=$(xwininfo -id "$1")
    grep -q "Width: $2" <<<"$geometry" && grep -q "Height: $3" <<<"$geometry" ||
        fail "window is not $2 by $3: $geometry"
}

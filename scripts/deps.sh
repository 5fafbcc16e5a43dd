#!/usr/bin/env bash
# Installs the Debian packages that are missing: always the framework's libraries and build
# tools, and for each group named on the command line what that group needs:
#     test      the test suite (GCC builds): GoogleTest, an X server and the tools that drive it
#     sanitize  the sanitizer, clang and fuzzing builds: clang-14, its runtimes, the symbolizer
#     bench     the benchmarks
# Packages are installed without their recommendations, so everything a run touches is named
# here, including what a full desktop install would bring along anyway.
#     scripts/deps.sh [test] [sanitize] [bench]
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libglew-dev libglm-dev libstb-dev libimgui-dev
    libjpeg62-turbo-dev)
for group in "$@"; do
    case "$group" in
    test)
        # xvfb with xauth: the X server the tests run under (xvfb-run needs xauth);
        # xdotool: real keys and pointer moves; imagemagick: screenshots (import);
        # x11-utils: xwininfo, which finds message boxes; xfonts-base: the X core fonts without
        # which SDL's X11 message boxes fail at once.
        packages+=(googletest libgmock-dev xvfb xauth xdotool imagemagick x11-utils xfonts-base)
        ;;
    sanitize)
        # libclang-rt-14-dev: the sanitizer and libFuzzer runtimes; llvm-14: llvm-symbolizer,
        # which turns the sanitizers' reports into source lines.
        packages+=(clang-14 libclang-rt-14-dev llvm-14)
        ;;
    bench)
        # valgrind: callgrind, which counts the instructions; libsfml-dev: SFML 2.5, the peer
        # column; gnuplot-nox: the plot of the growth curve.
        packages+=(libbenchmark-dev xvfb xauth valgrind libsfml-dev gnuplot-nox)
        ;;
    *)
        echo "scripts/deps.sh: unknown group '$group' (test, sanitize or bench)" >&2
        exit 2
        ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"

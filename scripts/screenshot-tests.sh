#!/usr/bin/env bash
# Runs the screenshot tests of a build directory (default build/release) under a real X server
# (xvfb-run) and once more on SDL's offscreen driver with no X server at all. The pictures land in
# <build>/screenshots for people to look at. With --offscreen-only, only the second pass: for a
# caller whose ctest run has already taken the first (scripts/test.sh).
#   scripts/screenshot-tests.sh [--offscreen-only] [build dir]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
xserver=1
if [[ ${1:-} == --offscreen-only ]]; then
    xserver=0
    shift
fi
build=${1:-"$root/build/release"}
if [[ $xserver == 1 ]]; then
    ctest --test-dir "$build" --output-on-failure -L screenshot
fi
exe="$build/tests/engine/render/gl/test_render_screenshots"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen VARNEL_SCREENSHOT_DIR="$build/screenshots/offscreen" "$exe"

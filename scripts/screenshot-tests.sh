#!/usr/bin/env bash
# Runs the screenshot tests of a build directory (default build/release) under a real X server
# (xvfb-run) and once more on SDL's offscreen driver with no X server at all. The pictures land in
# <build>/screenshots for people to look at.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build/release"}
ctest --test-dir "$build" --output-on-failure -L screenshot
exe="$build/tests/engine/render/gl/test_render_screenshots"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen VARNEL_SCREENSHOT_DIR="$build/screenshots/offscreen" "$exe"

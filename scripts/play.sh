#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it in a window. On a machine with no display
# it says so and lets the bot play three levels headless instead. Extra arguments go to the game
# (for example: --headless --autoplay 20 --fast).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
# The same folder and flags as scripts/test.sh: playing after testing (or testing after playing)
# reuses what the other built instead of compiling it again.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_WERROR=ON >/dev/null
cmake --build build/release -j "$(nproc)" --target varnel >/dev/null
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: the bot plays 3 levels headless (varnel --headless --autoplay 3)."
    exec build/release/app/varnel --headless --autoplay 3
fi
exec build/release/app/varnel "$@"

#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Extra arguments go to the game
# (for example: --headless --frames 600).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target varnel
exec build/release/app/varnel "$@"

#!/usr/bin/env bash
# Installs what the build needs, builds everything with warnings as errors and runs every test;
# packages the tested tree and checks the package installed; then the same tests, the end-to-end runs and a 200-level bot run under AddressSanitizer +
# UndefinedBehaviorSanitizer with LeakSanitizer; the threaded suites under ThreadSanitizer; and
# every fuzz target for a short budget.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
scripts/format-check.sh
jobs=$(nproc)

# The same folder and flags as scripts/play.sh, so that neither rebuilds what the other built.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_WERROR=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 600
# The render screenshots once more with no X server at all (SDL's offscreen driver); the ctest run
# above took them under an X server.
scripts/screenshot-tests.sh --offscreen-only build/release
# The Debian package of the tested tree (its player executable has no console), installed into a
# temporary root and run from there. scripts/package.sh alone makes the Release package players get.
scripts/package-check.sh "$(JOBS="$jobs" scripts/package.sh build/release | tail -1)"

# Line tables (-g1) are all a sanitizer's report needs, and build much faster than full debug data.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVARNEL_WERROR=ON \
    -DVARNEL_SANITIZE=ON -DVARNEL_BUILD_BENCH=OFF
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j "$jobs" -L "unit|e2e" -LE "screenshot|window" \
    --timeout 1800

JOBS="$jobs" scripts/tsan-tests.sh build/tsan
scripts/fuzz-smoke.sh
echo "All tests passed."

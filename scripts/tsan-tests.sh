#!/usr/bin/env bash
# Builds the test suites whose code runs on more than one thread (the remote fetch and its worker
# threads, the simulated ad network's worker, the main-thread dispatcher, ObserveOnMainThread, and
# the reactive and DI code they reach) under ThreadSanitizer, then runs them; the first race reported fails the run.
#   scripts/tsan-tests.sh BUILD_DIR
# JOBS sets the build's parallelism (default 2); SUITES a subset of the suites.
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1
jobs=${JOBS:-2}
suites=(test_rx test_di test_engine_core test_engine_platform test_framework_Firebase test_framework_Analytics
        test_game_RemoteConfig test_framework_Ads test_framework_AdNetwork)
# SUITES="test_a test_b" runs only those.
if [[ -n ${SUITES:-} ]]; then
    read -r -a suites <<<"$SUITES"
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# -O1 keeps the instrumented tests quick without the compile time of -O2; line tables (-g1)
# are all a race report needs and compile a quarter faster than full debug information.
flags="-fsanitize=thread -O1 -g1"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=TSan -DVARNEL_WERROR=ON \
    -DVARNEL_BUILD_BENCH=OFF -DVARNEL_DEBUG_CONSOLE=OFF "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j "$jobs" --target "${suites[@]}"

# The suites run where ctest runs them, the build directory.
cd "$build"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
failed=()
for suite in "${suites[@]}"; do
    echo "== $suite"
    if ! "./$suite" --gtest_brief=1; then
        failed+=("$suite")
    fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "ThreadSanitizer run failed: ${failed[*]}" >&2
    exit 1
fi
echo "ThreadSanitizer: no race in ${suites[*]}."

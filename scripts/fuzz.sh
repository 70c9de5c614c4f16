#!/bin/sh
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS (default 300),
# JOBS at a time (default 2), from its seed corpus in fuzz/corpus/<target>. New inputs go to
# build/fuzz/corpus/<target>, crashes and their logs to build/fuzz/findings/<target>.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-300}
[ $# -gt 0 ] && shift
jobs=${JOBS:-2}
build=build/fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DVARNEL_BUILD_FUZZ=ON -DVARNEL_BUILD_TESTS=OFF -DVARNEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-4}" --target fuzz >/dev/null

targets=${*:-$(ls fuzz/corpus)}
run_one() {
    name=$1
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$name/" -print_final_stats=1 \
        "$build/corpus/$name" "fuzz/corpus/$name" >"$build/findings/$name/log" 2>&1; then
        echo "ok      $name: $(grep -m1 stat::number_of_executed_units "$build/findings/$name/log" | awk '{print $2}') runs"
    else
        echo "FAILED  $name: see $build/findings/$name/log"
        return 1
    fi
}

status=0
running=0
pids=""
for name in $targets; do
    run_one "$name" &
    pids="$pids $!"
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        for pid in $pids; do wait "$pid" || status=1; done
        pids=""
        running=0
    fi
done
for pid in $pids; do wait "$pid" || status=1; done
exit $status

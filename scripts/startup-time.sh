#!/usr/bin/env bash
# How long the game takes to start in a window, as the player meets it: from the process's start
# to the loading screen's first frame, and to the first frame the home screen takes input. Each
# of RUNS rounds starts the game on a fresh data directory (the consent question shows and is
# answered at once) and then again on the same directory (a returning player); every run quits by
# itself once the home is interactive. Prints the medians of both figures for both players.
#   scripts/startup-time.sh [RUNS] [build dir]     (default 5 rounds, build/release)
# Run it on the cores the machine leaves free, e.g. taskset -c 2-14 scripts/startup-time.sh.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
build="${2:-$root/build/release}"
varnel="$build/app/varnel"
[ -x "$varnel" ] || { echo "startup-time: no game at $varnel (build it first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "startup-time: xvfb-run is needed" >&2; exit 1; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup-time: RUNS must be a positive count" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One windowed run on data directory $1; its two figures (ms) appended to $2.first and $2.home.
run_once() {
    local data="$1" into="$2" log="$work/run.log"
    if ! timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$varnel" --debug --quit-when-interactive --answer-consent accept --data-dir "$data" \
        >"$log" 2>&1; then
        echo "startup-time: the run did not end cleanly:" >&2
        tail -5 "$log" >&2
        exit 1
    fi
    local first home
    first=$(sed -n 's/.*Start-up: first frame after \([0-9]*\) ms.*/\1/p' "$log" | head -1)
    home=$(sed -n 's/.*Start-up: home interactive after \([0-9]*\) ms.*/\1/p' "$log" | head -1)
    if [ -z "$first" ] || [ -z "$home" ]; then
        echo "startup-time: the run logged no start-up figures:" >&2
        tail -5 "$log" >&2
        exit 1
    fi
    echo "$first" >>"$into.first"
    echo "$home" >>"$into.home"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for i in $(seq 1 "$runs"); do
    data="$work/data-$i"
    run_once "$data" "$work/fresh"
    run_once "$data" "$work/returning"
done

printf '%-10s %18s %22s   (%s rounds)\n' "player" "first frame (ms)" "home interactive (ms)" "$runs"
for who in fresh returning; do
    printf '%-10s %18s %22s\n' "$who" "$(median "$work/$who.first")" "$(median "$work/$who.home")"
done

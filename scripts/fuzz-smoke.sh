#!/bin/sh
# Every fuzz target for about 20 s, two at a time: the CI's check that none crashes at once.
exec env JOBS=2 "$(dirname "$0")/fuzz.sh" "${FUZZ_SECONDS:-20}" "$@"

#!/usr/bin/env bash
# Builds the Debian package: a Release build (the debug console left out, no tests or
# benchmarks) under build/package, made into build/package/varnel_<version>_<arch>.deb by CPack.
# The runtime dependencies are read off the executables by dpkg-shlibdeps. Prints the package's
# path last. JOBS sets the build's parallelism (default: every core).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
build=build/package
# Debian's own hardening flags, as a package built by dpkg-buildpackage would get them.
eval "$(dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEL_DEBUG_CONSOLE=OFF \
    -DVARNEL_BUILD_TESTS=OFF -DVARNEL_BUILD_BENCH=OFF -DVARNEL_BUILD_FUZZ=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" >/dev/null
rm -f "$build"/varnel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$root/$build"/varnel_*.deb

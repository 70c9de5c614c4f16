#!/usr/bin/env bash
# Builds the Debian package. Without an argument: a Release build (the debug console left out, no
# tests or benchmarks) under build/package, made into build/package/varnel_<version>_<arch>.deb
# by CPack — the package players get. With a configured build tree (the tests' one, as the CI
# uses): its player executable (linked without the console from the same libraries) and tools,
# packaged there, so checking the package costs no second build. The runtime dependencies are read
# off the executables by dpkg-shlibdeps. Prints the package's path last. JOBS sets the build's
# parallelism (default: every core).
#   scripts/package.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
if [ $# -gt 0 ]; then
    build=$1
    cmake --build "$build" -j "${JOBS:-$(nproc)}" >/dev/null
else
    build=build/package
    # Debian's own hardening flags, as a package built by dpkg-buildpackage would get them.
    eval "$(dpkg-buildflags --export=sh)"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEL_DEBUG_CONSOLE=OFF \
        -DVARNEL_BUILD_TESTS=OFF -DVARNEL_BUILD_BENCH=OFF -DVARNEL_BUILD_FUZZ=OFF >/dev/null
    cmake --build "$build" -j "${JOBS:-$(nproc)}" >/dev/null
fi
rm -f "$build"/varnel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$(cd "$build" && pwd)"/varnel_*.deb

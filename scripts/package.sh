#!/bin/sh
# Builds the Debian package: build/package/tarvik_VERSION_ARCH.deb, checked with lintian.
# Install it with: sudo apt install ./build/package/tarvik_*.deb
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" $CMAKE_ARGS > /dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/package/tarvik_*.deb)
lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" > /dev/null 2>&1
echo "$deb"

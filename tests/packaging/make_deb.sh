#!/bin/sh
# Builds the Debian package of a build: make_deb.sh CPACK BUILD_DIR (written to BUILD_DIR/package/).
set -eu
rm -f "$2"/package/tarvik_*.deb
cd "$2" && "$1" -G DEB > cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
ls "$2"/package/tarvik_*.deb > /dev/null

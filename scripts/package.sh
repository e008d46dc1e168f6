#!/usr/bin/env bash
# Builds an optimised tree and makes the Debian package from it, checked by lintian:
#   scripts/package.sh [DIR]    (default build-package) leaves DIR/dotbento_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${1:-build-package}
# The distribution's own compiler and linker hardening.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DDOTBENTO_TESTS=OFF -DDOTBENTO_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr
rm -f "$dir"/dotbento_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/dotbento_*.deb)
lintian --fail-on error "$deb"
echo "$deb"

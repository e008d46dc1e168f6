#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need.
# Idempotent; runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format valgrind
  xvfb xauth x11-utils imagemagick openbox xdotool
  fonts-ipafont-gothic fonts-dejavu-core
  libfreetype-dev libpng-dev xfonts-shinonome fonts-terminus-otb
  librsvg2-bin desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db
  dpkg-dev file lintian
  nlohmann-json3-dev
  locales libc-l10n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A Japanese locale, for the tests that check what follows the locale and what must not.
if ! locale -a | grep -qx 'ja_JP.utf8'; then
  "${sudo[@]}" sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  "${sudo[@]}" locale-gen >/dev/null
fi

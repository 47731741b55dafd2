#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages (only what is
# missing, with one `apt-get update` when something must be installed) and
# configures the build folder. Safe to run again: it does nothing that is done.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${STICKPAD_BUILD_DIR:-$top/build}

packages=(
  build-essential cmake pkg-config patchelf
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libxcb1-dev libfreetype-dev libfontconfig-dev libpng-dev
  fonts-dejavu-core
  xvfb xdotool x11-utils x11-apps imagemagick
  openbox weston xclip
  cmark-gfm desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
echo "setup: build folder $build is configured"

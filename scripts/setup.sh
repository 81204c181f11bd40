#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and the demo need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6 libgl-dev
  libgtest-dev googletest
  # The fuzz targets and the sanitizer run: clang with libFuzzer and the sanitizer runtimes.
  clang-14 libclang-rt-14-dev
  # The template's fonts: Liberation for Arial and Arial Narrow, DejaVu for Verdana, and
  # Wine's Tahoma and Marlett, which the program loads from /usr/share/wine/fonts itself.
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-wine fontconfig
  # For looking at the real window under a virtual display, also framed by a window manager,
  # and for taking pictures of a window (xwd).
  xvfb xdotool openbox x11-utils x11-apps
  # The package's test: cpack's dependency list, and checks of the man pages and desktop entries.
  dpkg-dev file groff-base desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

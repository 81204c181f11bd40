#!/usr/bin/env bash
# Builds the product, makes the bundled demo launcher folder and opens the launcher in it.
# Without a display the launcher renders off screen and prints where the picture is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
demo="$PWD/demo-out/launcher"
rm -rf "$demo"
build/tools/brightdeck-demo "$demo"
cd "$demo"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$OLDPWD/build/brightdeck-launcher" --snapshot "$OLDPWD/demo-out/launcher.png"
fi
exec "$OLDPWD/build/brightdeck-launcher"

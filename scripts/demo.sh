#!/usr/bin/env bash
# Builds the product and shows the whole job on the demo template: a project created from it,
# compiled into a launcher, laid out with the sample practice tests as the exam product lays a
# launcher out, and both programs rendered into pictures: the designer with the project open and
# the compiled launcher with a test picked. Without a display both are rendered off screen. With
# one, the laid-out launcher is opened at the end. Everything goes below demo-out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
out="$PWD/demo-out"
rm -rf "$out"
mkdir -p "$out/program"
# A program folder of the demo's own, made from the build's, and settings that keep the compile
# and the scratch folder of "try" inside demo-out.
cp -r build/templates "$out/program/"
cp build/tmpl_ build/defimg.jpg "$out/program/"
printf '[paths]\nshared_folder=%s\ncompile_parent=%s\n' "$out/shared" "$out" > "$out/brightdeck.ini"
export BRIGHTDECK_SETTINGS="$out/brightdeck.ini"
export XDG_CACHE_HOME="$out/cache"
bd() { build/brightdeck --program-folder "$out/program" "$@"; }

bd new Demo1 --template Demo
bd compile Demo1 --launcher Demo1 --to compile
bd try Demo1 --launcher Demo1 --select-test 1 --snapshot "$out/launcher.png"
bd --open Demo1 --snapshot "$out/designer.png"

student="$out/cache/brightdeck/try/Demo1/student"
echo
echo "Project:             $out/program/projects/Demo1/"
echo "Compiled launcher:   $out/compile/dDemo1.exe (and its dep/dDemo1/)"
echo "Laid out to run:     $student/"
echo "Pictures:            $out/designer.png   the designer with project Demo1 open"
echo "                     $out/launcher.png   the compiled launcher with a practice test picked"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cd "$student"
  exec ./dDemo1.exe
fi

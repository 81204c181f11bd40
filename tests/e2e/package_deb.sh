#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks what it declares and holds, unpacks it
# and runs the unpacked programs as a fresh user would: the designer fills its per-user program
# folder from the package's data and creates a project there; the launcher finds the package's
# sound module.
set -uo pipefail
build=$1
demo=$2
source "$(dirname "$0")/checks.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.txt" 2>&1 \
  || { cat "$work/cpack.txt"; echo "cpack failed"; exit 1; }
deb=$(ls "$work"/pkg/*.deb)
check "one package is built" test -f "$deb"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6multimedia6 libstdc++6 qt6-qpa-plugins fonts-liberation; do
  check "the package depends on $needed" grep -q "$needed" <<< "$depends"
done
# Every dependency must be one Debian 12 can install (the package lists are there after set-up).
if apt-get install -s -qq --no-install-recommends "$deb" > "$work/apt.txt" 2>&1; then
  passed=$((passed + 1))
else
  failed=$((failed + 1)); echo "FAILED: apt cannot install the package:"; cat "$work/apt.txt"
fi

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/brightdeck ./usr/bin/brightdeck-launcher ./usr/lib/brightdeck/libbd_wave_player.so \
            ./usr/share/brightdeck/templates/Demo/dep.txt ./usr/share/brightdeck/templates/Demo/dep/Demo_cfg.txt \
            ./usr/share/brightdeck/help/help.htm ./usr/share/brightdeck/defimg.jpg \
            ./usr/share/applications/brightdeck.desktop ./usr/share/applications/brightdeck-launcher.desktop \
            ./usr/share/icons/hicolor/scalable/apps/brightdeck.svg \
            ./usr/share/icons/hicolor/scalable/apps/brightdeck-launcher.svg \
            ./usr/share/man/man1/brightdeck.1.gz ./usr/share/man/man1/brightdeck-launcher.1.gz \
            ./usr/share/brightdeck/samples/xlptest.dat ./usr/share/brightdeck/samples/1/test.dat \
            ./usr/share/brightdeck/samples/vqc.exe ./usr/share/brightdeck/samples/dep/flash.exe; do
  check "the package holds $file" grep -qxF "$file" <<< "$contents"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
if command -v desktop-file-validate > /dev/null; then
  for entry in "$root"/usr/share/applications/*.desktop; do
    check "$(basename "$entry") is a valid desktop entry" desktop-file-validate "$entry"
  done
elif [ "${BRIGHTDECK_NO_SKIP:-0}" = 1 ]; then
  check "desktop-file-validate is installed (BRIGHTDECK_NO_SKIP=1)" false
else
  echo "SKIPPED: the desktop entries are not validated: desktop-file-validate is not installed"
fi
for page in "$root"/usr/share/man/man1/*.1.gz; do
  check "$(basename "$page") renders without warnings" \
    bash -c "zcat '$page' | groff -man -ww -z -Tutf8 2>&1 | (! grep -q .)"
done

# A fresh user: nothing but HOME.
home="$work/home"
mkdir -p "$home"
run() { env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$@"; }

out=$(run "$root/usr/bin/brightdeck" --help); status=$?
check "the unpacked designer's --help exits 0" test "$status" -eq 0
check "--help lists the project commands" grep -q "new NAME --template TEMPLATE" <<< "$out"

run "$root/usr/bin/brightdeck" new Unit3 --template Demo > "$work/new.txt" 2>&1; status=$?
check "new exits 0" test "$status" -eq 0 || cat "$work/new.txt"
user="$home/.local/share/brightdeck"
check "the per-user program folder has the templates" test -f "$user/templates/Demo/dep/Demo_cfg.txt"
check "... the help page" cmp -s "$user/help/help.htm" "$root/usr/share/brightdeck/help/help.htm"
check "... defimg.jpg" cmp -s "$user/defimg.jpg" "$root/usr/share/brightdeck/defimg.jpg"
check "... tmpl_, the package's launcher" cmp -s "$user/tmpl_" "$root/usr/bin/brightdeck-launcher"
check "... executable" test -x "$user/tmpl_"
check "the project is created there" test -f "$user/projects/Unit3/dep/Unit3_cfg.txt"

run "$root/usr/bin/brightdeck" compile Unit3 --launcher 7 --to compile > "$work/compile.txt" 2>&1; status=$?
check "compile exits 0" test "$status" -eq 0 || cat "$work/compile.txt"
check "the compiled launcher is the package's launcher" cmp -s "$user/compile/d7.exe" "$root/usr/bin/brightdeck-launcher"

# Try as a student from the unpacked package: its sample tests and stand-ins around the compile.
check "the sample test player keeps its execute permission" test -x "$root/usr/share/brightdeck/samples/vqc.exe"
run "$root/usr/bin/brightdeck" try Unit3 --select-test 1 --snapshot "$work/try.png" > "$work/try.txt" 2>&1; status=$?
check "try exits 0 from the package" test "$status" -eq 0 || cat "$work/try.txt"
student="$home/.cache/brightdeck/try/Unit3/student"
check "try lays out the sample tests" test -f "$student/1/test.dat"
check "... the stand-in test player" test -x "$student/vqc.exe"
check "... the stand-in flash-card program" test -x "$student/dep/flash.exe"
check "... the compiled launcher" cmp -s "$student/dUnit3.exe" "$root/usr/bin/brightdeck-launcher"
check "try renders the launcher" test -s "$work/try.png"
(cd "$student" && run ./dUnit3.exe --select-test 1 --print-design > "$work/try-design.txt" 2>&1); status=$?
check "the tried launcher shows the picked sample test" grep -qF "Network Fundamentals checks the groundwork" "$work/try-design.txt"

# A folder made for the purpose and named by --program-folder is filled as the per-user one is.
mkdir -p "$work/mine"
run "$root/usr/bin/brightdeck" --program-folder "$work/mine" new Mine --template Demo > "$work/mine.txt" 2>&1; status=$?
check "new in an empty --program-folder exits 0" test "$status" -eq 0 || cat "$work/mine.txt"
check "the empty folder got the templates" test -f "$work/mine/templates/Demo/dep/Demo_cfg.txt"
check "... and tmpl_" cmp -s "$work/mine/tmpl_" "$root/usr/bin/brightdeck-launcher"
check "the project is made there" test -f "$work/mine/projects/Mine/dep/Mine_cfg.txt"

# The unpacked launcher loads its sound module from the package's library folder.
"$demo" "$work/demo" > /dev/null || { echo "demo generator failed"; exit 1; }
(cd "$work/demo" && BRIGHTDECK_FIRST_PAINT_REPORT="$work/paint.txt" QT_QPA_PLATFORM=offscreen \
   timeout 60 "$root/usr/bin/brightdeck-launcher" > /dev/null 2>&1); status=$?
check "the unpacked launcher starts" test "$status" -eq 0
check "its start sound loads the package's sound module" \
  grep -qF "$root/usr/lib/brightdeck/libbd_wave_player.so" "$work/paint.txt"

check_summary

#!/usr/bin/env bash
# Runs the real launcher on a generated demo folder: snapshot, printed design, script check,
# and the missing prefix file.
set -uo pipefail
launcher=$1
demo=$2
pixels=$3
source "$(dirname "$0")/checks.sh"

# The generator's own help is help, not a folder to write into.
(cd "$work" && "$demo" --help > "$work/demo-help.txt"); status=$?
check "brightdeck-demo --help exits 0" test "$status" -eq 0
check "brightdeck-demo --help prints its usage" grep -q "usage: brightdeck-demo FOLDER" "$work/demo-help.txt"
check "brightdeck-demo --help writes no folder" test ! -e "$work/--help"
(cd "$work" && "$demo" --bogus > /dev/null 2>&1); status=$?
check "brightdeck-demo refuses an unknown option" test "$status" -eq 2 -a ! -e "$work/--bogus"

"$demo" "$work/demo" > /dev/null || { echo "demo generator failed"; exit 1; }
cd "$work/demo"

# Snapshot: the three-column page at its outer size.
out=$("$launcher" --snapshot "$work/shot.png" 2> "$work/err.txt"); status=$?
check "snapshot exits 0" test "$status" -eq 0
check "snapshot says where the picture is" grep -q "$work/shot.png" <<< "$out"
# The PNG header holds the width and height as big-endian numbers at bytes 16 to 23.
read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$work/shot.png")
size="$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 )) $(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))"
check "snapshot is 752 x 497" test "$size" = "752 497"
# What it shows: known places of the demo's design in their colours, so that a blank or
# half-painted picture fails: the dark strip of the test list, the grey strip of "Additional
# Tools" (the demo darkens the template's mid grey so that its white caption reads), the middle
# column and the copyright strip.
shown=$("$pixels" "$work/shot.png" 150,150 700,150 380,420 600,485 | tr '\n' ' ')
check "snapshot shows the demo's strips and columns in their colours" \
  test "$shown" = "#003544 #606060 #eeeeee #c0c0c0 "

# Printed design: the script's changes, the window lines, the z-order line kept as a line.
"$launcher" --print-design > "$work/design.txt"; status=$?
check "print-design exits 0" test "$status" -eq 0
check "placeholders are expanded in the title" bash -c "grep -q '^f.caption Welcome to [^%]' '$work/design.txt' && ! grep -q '%TESTTITLE%' '$work/design.txt'"
check "design ends with the window lines" grep -q $'^f.height 7455\r$' "$work/design.txt"
check "design never writes the working controls" bash -c "! grep -q '^f.Timer1\\.' '$work/design.txt'"
check "linked logo is stretched" grep -q $'^f.imgLogo.Stretch True\r$' "$work/design.txt"

# Check: a clean script, then one with faults.
"$launcher" --check > "$work/check.txt"; status=$?
check "clean script checks clean" test "$status" -eq 0
first=$(( $(wc -l < dep/dDemo_cfg.txt) + 1 ))
printf 'f.lblNoSuch.Caption x\r\nf.caption Acme Inc. Practice\r\nf.lblTitle.Visible maybe\r\n' >> dep/dDemo_cfg.txt
"$launcher" --check > "$work/check.txt"; status=$?
check "faulty script fails the check" test "$status" -ne 0
check "check names the line numbers" grep -q "dDemo_cfg.txt:$first:" "$work/check.txt"
check "check explains the dotted window line" grep -q "holds a dot" "$work/check.txt"

# A script saved as UTF-16: every line is listed, the report is not cut at the first zero byte.
utf16le() { local s=$1 i; printf '\xff\xfe'; for ((i = 0; i < ${#s}; i++)); do printf '%s\0' "${s:i:1}"; done; }
cp dep/dDemo_cfg.txt "$work/script.bak"
utf16le $'f.lblTitle.Caption Fine\r\nf.lblNoSuch.Caption x\r\nf.lblLink1.Top 6600\r\n' > dep/dDemo_cfg.txt
"$launcher" --check > "$work/check16.txt"; status=$?
check "UTF-16 script fails the check" test "$status" -ne 0
check "UTF-16 script: every line listed" bash -c "grep -q 'dDemo_cfg.txt:1:' '$work/check16.txt' && grep -q 'dDemo_cfg.txt:2:' '$work/check16.txt' && grep -q 'dDemo_cfg.txt:3:' '$work/check16.txt'"
check "UTF-16 script: the encoding is named" test "$(grep -c 'not in the expected single-byte encoding' "$work/check16.txt")" -eq 3
cp "$work/script.bak" dep/dDemo_cfg.txt

# A picked test: its description shows, as after a student's click.
"$launcher" --select-test 1 --print-design > "$work/picked.txt"; status=$?
check "--select-test exits 0" test "$status" -eq 0
check "the picked test's description shows" grep -qF "Network Fundamentals checks the groundwork" "$work/picked.txt"
"$launcher" --select-test 99 --print-design > /dev/null 2>&1; status=$?
check "a test the list does not hold is refused" test "$status" -eq 2
"$launcher" --select-test 1 --snapshot "$work/picked.png" > /dev/null 2>&1; status=$?
check "--select-test with --snapshot renders" test "$status" -eq 0 -a -s "$work/picked.png"
check "the picked snapshot differs from the first one" bash -c "! cmp -s '$work/shot.png' '$work/picked.png'"

# Options: both snapshot forms, help, and an unknown option reported.
"$launcher" --snapshot="$work/eq.png" > /dev/null 2>&1; status=$?
check "--snapshot=FILE works" test "$status" -eq 0 -a -s "$work/eq.png"
"$launcher" --help > "$work/help.txt" 2>&1; status=$?
check "help exits 0 and names the options" bash -c "test $status -eq 0 && grep -q -- '--snapshot' '$work/help.txt' && grep -q 'brightdeck-launcher' '$work/help.txt'"
"$launcher" --bogus > /dev/null 2> "$work/bad.txt"; status=$?
check "unknown option is reported" bash -c "test $status -ne 0 && grep -q \"Unknown option 'bogus'\" '$work/bad.txt'"

# Launcher folders may have any name: the file system's names are never the code page.
for name in "Übungen" "Тесты"; do
  cp -r "$work/demo" "$work/$name"
  (cd "$work/$name" && "$launcher" --print-design > "$work/named.txt" 2> "$work/named-err.txt"); status=$?
  check "starts in $name" test "$status" -eq 0
  check "no message in $name" bash -c "! grep -q Alert '$work/named-err.txt'"
  check "reads its script in $name" grep -q $'^f.imgLogo.Stretch True\r$' "$work/named.txt"
  # The report names the folder as the file system does, and the script's lines in UTF-8.
  script="$work/$name/dep/dDemo_cfg.txt"
  printf 'f.lblTitle.Caption Fine\r\n' > "$script"
  (cd "$work/$name" && "$launcher" --check > "$work/named-check.txt" 2> /dev/null); status=$?
  check "clean check in $name" test "$status" -eq 0
  check "the clean check names the folder $name" grep -qxF "$script: every line takes effect" "$work/named-check.txt"
  printf 'f.lblNoSuch.Caption Gr\xfc\xdfe\r\n' >> "$script"
  (cd "$work/$name" && "$launcher" --check > "$work/named-check.txt" 2> /dev/null); status=$?
  check "faulty check in $name" test "$status" -ne 0
  check "the faulty check names the folder $name" grep -qF "$script:" "$work/named-check.txt"
  check "the faulty line is shown in UTF-8 in $name" grep -qxF "    f.lblNoSuch.Caption Grüße" "$work/named-check.txt"
done

# Codec settings under which the launcher's own texts would not survive: refused at start-up.
printf '[codec]\nshift_range=17\n' > "$work/bad.ini"
BRIGHTDECK_SETTINGS="$work/bad.ini" "$launcher" --snapshot "$work/bad.png" 2> "$work/err.txt"; status=$?
check "unusable codec settings fail" test "$status" -ne 0
check "the refusal says why" grep -q "the largest shift range that works is 10" "$work/err.txt"
check "no snapshot with unusable settings" test ! -e "$work/bad.png"

# The window is painted before Qt Multimedia is loaded; the start sound loads it afterwards. The
# report lists the libraries mapped at the first paint and again once the held sound was played.
(cd "$work/demo" && BRIGHTDECK_FIRST_PAINT_REPORT="$work/paint.txt" timeout 60 "$launcher" > /dev/null 2>&1); status=$?
check "the launcher ends after its first paint when asked to report it" test "$status" -eq 0
painted=$(sed -n '/^first-paint /,/^sounds-released /p' "$work/paint.txt")
played=$(sed -n '/^sounds-released /,$p' "$work/paint.txt")
check "at the first paint Qt Widgets are loaded" grep -q 'libQt6Widgets' <<< "$painted"
check "at the first paint Qt Multimedia is not" test "$(grep -c 'libQt6Multimedia' <<< "$painted")" -eq 0
check "the start sound loads the player after the first paint" grep -q 'libQt6Multimedia' <<< "$played"

# A one-test launcher whose question file and test definition are 6 GB (sparse: no disk used)
# starts within 1 GB of address space: its data files are read by record, never whole.
cp -r "$work/demo" "$work/big"
head -c 650 "$work/demo/xlptest.dat" > "$work/big/xlptest.dat"
first=$(tail -c +101 "$work/big/xlptest.dat" | head -c 50 | sed 's/ *$//')
truncate -s 6G "$work/big/1/vqqd.dat" "$work/big/1/test.dat"
(cd "$work/big" && ulimit -v 1000000 && "$launcher" --print-design > "$work/big.txt" 2> "$work/big-err.txt"); status=$?
check "6 GB question file: starts (status $status)" test "$status" -eq 0
check "6 GB question file: the one test is selected" grep -qF "f.lblPracticeTests.Caption $first"$'\r' "$work/big.txt"
check "6 GB test definition: its description is shown" grep -q '^f.lblSummary.Caption .' "$work/big.txt"
rm -rf "$work/big"

# A launcher folder without its prefix file: a message on standard error, no window, non-zero.
mkdir -p "$work/bare"
cd "$work/bare"
"$launcher" --snapshot "$work/bare.png" 2> "$work/err.txt"; status=$?
check "missing prefix file fails" test "$status" -ne 0
check "message names the prefix file" grep -q "dep/prfx_" "$work/err.txt"
check "no snapshot without a prefix file" test ! -e "$work/bare.png"

check_summary

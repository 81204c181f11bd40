#!/usr/bin/env bash
# Runs the designer's project commands on a program folder made from the build's: a new project
# from the Demo template, a linked picture, the dependency list, a compile into the compile
# folder, and the compiled launcher started where the exam product would put it.
set -uo pipefail
designer=$1
build=$2
source "$(dirname "$0")/checks.sh"

program_from_build "$build"
bd() { "$designer" --program-folder "$prog" "$@"; }

"$designer" --help > "$work/help.txt"; status=$?
check "help exits 0" test "$status" -eq 0
for command in "new NAME --template" "save NAME" "deps NAME" "link-image NAME CONTROL FILE" \
               "unlink-image NAME CONTROL" "compile NAME --launcher" "check NAME" "try NAME"; do
  check "help lists $command" grep -qF -- "$command" "$work/help.txt"
done

# Refusals create nothing.
bd new Nope --template Missing 2> "$work/err.txt"; status=$?
check "a missing template is refused" test "$status" -ne 0
check "the refusal says why" test -s "$work/err.txt"
check "nothing is created for it" test ! -e "$prog/projects/Nope"
bd deps Nope 2> "$work/err.txt"; status=$?
check "a missing project is refused" test "$status" -ne 0
check "nothing is created for the missing project" test ! -e "$prog/projects/Nope"
bd new 'a:b' --template Demo 2> "$work/err.txt"; status=$?
check "an invalid name is refused" test "$status" -ne 0
check "the invalid-name message" grep -qF "Invalid Project Name" "$work/err.txt"

# A new project, its script changed by hand and saved as the designer saves it.
bd new Quiz --template Demo; status=$?
check "new exits 0" test "$status" -eq 0
check "the project's script is renamed" test -f "$prog/projects/Quiz/dep/Quiz_cfg.txt"
printf 'f.lblTitle.Caption End to end title\r\n' >> "$prog/projects/Quiz/dep/Quiz_cfg.txt"
bd save Quiz; status=$?
check "save exits 0" test "$status" -eq 0
check "save keeps the design" grep -qF "End to end title" "$prog/projects/Quiz/dep/Quiz_cfg.txt"

# A JPEG under another name is linked as .jpg; a picture that is none of the kinds is refused.
cp "$build/templates/Demo/dep/Demo_imgLogo.jpg" "$work/photo.jpeg"
bd link-image Quiz imglogo "$work/photo.jpeg"; status=$?
check "link-image exits 0" test "$status" -eq 0
check "linked under .jpg" cmp -s "$work/photo.jpeg" "$prog/projects/Quiz/dep/Quiz_imgLogo.jpg"
check "no unusable name" test ! -e "$prog/projects/Quiz/dep/Quiz_imgLogojpeg"
printf 'not a picture' > "$work/notes.png"
bd link-image Quiz imgLogo "$work/notes.png" 2> /dev/null; status=$?
check "an unsupported picture is refused" test "$status" -ne 0
check "the linked picture stays" test -f "$prog/projects/Quiz/dep/Quiz_imgLogo.jpg"
bd link-image Quiz lblTitle "$work/photo.jpeg" 2> /dev/null; status=$?
check "a control that is no image is refused" test "$status" -ne 0
cp "$build/templates/Demo/dep/Demo_imgAbout.ico" "$work/about.ico"
bd link-image Quiz imgAbout "$work/about.ico" && bd unlink-image Quiz imgAbout; status=$?
check "unlink-image exits 0" test "$status" -eq 0
check "unlink removes the file" test ! -e "$prog/projects/Quiz/dep/Quiz_imgAbout.ico"

bd deps Quiz; status=$?
check "deps exits 0" test "$status" -eq 0
check "the list names the linked picture" grep -qF 'Quiz\Quiz_imgLogo.jpg' "$prog/projects/Quiz/dep.txt"
check "the list forgets the unlinked one" bash -c "! grep -qF 'Quiz_imgAbout' '$prog/projects/Quiz/dep.txt'"

bd compile Quiz --launcher ' Exam1 ' --to compile --description "not for the compile folder" \
  2> "$work/compile.txt"; status=$?
check "compile exits 0" test "$status" -eq 0
check "compile says it is complete" grep -qF "Compilation Complete!" "$work/compile.txt"
check "compile says where the launcher is" grep -qF "The launcher dExam1.exe is in $work/out/compile/" "$work/compile.txt"
out="$work/out/compile"
check "the launcher keeps its execute permission" test -x "$out/dExam1.exe"
check "the picture is the default one" cmp -s "$build/defimg.jpg" "$out/dExam1.jpg"
check "the compiled list names the prefix file" grep -qF 'dExam1\prfx_' "$out/dExam1.txt"
check "the compiled list names the picture" grep -qF 'dExam1\dExam1_imgLogo.jpg' "$out/dExam1.txt"
check "the compile folder gets no description file" test ! -e "$out/ldesc.txt"
check "nothing goes to the shared folder" test ! -e "$work/shared"
bd compile Quiz --launcher 'x*y' --to compile 2> /dev/null; status=$?
check "an invalid launcher name is refused" test "$status" -ne 0

# The shared folder (here the one the settings name) gets the description entry, replaced in place.
bd compile Quiz --launcher Exam1 --description "Practice set A" 2> /dev/null \
  && bd compile Quiz --launcher Exam1 --description "Practice set B" 2> /dev/null; status=$?
check "compile to the shared folder exits 0" test "$status" -eq 0
check "the shared folder has the launcher" test -x "$work/shared/dExam1.exe"
check "the description is replaced in place" \
  test "$(grep -c 'dExam1>' "$work/shared/ldesc.txt")" = 1 -a "$(grep -c 'Practice set B' "$work/shared/ldesc.txt")" = 1
# A description of two lines keeps the file's CR LF line ends.
bd compile Quiz --launcher Exam2 --description $'first line\nsecond line' 2> /dev/null
check "a line break in a description is written as CR LF" grep -q $'first line\r$' "$work/shared/ldesc.txt"

# The exam product's part: the launcher in a run folder with its dep files directly in dep/.
run="$work/run"
mkdir -p "$run/dep"
cp "$out/dExam1.exe" "$run/"
cp "$out/dep/dExam1/"* "$run/dep/"
for data in lpcfg.dat lptest.dat; do
  [ -f "$prog/projects/Quiz/$data" ] && cp "$prog/projects/Quiz/$data" "$run/"
done
(cd "$run" && ./dExam1.exe --print-design > "$work/design.txt" 2> "$work/design-err.txt"); status=$?
check "the compiled launcher starts" test "$status" -eq 0
check "it shows the project's design" grep -qF "f.lblTitle.Caption End to end title" "$work/design.txt"

# A launcher name with a letter outside ASCII: the prefix file holds it in the code page, the
# dep files carry it in UTF-8, and the launcher must still find its design.
bd compile Quiz --launcher 'Ü bung' --to compile 2> /dev/null; status=$?
check "compile with a non-ASCII launcher name exits 0" test "$status" -eq 0
run2="$work/run Ü"
mkdir -p "$run2/dep"
cp "$out/dÜ bung.exe" "$run2/"
cp "$out/dep/dÜ bung/"* "$run2/dep/"
for data in lpcfg.dat lptest.dat; do
  [ -f "$prog/projects/Quiz/$data" ] && cp "$prog/projects/Quiz/$data" "$run2/"
done
check "the prefix file holds the code page" cmp -s "$run2/dep/prfx_" <(printf 'd\xdc bung\r\n')
check "the script has its UTF-8 name" test -f "$run2/dep/dÜ bung_cfg.txt"
(cd "$run2" && "./dÜ bung.exe" --print-design > "$work/design2.txt" 2> "$work/design2-err.txt"); status=$?
check "the non-ASCII launcher starts" test "$status" -eq 0
check "it shows the project's design too" grep -qF "f.lblTitle.Caption End to end title" "$work/design2.txt"
check "no script under the code-page name" test ! -e "$run2/dep/"$'d\xdc bung_cfg.txt'

# The design check: a design the designer saved and compiled passes it, in the project and in the
# compiled launcher's run folder; a broken <BEHAVIOR> fails it, with its line and control.
bd check Quiz > "$work/check.txt"; status=$?
check "check passes a saved design" test "$status" -eq 0
check "check prints its summary" grep -qF "every line takes effect" "$work/check.txt"
(cd "$run" && ./dExam1.exe --check > "$work/launcher-check.txt" 2>&1); status=$?
check "the compiled launcher's --check passes" test "$status" -eq 0
cp "$prog/projects/Quiz/dep/Quiz_cfg.txt" "$work/script.bak"
printf 'f.cmdViewScore.Tag <BEHAVIOR> f.lblNope.Visible True\r\n' >> "$prog/projects/Quiz/dep/Quiz_cfg.txt"
broken=$(grep -c '' "$prog/projects/Quiz/dep/Quiz_cfg.txt")
bd check Quiz > "$work/check.txt"; status=$?
check "check fails a broken <BEHAVIOR>" test "$status" -eq 1
check "check names the line and the control" grep -qF "Quiz_cfg.txt:$broken: control cmdViewScore, action:" "$work/check.txt"
check "check names the missing control" grep -qF 'names no control "lblNope"' "$work/check.txt"
cp "$work/script.bak" "$prog/projects/Quiz/dep/Quiz_cfg.txt"

# Try as a student: compiled into a scratch folder, laid out with the sample tests, run there.
export XDG_CACHE_HOME="$work/cache"
bd try Quiz --select-test 1 --snapshot "$work/try.png" > "$work/try.txt" 2>&1; status=$?
check "try exits 0" test "$status" -eq 0
student="$work/cache/brightdeck/try/Quiz/student"
check "try says where it laid the launcher out" grep -qF "$student" "$work/try.txt"
check "try renders the launcher" test -s "$work/try.png"
for laid in dQuiz.exe dep/prfx_ dep/dQuiz_cfg.txt xlptest.dat 1/test.dat vqc.exe dep/flash.exe; do
  check "the student folder has $laid" test -e "$student/$laid"
done
check "nothing went to the shared folder's description file" bash -c "! grep -q dQuiz '$work/shared/ldesc.txt'"
(cd "$student" && ./dQuiz.exe --select-test 1 --print-design > "$work/try-design.txt" 2> /dev/null); status=$?
check "the tried launcher starts" test "$status" -eq 0
check "picking the sample test shows its description" grep -qF "Network Fundamentals checks the groundwork" "$work/try-design.txt"
(cd "$student" && ./dQuiz.exe --print-design > "$work/try-nopick.txt" 2> /dev/null)
check "the description is not there before the pick" bash -c "! grep -qF 'Network Fundamentals checks the groundwork' '$work/try-nopick.txt'"
bd try Quiz --launcher 'x/y' > /dev/null 2> "$work/err.txt"; status=$?
check "try refuses a launcher name the compile refuses" test "$status" -ne 0

# Names with dots inside are ordinary names, from the compile through to the running launcher.
for name in 'Exam..1' 'v2.0'; do
  bd compile Quiz --launcher "$name" --to compile 2> "$work/dots.txt"; status=$?
  check "compile $name exits 0" test "$status" -eq 0
  run3="$work/run-$name"
  mkdir -p "$run3/dep"
  cp "$out/d$name.exe" "$run3/" && cp "$out/dep/d$name/"* "$run3/dep/"
  (cd "$run3" && "./d$name.exe" --print-design > "$work/design3.txt" 2> "$work/design3-err.txt"); status=$?
  check "the launcher d$name starts" test "$status" -eq 0
  check "the launcher d$name shows the design" grep -qF "f.lblTitle.Caption End to end title" "$work/design3.txt"
done

# Names are one line: a line break in any kind of name is refused before anything is written.
bd compile Quiz --launcher $'E\nF' --to compile 2> "$work/err.txt"; status=$?
check "a launcher name with a line break is refused" test "$status" -ne 0
check "the refusal names the line break" grep -qF "line break" "$work/err.txt"
check "nothing is compiled for it" test ! -e "$out/dF.exe" -a ! -e "$out/dE"
bd new $'a\nb' --template Demo 2> "$work/err.txt"; status=$?
check "a project name with a line break is refused" test "$status" -ne 0
check "the project refusal names the line break" grep -qF "line break" "$work/err.txt"
check "no project is made for it" test "$(ls "$prog/projects" | grep -c '^a')" = 0
bd new Other --template $'De\nmo' 2> "$work/err.txt"; status=$?
check "a template name with a line break is refused" test "$status" -ne 0

# A file where the project folder would be: the name is taken.
printf 'x' > "$prog/projects/Taken"
bd new Taken --template Demo 2> "$work/err.txt"; status=$?
check "a file where the project would be is refused" test "$status" -ne 0
check "with the already-exists message" grep -qF "A Project of the same name already exists" "$work/err.txt"

# A project whose name begins with a dot is a project like any other.
bd new .secret --template Demo; status=$?
check "new .secret exits 0" test "$status" -eq 0
bd save .secret; status=$?
check "save .secret exits 0" test "$status" -eq 0

# A dependency file whose name the code page cannot hold is named, and the list is not written with "?".
cp "$prog/projects/Quiz/dep.txt" "$work/dep-before.txt"
printf 'x' > "$prog/projects/Quiz/dep/Тест.pdf"
bd deps Quiz 2> "$work/err.txt"; status=$?
check "deps refuses a name outside the code page" test "$status" -ne 0
check "deps names the file" grep -qF "Тест.pdf" "$work/err.txt"
check "the list has no ?" bash -c "! grep -qF '?' '$prog/projects/Quiz/dep.txt'"
check "the list is as it was" cmp -s "$work/dep-before.txt" "$prog/projects/Quiz/dep.txt"
rm -f "$prog/projects/Quiz/dep/Тест.pdf"

# Both programs say their version; the designer without a display says what works without one.
"$designer" --version > "$work/version.txt"; status=$?
check "brightdeck --version exits 0" test "$status" -eq 0
check "brightdeck --version names it" grep -qE '^brightdeck [0-9]' "$work/version.txt"
"$build/brightdeck-launcher" --version > "$work/version.txt"; status=$?
check "brightdeck-launcher --version exits 0" test "$status" -eq 0
check "brightdeck-launcher --version names it" grep -qE '^brightdeck-launcher [0-9]' "$work/version.txt"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$designer" --program-folder "$prog" > /dev/null 2> "$work/err.txt"
status=$?
check "the designer without a display exits 2" test "$status" -eq 2
check "and names the project commands" grep -qF "compile NAME --launcher" "$work/err.txt"
check "and not Qt's advice" bash -c "! grep -qi 'reinstalling' '$work/err.txt'"

check_summary

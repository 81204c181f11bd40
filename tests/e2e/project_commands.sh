#!/usr/bin/env bash
# Runs the designer's project commands on a program folder made from the build's: a new project
# from the Demo template, a linked picture, the dependency list, a compile into the compile
# folder, and the compiled launcher started where the exam product would put it.
set -uo pipefail
designer=$1
build=$2
source "$(dirname "$0")/checks.sh"

prog="$work/program"
mkdir -p "$prog"
cp -r "$build/templates" "$prog/" || { echo "the build has no templates"; exit 1; }
cp "$build/tmpl_" "$build/defimg.jpg" "$prog/" || { echo "the build has no tmpl_ or defimg.jpg"; exit 1; }
printf '[paths]\nshared_folder=%s\ncompile_parent=%s\n' "$work/shared" "$work/out" > "$work/bd.ini"
export BRIGHTDECK_SETTINGS="$work/bd.ini"
bd() { "$designer" --program-folder "$prog" "$@"; }

"$designer" --help > "$work/help.txt"; status=$?
check "help exits 0" test "$status" -eq 0
for command in "new NAME --template" "save NAME" "deps NAME" "link-image NAME CONTROL FILE" \
               "unlink-image NAME CONTROL" "compile NAME --launcher"; do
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

check_summary

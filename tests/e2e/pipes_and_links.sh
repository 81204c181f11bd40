#!/usr/bin/env bash
# Named pipes planted where the programs read a file, and folder links where the compile writes:
# every command and start-up ends within a second with a message, the files around stay as they
# were, and nothing is written through a link.
set -uo pipefail
designer=$1
launcher=$2
demo=$3
build=$4
source "$(dirname "$0")/checks.sh"

program_from_build "$build"
bd() { timeout 5 "$designer" --program-folder "$prog" "$@"; }
quick() { # seconds: the time the last command took, checked against one second
  awk -v s="$1" -v e="$2" 'BEGIN { exit !((e - s) < 1.0) }'
}
now() { date +%s.%N; }

bd new Quiz --template Demo > /dev/null 2>&1 || { echo "new failed"; exit 1; }
project="$prog/projects/Quiz"
cp "$build/templates/Demo/dep/Demo_imgLogo.jpg" "$work/logo.jpg"
bd compile Quiz --launcher Exam1 --description "Practice set A" > /dev/null 2>&1 || { echo "compile failed"; exit 1; }

# Replaces the file with a named pipe for one command; the pipe must still be a pipe afterwards
# (nobody wrote a file in its place) and the command must fail at once, naming it.
designer_pipe() { # name, path of the pipe, command...
  local name=$1 path=$2; shift 2
  local saved="$work/saved.$$"
  rm -f "$saved"; [ -e "$path" ] && mv "$path" "$saved"
  mkfifo "$path"
  local start end status
  start=$(now); "$@" > "$work/out.txt" 2> "$work/err.txt"; status=$?; end=$(now)
  check "$name: ends within a second" quick "$start" "$end"
  check "$name: refused" test "$status" -ne 0 -a "$status" -ne 124
  check "$name: the message names the pipe" grep -q "named pipe" "$work/err.txt"
  check "$name: the pipe is left as it was" test -p "$path"
  rm -f "$path"; [ -e "$saved" ] && mv "$saved" "$path"
  return 0
}

designer_pipe "compile, shared ldesc.txt" "$work/shared/ldesc.txt" bd compile Quiz --launcher Exam1 --description "B"
designer_pipe "compile, the project's dep.txt" "$project/dep.txt" bd compile Quiz --launcher Exam1 --description "B"
designer_pipe "compile, --picture" "$work/pic.jpg" bd compile Quiz --launcher Exam1 --picture "$work/pic.jpg"
designer_pipe "link-image, dep.txt" "$project/dep.txt" bd link-image Quiz imgLogo "$work/logo.jpg"
designer_pipe "link-image, the picture" "$work/pipe.jpg" bd link-image Quiz imgLogo "$work/pipe.jpg"
designer_pipe "unlink-image, dep.txt" "$project/dep.txt" bd unlink-image Quiz imgLogo
designer_pipe "save, the script" "$project/dep/Quiz_cfg.txt" bd save Quiz
check "the compiled launcher is unchanged by the refused compiles" grep -q "Practice set A" "$work/shared/ldesc.txt"

# A script saved as UTF-16 is not replaced by the template's design.
cp "$project/dep/Quiz_cfg.txt" "$work/script.bak"
iconv -f WINDOWS-1252 -t UTF-16 "$work/script.bak" > "$project/dep/Quiz_cfg.txt"
cp "$project/dep/Quiz_cfg.txt" "$work/utf16.bak"
bd save Quiz 2> "$work/err.txt"; status=$?
check "save of a UTF-16 script is refused" test "$status" -ne 0
check "the refusal names UTF-16" grep -q "UTF-16" "$work/err.txt"
check "the UTF-16 script is left as it was" cmp -s "$work/utf16.bak" "$project/dep/Quiz_cfg.txt"
# The window refuses it the same way; with nobody to answer (a snapshot run) the reason goes to
# standard error and the run fails instead of waiting on the message.
QT_QPA_PLATFORM=offscreen bd --open Quiz --snapshot "$work/refused.png" > /dev/null 2> "$work/err.txt"; status=$?
check "opening a UTF-16 script for a snapshot fails" test "$status" -eq 1
check "opening a UTF-16 script says why" grep -q "UTF-16" "$work/err.txt"
check "the UTF-16 script is still as it was" cmp -s "$work/utf16.bak" "$project/dep/Quiz_cfg.txt"
cp "$work/script.bak" "$project/dep/Quiz_cfg.txt"

# The launcher's start-up in a launcher folder, with a pipe at each file it reads.
"$demo" "$work/demo" > /dev/null || { echo "demo generator failed"; exit 1; }
logo=$(cd "$work/demo/dep" && ls dDemo_img*.* | head -1)
launcher_pipe() { # name, path below the launcher folder, what the launcher does then: "ends" or "goes on"
  local name=$1 path="$work/demo/$2" expect=$3
  local saved="$work/saved.$$"
  rm -f "$saved"; [ -e "$path" ] && mv "$path" "$saved"
  mkfifo "$path"
  local start end status
  start=$(now); (cd "$work/demo" && timeout 5 "$launcher" --print-design > "$work/out.txt" 2> "$work/err.txt"); status=$?; end=$(now)
  check "launcher, $name: ends within a second" quick "$start" "$end"
  check "launcher, $name: says why" grep -q "named pipe" "$work/err.txt"
  if [ "$expect" = ends ]; then
    check "launcher, $name: does not start" test "$status" -ne 0 -a "$status" -ne 124
  else
    # The design is printed; the exit status tells that a message was shown.
    check "launcher, $name: goes on" test "$status" -ne 124 -a -s "$work/out.txt"
  fi
  check "launcher, $name: the pipe is left as it was" test -p "$path"
  rm -f "$path"; [ -e "$saved" ] && mv "$saved" "$path"
  return 0
}
launcher_pipe "dep/prfx_" dep/prfx_ ends
launcher_pipe "the script" dep/dDemo_cfg.txt "goes on"
launcher_pipe "lptest.dat" lptest.dat "goes on"
launcher_pipe "lpcfg.dat" lpcfg.dat "goes on"
launcher_pipe "xlptest.dat" xlptest.dat "goes on"
launcher_pipe "a linked image" "dep/$logo" "goes on"

# Folder links below the compile destination: nothing is written through them.
shared="$work/shared"
mkdir -p "$work/elsewhere"
mv "$shared/dep/dExam1" "$work/real-dExam1"
ln -s "$work/elsewhere" "$shared/dep/dExam1"
cp "$shared/ldesc.txt" "$work/ldesc.bak"
bd compile Quiz --launcher Exam1 --description "Practice set C" 2> "$work/err.txt"; status=$?
check "a link at dep/dExam1: compile refused" test "$status" -ne 0
check "a link at dep/dExam1: the message says why" grep -q "link" "$work/err.txt"
check "a link at dep/dExam1: nothing written through it" test -z "$(ls -A "$work/elsewhere")"
check "a link at dep/dExam1: ldesc.txt unchanged" cmp -s "$work/ldesc.bak" "$shared/ldesc.txt"
rm "$shared/dep/dExam1"; mv "$work/real-dExam1" "$shared/dep/dExam1"
mv "$shared/dep" "$work/real-dep"
ln -s "$work/elsewhere" "$shared/dep"
bd compile Quiz --launcher Exam2 --description "Practice set D" 2> "$work/err.txt"; status=$?
check "a link at dep/: compile refused" test "$status" -ne 0
check "a link at dep/: the message says why" grep -q "link" "$work/err.txt"
check "a link at dep/: nothing written through it" test -z "$(ls -A "$work/elsewhere")"
check "a link at dep/: no launcher beside it" test ! -e "$shared/dExam2.exe"
rm "$shared/dep"; mv "$work/real-dep" "$shared/dep"
# The project's own dep folder as a link: the designer does not save through it.
mv "$project/dep" "$work/real-project-dep"
ln -s "$work/real-project-dep" "$project/dep"
cp "$work/real-project-dep/Quiz_cfg.txt" "$work/script.bak"
bd save Quiz 2> "$work/err.txt"; status=$?
check "a project dep folder that is a link: save refused" test "$status" -ne 0
check "a project dep folder that is a link: the message says why" grep -q "link" "$work/err.txt"
check "a project dep folder that is a link: the script is unchanged" cmp -s "$work/script.bak" "$work/real-project-dep/Quiz_cfg.txt"

check_summary

# Sourced by the end-to-end scripts: a scratch folder removed at exit, and named checks that are
# counted and reported by check_summary, whose status ends the script.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() { # name, then a command that must succeed
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; fi
}

check_summary() {
  echo "$passed passed, $failed failed"
  test "$failed" -eq 0
}

# program_from_build BUILD: a program folder $prog made from the build's (templates, tmpl_,
# defimg.jpg), and settings that keep the shared folder and the compiles inside $work.
program_from_build() {
  prog="$work/program"
  mkdir -p "$prog"
  cp -r "$1/templates" "$prog/" || { echo "the build has no templates"; exit 1; }
  cp "$1/tmpl_" "$1/defimg.jpg" "$prog/" || { echo "the build has no tmpl_ or defimg.jpg"; exit 1; }
  printf '[paths]\nshared_folder=%s\ncompile_parent=%s\n' "$work/shared" "$work/out" > "$work/bd.ini"
  export BRIGHTDECK_SETTINGS="$work/bd.ini"
}

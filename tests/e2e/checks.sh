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

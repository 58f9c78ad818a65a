# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the install and package tests: failures are counted, not fatal, so
# that one run names every fault; the temporary folder goes at the end.
set -uo pipefail

failures=0
work="$(mktemp -d "${TMPDIR:-/tmp}/tallimer-dist-XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_file PATH: the file exists and is not empty.
expect_file() {
  [ -s "$1" ] || fail "missing or empty: $1"
}

# The program as a user without a display starts it: a window would fail.
run_without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
}

finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

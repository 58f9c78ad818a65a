#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a screen reader's client against the converter through the real
# accessibility stack: a private session bus (dbus-run-session), the AT-SPI bus
# (at-spi-bus-launcher), an X display of its own (Xvfb picks a free number) and
# Qt's AT-SPI bridge in the program. Nothing is shared with the desktop or with
# other runs on this machine.
#
#   real_stack_test.sh PROGRAM CLIENT    (CLIENT: a Python script using pyatspi)
#
# The test fails when the client fails, or when the program does not end well
# (exit status 0) within half a minute after the client has pressed Quit.
set -euo pipefail

program="$1"
client="$2"

if [ -z "${TALLIMER_PRIVATE_BUS:-}" ]; then
  exec env TALLIMER_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds="$1"
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
if ! wait_for 60 test -s "$work/display"; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
  $(dpkg -L at-spi2-core 2>/dev/null | grep '/at-spi-bus-launcher$' || true); do
  if [ -x "$candidate" ]; then
    launcher="$candidate"
    break
  fi
done
if [ -z "$launcher" ]; then
  echo "at-spi-bus-launcher not found: install at-spi2-core" >&2
  exit 1
fi
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)

python=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import pyatspi' 2>/dev/null; then
    python="$candidate"
    break
  fi
done
if [ -z "$python" ]; then
  echo "no Python with pyatspi: install python3-pyatspi" >&2
  exit 1
fi

# On an X display Qt reads the keyboard map with libxkbcommon-x11, whose
# strndup() of a string of known length without an end byte is allowed but
# flagged by AddressSanitizer's strict string checks: they are off for it.
asan_options="${ASAN_OPTIONS:-}"
asan_options="${asan_options//strict_string_checks=1/strict_string_checks=0}"

# The internet source, whatever this machine's site: no rate update and no
# message box at the start, the built-in rates.
mkdir "$work/data"
printf '//Configuration file of the Tallimer v3.0\r\r\nFileType=3\r\r\n' >"$work/data/Euro.cfg"
ASAN_OPTIONS="$asan_options" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$program" --directory "$work/data" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

status=0
"$python" "$client" || status=$?
if [ "$status" -eq 0 ]; then
  if ! wait_for 30 bash -c "! kill -0 $program_pid 2>/dev/null"; then
    echo "the program did not end after Quit" >&2
    status=1
  else
    ended=0
    wait "$program_pid" || ended=$?
    if [ "$ended" -ne 0 ]; then
      echo "the program ended with status $ended" >&2
      status=1
    fi
  fi
fi
if [ "$status" -ne 0 ]; then
  echo "--- the program's output:" >&2
  cat "$work/program.log" >&2
fi
exit "$status"

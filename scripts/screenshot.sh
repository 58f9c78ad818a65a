#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the converter on a virtual X display, types 100 into the Deutsche Mark
# field and saves a picture of the window as docs/screenshot.png.
#
#   scripts/screenshot.sh [build directory]    (default: build)
#
# Needs xvfb, xauth, xdotool and imagemagick (scripts/tallimer.sh installs them).
set -euo pipefail

if [ "${1:-}" = "--on-display" ]; then
  program="$2" output="$3"
  "$program" &
  pid=$!
  window="$(xdotool search --sync --name '^Tallimer v3.0$' | head -n 1)"
  xdotool windowfocus --sync "$window"
  # The window opens with the focus on its first tab stop, the settings button;
  # the Deutsche Mark field (the 13th field) is 30 tab stops further on. Keys
  # go through the X test extension, as typed ones do.
  xdotool key --delay 20 --repeat 30 Tab
  xdotool type --delay 80 100
  # Let the last keystroke be drawn.
  sleep 1
  import -window "$window" "$output"
  xdotool key Escape
  wait "$pid"
  exit 0
fi

cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="${1:-build}"
script="$PWD/scripts/screenshot.sh"
program="$PWD/$build/app/tallimer"
output="$PWD/docs/screenshot.png"

if [ ! -x "$program" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j 2 --target tallimer
fi
mkdir -p "$(dirname "$output")"

# A fresh current directory: the built-in rates and settings, and the Euro.cfg
# written at close is thrown away.
workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
xvfb-run -a -s "-screen 0 1024x768x24" bash "$script" --on-display "$program" "$output"
echo "Saved $output"

#!/usr/bin/env bash
# Sets up a Debian 12 machine for Tallimer, builds it and then either starts the
# converter (run) or runs the whole test suite headless (test).
#
#   scripts/tallimer.sh run    install what is missing, build, start the converter
#   scripts/tallimer.sh test   install what is missing, build, run every test
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
mode="${1:-run}"

# Everything the build, the program and the tests need, by Debian package name
# (the last line: the validators and packaging tools of the install tests, and
# the formatter whose layout the test command checks).
packages=(
  g++ make cmake pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libcurl4-openssl-dev libasound2-dev libglib2.0-dev
  ca-certificates libexpat1-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation locales
  xvfb xauth xdotool imagemagick libxcb1-dev libxcb-damage0-dev
  xdg-utils
  # Tests only: the real accessibility stack of the screen-reader test (a private
  # session bus, the AT-SPI bus, its Python client).
  dbus-daemon at-spi2-core python3-pyatspi
  desktop-file-utils appstream man-db dpkg-dev clang-format
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs="$(nproc 2>/dev/null || echo 2)"

build() {  # build DIR [cmake options...]
  local dir="$1"
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Lists the C++ files (tracked by git, or all of them outside a clone) whose
# layout differs from .clang-format; fails when there is one.
check_format() {
  local files=() unformatted=()
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
  else
    mapfile -t files < <(find . -path ./build -prune -o -path ./build-asan -prune -o \
      \( -name '*.cpp' -o -name '*.h' \) -type f -print | sort)
  fi
  [ ${#files[@]} -eq 0 ] && return 0
  # One run over all files; each difference is reported as FILE:LINE:COLUMN.
  local report
  if ! report="$(clang-format --style=file --dry-run "${files[@]}" 2>&1)"; then
    printf 'clang-format failed:\n%s\n' "$report"
    return 1
  fi
  mapfile -t unformatted < <(sed -n \
    's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
  [ ${#unformatted[@]} -eq 0 ] && return 0
  echo "Not formatted as .clang-format says (clang-format -i FILE formats one):"
  printf '  %s\n' "${unformatted[@]}"
  return 1
}

install_missing

case "$mode" in
  run)
    build build -DTALLIMER_BUILD_TESTS=OFF -DTALLIMER_BUILD_BENCH=OFF -DTALLIMER_WERROR=OFF
    exec ./build/app/tallimer
    ;;
  test)
    status=0
    echo "== Formatting =="
    check_format || status=1
    # "run" may have configured build/ without tests: turn them on again.
    # A warning in either build fails it.
    build build -DTALLIMER_BUILD_TESTS=ON -DTALLIMER_BUILD_BENCH=ON -DTALLIMER_WERROR=ON
    build build-asan -DTALLIMER_SANITIZE=ON -DTALLIMER_BUILD_TESTS=ON -DTALLIMER_BUILD_BENCH=OFF \
      -DTALLIMER_WERROR=ON
    export LC_ALL=C QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    echo "== Tests =="
    ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs" || status=1
    echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
    ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs" || status=1
    exit "$status"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

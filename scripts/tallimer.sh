#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Tallimer, builds it and then either starts the
# converter (run) or runs the whole test suite headless (test).
#
#   scripts/tallimer.sh run    install what is missing, build, start the converter
#   scripts/tallimer.sh test   install what is missing, build, run every test
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
mode="${1:-run}"
case "$mode" in
  run | test) ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

# What building and running the converter needs, by Debian package name.
run_packages=(
  g++ make cmake pkg-config                           # the compiler and the build
  qt6-base-dev qt6-svg-dev libgl-dev                  # Qt 6 Widgets and Svg
  libcurl4-openssl-dev libasound2-dev libglib2.0-dev  # downloads, sound, GIO
  libexpat1-dev                                       # the central bank's XML
  ca-certificates fonts-liberation xdg-utils          # what the program uses as it runs
)
# What the test command adds: the libraries and tools of the tests and the
# benchmarks, the validators and packaging tools of the install and package
# tests, and the formatter whose layout it checks.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev          # GoogleTest, Google Benchmark
  libssl-dev                                          # the tests' TLS server
  locales                                             # the tests' user locales (localedef)
  libxcb1-dev libxcb-damage0-dev xvfb xauth           # the start-up benchmark
  xdotool imagemagick                                 # the screenshot script, the icons' sizes
  desktop-file-utils appstream man-db                 # validators of the installed tree
  dpkg-dev lintian devscripts                         # the Debian package and its checkers
  clang-format                                        # the formatting check
  dbus-daemon at-spi2-core python3-pyatspi            # the screen-reader test: bus, AT-SPI, client
  clang libclang-rt-14-dev                            # the fuzz build: clang and its libFuzzer
)
packages=("${run_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")

# step TITLE COMMAND...: one line for the step; the command's whole output only
# when it fails.
step() {
  local title="$1" log
  shift
  echo "== $title =="
  log="$(mktemp "${TMPDIR:-/tmp}/tallimer-XXXXXX.log")"
  if "$@" >"$log" 2>&1; then
    rm -f "$log"
    return 0
  fi
  echo "FAILED: $title" >&2
  cat "$log" >&2
  rm -f "$log"
  return 1
}

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  step "Updating the package lists" "${sudo[@]}" apt-get update
  step "Installing ${missing[*]}" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs="$(nproc 2>/dev/null || echo 2)"

# Optimised as a release is, with line tables only (-g1): backtraces and the
# sanitizers' reports keep file and line, and the builds take a fifth less time.
build() {  # build DIR [cmake options...]
  local dir="$1"
  shift
  step "Configuring $dir/" cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@"
  step "Building $dir/" cmake --build "$dir" -j "$jobs"
}

# Lists the C++ files (tracked by git, or all of them outside a clone) whose
# layout differs from .clang-format; fails when there is one.
check_format() {
  local files=() unformatted=()
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
  else
    mapfile -t files < <(find . -path ./build -prune -o -path ./build-asan -prune -o \
      -path ./build-fuzz -prune -o \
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
    build build -DTALLIMER_BUILD_TESTS=OFF -DTALLIMER_BUILD_BENCH=OFF -DTALLIMER_WERROR=OFF \
      -DTALLIMER_HARDENING=OFF
    exec ./build/app/tallimer
    ;;
  test)
    status=0
    echo "== Formatting =="
    check_format || status=1
    # "run" may have configured build/ without tests: turn them on again.
    # A warning in either build fails it. The package test makes its package
    # from build/, so it is built with Debian's hardening flags.
    build build -DTALLIMER_BUILD_TESTS=ON -DTALLIMER_BUILD_BENCH=ON -DTALLIMER_WERROR=ON \
      -DTALLIMER_HARDENING=ON
    build build-asan -DTALLIMER_SANITIZE=ON -DTALLIMER_BUILD_TESTS=ON -DTALLIMER_BUILD_BENCH=OFF \
      -DTALLIMER_WERROR=ON
    # The fuzz targets, built with clang: each runs a fixed number of inputs.
    build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTALLIMER_FUZZ=ON -DTALLIMER_BUILD_TESTS=OFF \
      -DTALLIMER_BUILD_BENCH=OFF -DTALLIMER_WERROR=ON
    export LC_ALL=C QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    echo "== Tests =="
    ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs" || status=1
    echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
    ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs" || status=1
    echo "== Fuzz targets, a fixed number of inputs each =="
    ctest --test-dir build-fuzz --output-on-failure --no-tests=error -j "$jobs" || status=1
    exit "$status"
    ;;
esac

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Long runs of the fuzz targets, for minutes each rather than the test command's
# fixed number of inputs. The inputs they find are kept outside the tree, in
# CORPUS/NAME (by default ~/.cache/tallimer-fuzz), and every later run starts
# from them and from the seed corpus; an input that breaks a property lands in
# CORPUS/found.
#
#   bench/fuzz_long.sh [--minutes N] [--build DIR] [--corpus DIR] [NAME...]
#
# The fuzz build is made first where it is missing:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTALLIMER_FUZZ=ON \
#     -DTALLIMER_BUILD_TESTS=OFF -DTALLIMER_BUILD_BENCH=OFF && cmake --build build-fuzz
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# The targets work in a folder of their own: every path they get is absolute.
minutes=5 build=build-fuzz corpus="${XDG_CACHE_HOME:-$HOME/.cache}/tallimer-fuzz"
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --corpus) corpus="$2"; shift 2 ;;
    -*) echo "usage: $0 [--minutes N] [--build DIR] [--corpus DIR] [NAME...]" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
corpus="$(realpath -m "$corpus")"
if [ ${#names[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" LC_ALL=C
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
status=0
for name in "${names[@]}"; do
  target="$(realpath -m "$build")/fuzz/fuzz_$name"
  [ -x "$target" ] || { echo "no fuzz target $target" >&2; exit 2; }
  mkdir -p "$corpus/$name" "$corpus/found"
  log="$corpus/$name.log"
  if "$target" -max_total_time=$((minutes * 60)) -timeout=60 \
    -print_final_stats=1 -artifact_prefix="$corpus/found/$name-" \
    "$corpus/$name" "$PWD/fuzz/corpus/$name" >"$log" 2>&1; then
    result=passed
  else
    result=FAILED
    status=1
  fi
  # One line a target: its executions, and the inputs kept.
  executed="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{s += $1} END {print s + 0}')"
  echo "$name: $result, $executed inputs in $minutes min, $(ls "$corpus/$name" | wc -l) kept ($log)"
done
exit "$status"

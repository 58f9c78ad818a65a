#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the converter against a bare Qt dialog with as many widgets, on a
# virtual X display of its own: the time from the exec to the first painted
# frame and the peak resident memory at that frame, in interleaved rounds.
#
#   bench/startup.sh [--rounds N] [--build DIR] [NAME=PROGRAM ...]
#
# Without programs it measures DIR/app/tallimer (DIR is build/ by default, which
# also gives the comparator and the frame probe, bench/bare_dialog and
# bench/first_frame). Each converter starts in three folders: an empty one, one
# with the files it writes itself, and one with Euro.cfg and Euro.htm of 10 MB
# each whose keys stand at the end. Every round starts every program in every
# folder once, in an order that turns from round to round. Printed are the
# median, minimum and maximum of each, and the ratios paired by round: each
# start against the comparator's in the same round, and the big files against
# the empty folder and the usual files.
set -euo pipefail

# Paths are taken as given, relative to the folder the script was started in.
rounds=25
build=""
programs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --build) build="$(realpath "$2")"; shift 2 ;;
    -h|--help) sed -n '3,17p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *=*) programs+=("${1%%=*}=$(realpath "${1#*=}")"); shift ;;
    *) programs+=("$(basename "$1")=$(realpath "$1")"); shift ;;
  esac
done
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[ -n "$build" ] || build="$PWD/build"
[ ${#programs[@]} -gt 0 ] || programs=("tallimer=$build/app/tallimer")
probe="$build/bench/first_frame"
comparator="$build/bench/bare_dialog"
for file in "$probe" "$comparator"; do
  [ -x "$file" ] || { echo "no $file: build $build with the benchmarks first" >&2; exit 1; }
done
for entry in "${programs[@]}"; do
  [ -x "${entry#*=}" ] || { echo "no program ${entry#*=}" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tallimer-startup-XXXXXX")"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The folders. Lines end as the converter writes them (CR CR LF on disk); the
# filler lines hold none of the keys, and no empty line, which would end a search.
config_lines() {
  printf '%s\r\r\n' "//Configuration file of the Tallimer v3.0" "BGCOLOR=3" "IndStart=0" \
    "FileType=3" "IntranetURL=" "InternetURL=http://www.vantorq.example/tools/Tallimer/" \
    "SharedFile=http://euro.intranet.example/euro/" "WebCountry=Suisse" "Hide_22=1;"
}
rate_lines() {
  printf 'currencyDate='"'"'05/02/2001'"'"';\r\r\n'
  local iso
  for iso in GRD ESP FIM FRF IEP ITL LUF NLG ATS PTE BEF DEM GBP DKK SEK JPY USD CAD CHF AUD \
    NZD HKD; do
    printf 'currency%s=1.234567;\r\r\n' "$iso"
  done
}
filler() {  # filler MEGABYTES
  awk -v n="$1" 'BEGIN { line = "filler line without any key of the converter, padded to length"
    for (i = 0; i * 65 < n * 1048576; i++) printf "%s\r\r\n", line }'
}
mkdir -p "$work/empty" "$work/files" "$work/big"
config_lines >"$work/files/Euro.cfg"
rate_lines >"$work/files/Euro.htm"
{ filler 10; config_lines; } >"$work/big/Euro.cfg"
{ filler 10; rate_lines; } >"$work/big/Euro.htm"

# A display of its own, without a window manager: nothing else paints on it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
display=":$(tr -d '[:space:]' <"$work/display")"
mkdir -m 700 "$work/runtime"
# A session bus that is not there: without any, the toolkit's accessibility
# would start dbus-launch on every start, for the comparator as for the converter.
no_bus="unix:path=$work/runtime/no-bus"

# run NAME CASE PROGRAM ROUND: one start in a fresh copy of the folder CASE.
run() {
  local name="$1" case="$2" program="$3" round="$4" folder="$work/run"
  rm -rf "$folder"
  cp -r "$work/$case" "$folder"
  local result
  if ! result="$(cd "$folder" && env -u QT_QPA_PLATFORM -u LC_ALL DISPLAY="$display" \
      LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$no_bus" \
      "$probe" "$program")"; then
    echo "failed: $name in the folder $case" >&2
    exit 1
  fi
  [ "$round" -gt 0 ] && echo "$round $name $case $result" >>"$work/results"
  return 0
}

starts=("bare_dialog empty $comparator")
for entry in "${programs[@]}"; do
  for case in empty files big; do
    starts+=("${entry%%=*} $case ${entry#*=}")
  done
done
echo "Display $display, $rounds rounds of ${#starts[@]} starts (and one unmeasured round)" >&2
for round in $(seq 0 "$rounds"); do
  count=${#starts[@]}
  for ((i = 0; i < count; i++)); do
    read -r name case program <<<"${starts[$(((i + round) % count))]}"
    run "$name" "$case" "$program" "$round"
  done
done

# The results: "round name case milliseconds peak-KiB resident-KiB" a line.
awk -v programs="$(printf '%s\n' "${programs[@]%%=*}")" '
function median(list, n,   sorted, i, j, t) {
  for (i = 1; i <= n; i++) sorted[i] = list[i]
  for (i = 2; i <= n; i++) for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
    t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
  }
  return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
}
function stats(key, values, n,   list, i, lo, hi) {
  lo = hi = values[key, 1]
  for (i = 1; i <= n; i++) {
    list[i] = values[key, i]
    if (list[i] < lo) lo = list[i]
    if (list[i] > hi) hi = list[i]
  }
  return sprintf("%.2f (%.2f to %.2f)", median(list, n), lo, hi)
}
# Median, minimum and maximum of a / b, paired by round.
function ratio(a, b, values, n,   list, i) {
  for (i = 1; i <= n; i++) values["r", i] = values[a, i] / values[b, i]
  return stats("r", values, n)
}
{
  key = $2 SUBSEP $3
  ms[key, $1] = $4
  mib[key, $1] = $5 / 1024
  rounds = $1 > rounds ? $1 : rounds
}
END {
  base = "bare_dialog" SUBSEP "empty"
  printf "%d rounds; median (minimum to maximum)\n\n", rounds
  printf "| program | folder | first frame, ms | peak RSS, MiB | frame / bare dialog | RSS / bare dialog |\n"
  printf "|---|---|---|---|---|---|\n"
  printf "| bare dialog | empty | %s | %s | | |\n", stats(base, ms, rounds), stats(base, mib, rounds)
  n = split(programs, names, "\n")
  for (p = 1; p <= n; p++) {
    split("empty files big", cases, " ")
    for (c = 1; c <= 3; c++) {
      key = names[p] SUBSEP cases[c]
      printf "| %s | %s | %s | %s | %s | %s |\n", names[p], cases[c], stats(key, ms, rounds),
        stats(key, mib, rounds), ratio(key, base, ms, rounds), ratio(key, base, mib, rounds)
    }
  }
  printf "\n| program | big files / empty folder | big files / usual files |\n|---|---|---|\n"
  for (p = 1; p <= n; p++) {
    printf "| %s | %s | %s |\n", names[p], ratio(names[p] SUBSEP "big", names[p] SUBSEP "empty", ms, rounds),
      ratio(names[p] SUBSEP "big", names[p] SUBSEP "files", ms, rounds)
  }
}' "$work/results"

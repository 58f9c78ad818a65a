#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a fuzz target for a fixed number of inputs, with a fixed seed, from its
# seed corpus: run.sh TARGET CORPUS RUNS FOUND. The inputs it adds go to a
# temporary folder, never into the tree; an input that breaks a property or
# crashes is kept in FOUND and fails the run.
set -euo pipefail
target="$1" corpus="$2" runs="$3" found="$4"
mkdir -p "$found"
# The targets' own files on a memory file system where there is one: every save
# syncs what it writes.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
added="$(mktemp -d "${TMPDIR:-/tmp}/tallimer-corpus-XXXXXX")"
trap 'rm -rf "$added"' EXIT
"$target" -runs="$runs" -seed=1 -timeout=60 -print_final_stats=1 \
  -artifact_prefix="$found/$(basename "$target")-" "$added" "$corpus"

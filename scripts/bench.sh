#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs bench_program at 100,000 contacts:
# Pellucor as the user runs it, each command timed and set against the sqlite3 tool
# reading the same file, printed as one table. Google Benchmark options pass through
# (a --benchmark_filter of your own replaces the 100,000-contact one, e.g.
# --benchmark_filter='/300000$'). With --all first, every benchmark program runs instead.
# PELLUCOR_BENCH_FILES, when set, names a folder that keeps the generated files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DPELLUCOR_TESTS=OFF
if [[ ${1:-} == --all ]]; then
  shift
  for b in build-bench/bin/bench_*; do
    "$b" "$@"
  done
  exit 0
fi
filter='/100000$'
for argument in "$@"; do
  if [[ $argument == --benchmark_filter=* ]]; then filter=; fi
done
exec build-bench/bin/bench_program --benchmark_counters_tabular=true \
  ${filter:+--benchmark_filter="$filter"} "$@"

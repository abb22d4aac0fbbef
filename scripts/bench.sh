#!/usr/bin/env bash
# Installs what is missing, builds in release mode and runs every benchmark. Pass
# Google Benchmark options through, e.g. --benchmark_filter=StartUp.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DPELLUCOR_TESTS=OFF
for b in build-bench/bin/bench_*; do
  "$b" "$@"
done

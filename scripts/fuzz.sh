#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS on a copy of its seed
# corpus (fuzz/corpus/<target without fuzz_>). Usage: scripts/fuzz.sh SECONDS [target...]
# Without targets, runs every px_add_fuzzer target of fuzz/CMakeLists.txt. Exits non-zero
# when a target finds a crash; its reproducer is kept in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [target...]" >&2
  exit 2
fi
seconds=$1
shift

# What the project needs, and clang with libFuzzer.
bash scripts/install-deps.sh clang libclang-rt-14-dev

if (($# > 0)); then
  targets=("$@")
else
  mapfile -t targets < <(sed -n 's/^[[:space:]]*px_add_fuzzer([[:space:]]*\(fuzz_[A-Za-z0-9_]*\).*/\1/p' \
    fuzz/CMakeLists.txt)
fi
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets in fuzz/CMakeLists.txt" >&2
  exit 2
fi

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLUCOR_FUZZ=ON -DPELLUCOR_TESTS=OFF -DPELLUCOR_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# Qt keeps its codecs alive until exit; leaks are not what these runs look for.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=0
results=()
for target in "${targets[@]}"; do
  seeds=fuzz/corpus/${target#fuzz_}
  scratch=$build/corpus/$target
  findings=$build/findings/$target
  log=$build/$target.log
  rm -rf "$scratch" "$findings"
  mkdir -p "$scratch" "$findings"
  if [ -d "$seeds" ]; then cp -R "$seeds"/. "$scratch"/; fi
  echo "== $target: ${seconds}s, log in $log"
  set +e
  "$build/bin/$target" "$scratch" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1
  status=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log" | tail -n1)
  if ((status == 0)); then
    results+=("$target: no crash in ${seconds}s (${runs:-?} runs, corpus $(ls "$scratch" | wc -l) files)")
  else
    failed=1
    artifact=$(ls "$findings" 2>/dev/null | head -n1)
    results+=("$target: FAILED (exit $status) ${artifact:+reproducer $findings/$artifact}; see $log")
  fi
done

printf '%s\n' "${results[@]}"
exit "$failed"

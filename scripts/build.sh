#!/usr/bin/env bash
# Configures and builds into the folder given (default: build), passing on any extra
# CMake options. The programs and tools land in <folder>/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"

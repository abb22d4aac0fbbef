#!/usr/bin/env bash
# Builds the Debian package in Release: build-package/pellucor_<version>_amd64.deb, which
# `apt install ./build-package/pellucor_*.deb` installs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DPELLUCOR_TESTS=OFF \
  -DPELLUCOR_BENCH=OFF
cd build-package
cpack -G DEB >/dev/null
ls "$PWD"/pellucor_*_amd64.deb

#!/usr/bin/env bash
# Sets everything up and starts Pellucor: installs what is missing, builds, creates
# Pellucor.px beside the programs when there is none, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DPELLUCOR_TESTS=OFF -DPELLUCOR_BENCH=OFF
if [ ! -f build/bin/Pellucor.px ]; then
  build/bin/newdb build/bin/Pellucor.px
fi
# Pellucor asks for a 96 dpi display of at least 590 pixels height. Without a desktop
# session it runs on a virtual one.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/Pellucor
fi
echo "No desktop session found: starting Pellucor on a virtual display (Xvfb)."
source scripts/virtual-display.sh
run_on_virtual_display "-screen 0 1280x1024x24 -dpi 96" build/bin/Pellucor

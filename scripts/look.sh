#!/usr/bin/env bash
# Starts Pellucor on a virtual 96 dpi display, waits, and saves a picture of the whole
# screen, to look at what a user sees:  bash scripts/look.sh [seconds] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
wait_seconds=${1:-4}
out=${2:-/tmp/pellucor-screen.png}
need=()
command -v xwd >/dev/null || need+=(x11-apps)
command -v convert >/dev/null && convert -version 2>/dev/null | grep -q ImageMagick || need+=(imagemagick)
if ((${#need[@]})); then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
[ -x build/bin/Pellucor ] || bash scripts/build.sh build -DPELLUCOR_TESTS=OFF -DPELLUCOR_BENCH=OFF
[ -f build/bin/Pellucor.px ] || build/bin/newdb build/bin/Pellucor.px
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash -c "
  build/bin/Pellucor & pid=\$!
  sleep $wait_seconds
  xwd -root -silent | convert xwd:- png:'$out'
  kill \$pid 2>/dev/null || true
  wait \$pid 2>/dev/null || true"
echo "$out"

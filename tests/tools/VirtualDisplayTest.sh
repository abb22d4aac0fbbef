#!/usr/bin/env bash
# Starts several virtual displays at the same moment, as parallel tests do: each command
# must get a display of its own that answers, its exit code must come back, and no server
# may outlive its command.
#   VirtualDisplayTest.sh scripts/virtual-display.sh
set -euo pipefail
source "$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for i in 1 2 3 4 5 6; do
  run_on_virtual_display "-screen 0 640x480x24" bash -c '
    xdpyinfo >/dev/null || exit 9
    echo "$DISPLAY" >"$1/display.$2"
    pgrep -P "$PPID" -x Xvfb >>"$1/servers"
    exit 7' _ "$out" "$i" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  status=0
  wait "$pid" || status=$?
  [[ $status == 7 ]] || { echo "a command on a virtual display ended with $status, not 7"; exit 1; }
done

servers=$(sort -u "$out/servers" | wc -l)
[[ $servers == 6 ]] || { echo "found $servers servers for 6 commands"; exit 1; }
displays=$(cat "$out"/display.* | sort -u | wc -l)
[[ $displays == 6 ]] || { echo "6 commands shared $displays displays"; exit 1; }
sleep 0.5
for server in $(sort -u "$out/servers"); do
  if kill -0 "$server" 2>/dev/null; then
    echo "the server $server outlived its command"; exit 1
  fi
done
echo "6 displays started at once, each answered, none outlived its command"

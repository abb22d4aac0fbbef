#!/usr/bin/env bash
# Runs scripts/autostart.sh from a copy of the source tree whose folder names hold blanks
# and the characters an Exec line must escape, with a stand-in built program, and checks
# the entry it writes and that --remove takes it away again.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

check_entry() { # source tree, expected Exec line
  local tree=$1 exec_line=$2 config=$work/config
  mkdir -p -- "$tree/scripts" "$tree/build/bin"
  cp -- "$script" "$tree/scripts/autostart.sh"
  cp -- "$(dirname "$script")/desktop-common.sh" "$tree/scripts/"
  printf '#!/bin/sh\n' > "$tree/build/bin/Beaconet"
  chmod +x -- "$tree/build/bin/Beaconet"

  XDG_CONFIG_HOME=$config bash "$tree/scripts/autostart.sh" > "$work/out"
  local entry=$config/autostart/beaconet.desktop
  [ -f "$entry" ] || fail "no entry written at $entry"
  local expected
  expected=$(printf '%s\n' \
    '[Desktop Entry]' \
    'Type=Application' \
    'Name=Beaconet' \
    "Comment=Pops up the day's reminders and the alerts of calendar events" \
    "$exec_line" \
    'NoDisplay=true' \
    'X-GNOME-Autostart-enabled=true')
  [ "$(cat "$entry")" = "$expected" ] ||
    fail "entry differs; got:"$'\n'"$(cat "$entry")"$'\n'"expected:"$'\n'"$expected"
  [ "$(cat "$work/out")" = "Beaconet starts at login ($entry)." ] ||
    fail "unexpected message: $(cat "$work/out")"

  # Written again, it stays one entry.
  XDG_CONFIG_HOME=$config bash "$tree/scripts/autostart.sh" > /dev/null
  [ "$(ls "$config/autostart")" = "beaconet.desktop" ] || fail "other files beside the entry"

  XDG_CONFIG_HOME=$config bash "$tree/scripts/autostart.sh" --remove > "$work/out"
  [ ! -e "$entry" ] || fail "--remove left $entry"
  [ "$(cat "$work/out")" = "Beaconet no longer starts at login ($entry removed)." ] ||
    fail "unexpected message: $(cat "$work/out")"
  # Removing what is not there is no error.
  XDG_CONFIG_HOME=$config bash "$tree/scripts/autostart.sh" --remove > /dev/null
  rm -rf -- "$config"
}

check_entry "$work/Sales Tools/pellucor" \
  "Exec=\"$work/Sales Tools/pellucor/build/bin/Beaconet\""
check_entry "$work/my \$HOME %u \"q\" \`x\` back\\slash" \
  "Exec=\"$work/my \\\\\$HOME %%u \\\\\"q\\\\\" \\\\\`x\\\\\` back\\\\\\\\slash/build/bin/Beaconet\""

# Without XDG_CONFIG_HOME the entry goes to ~/.config/autostart.
tree=$work/plain
mkdir -p -- "$tree/scripts" "$tree/build/bin" "$work/home"
cp -- "$script" "$tree/scripts/autostart.sh"
cp -- "$(dirname "$script")/desktop-common.sh" "$tree/scripts/"
printf '#!/bin/sh\n' > "$tree/build/bin/Beaconet"
chmod +x -- "$tree/build/bin/Beaconet"
env -u XDG_CONFIG_HOME HOME="$work/home" bash "$tree/scripts/autostart.sh" > /dev/null
[ -f "$work/home/.config/autostart/beaconet.desktop" ] || fail "no entry under ~/.config"

# An unknown option is refused and writes nothing.
if XDG_CONFIG_HOME=$work/config bash "$tree/scripts/autostart.sh" --install 2> "$work/err"; then
  fail "--install was accepted"
fi
[ "$(cat "$work/err")" = "usage: bash scripts/autostart.sh [--remove]" ] ||
  fail "unexpected usage text: $(cat "$work/err")"
[ ! -e "$work/config" ] || fail "a refused run wrote something"
echo "autostart entry checks passed"

#!/usr/bin/env bash
# Runs scripts/desktop-entry.sh from a copy of the source tree whose folder names hold
# blanks and the characters an Exec line must escape, with a stand-in built program, and
# checks the launcher and icon it writes and that --remove takes both away again.
set -euo pipefail
script=$1
icon_source=$2
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

make_tree() { # source tree
  local tree=$1
  mkdir -p -- "$tree/scripts" "$tree/build/bin" "$tree/icons"
  cp -- "$script" "$tree/scripts/desktop-entry.sh"
  cp -- "$(dirname "$script")/desktop-common.sh" "$tree/scripts/"
  cp -- "$icon_source" "$tree/icons/pellucor.svg"
  printf '#!/bin/sh\n' > "$tree/build/bin/Pellucor"
  chmod +x -- "$tree/build/bin/Pellucor"
}

check_entry() { # source tree, expected Exec line
  local tree=$1 exec_line=$2 data=$work/data
  make_tree "$tree"
  XDG_DATA_HOME=$data bash "$tree/scripts/desktop-entry.sh" > "$work/out"
  local entry=$data/applications/pellucor.desktop
  local icon=$data/icons/hicolor/scalable/apps/pellucor.svg
  [ -f "$entry" ] || fail "no launcher written at $entry"
  local expected
  expected=$(printf '%s\n' \
    '[Desktop Entry]' \
    'Type=Application' \
    'Name=Pellucor PRO 2005' \
    'GenericName=Sales assistant' \
    'Comment=Contacts, accounts, analysis, selling tactics, calendar and follow-up' \
    "$exec_line" \
    'Icon=pellucor' \
    'Terminal=false' \
    'Categories=Office;ContactManagement;')
  [ "$(cat "$entry")" = "$expected" ] ||
    fail "launcher differs; got:"$'\n'"$(cat "$entry")"$'\n'"expected:"$'\n'"$expected"
  cmp -s -- "$icon_source" "$icon" || fail "the icon at $icon is not the program's icon"
  [ "$(cat "$work/out")" = "Pellucor is in the application menu ($entry)." ] ||
    fail "unexpected message: $(cat "$work/out")"

  # Written again, it stays one launcher and one icon.
  XDG_DATA_HOME=$data bash "$tree/scripts/desktop-entry.sh" > /dev/null
  [ "$(ls "$data/applications")" = "pellucor.desktop" ] || fail "other files beside the launcher"
  [ "$(ls "$data/icons/hicolor/scalable/apps")" = "pellucor.svg" ] ||
    fail "other files beside the icon"

  XDG_DATA_HOME=$data bash "$tree/scripts/desktop-entry.sh" --remove > "$work/out"
  [ ! -e "$entry" ] || fail "--remove left $entry"
  [ ! -e "$icon" ] || fail "--remove left $icon"
  [ "$(cat "$work/out")" = "Pellucor is no longer in the application menu ($entry removed)." ] ||
    fail "unexpected message: $(cat "$work/out")"
  # Removing what is not there is no error.
  XDG_DATA_HOME=$data bash "$tree/scripts/desktop-entry.sh" --remove > /dev/null
  rm -rf -- "$data"
}

check_entry "$work/Sales Tools/pellucor" \
  "Exec=\"$work/Sales Tools/pellucor/build/bin/Pellucor\""
check_entry "$work/my \$HOME %u \"q\" \`x\` back\\slash" \
  "Exec=\"$work/my \\\\\$HOME %%u \\\\\"q\\\\\" \\\\\`x\\\\\` back\\\\\\\\slash/build/bin/Pellucor\""

# Without XDG_DATA_HOME the launcher goes to ~/.local/share/applications.
tree=$work/plain
make_tree "$tree"
mkdir -p -- "$work/home"
env -u XDG_DATA_HOME HOME="$work/home" bash "$tree/scripts/desktop-entry.sh" > /dev/null
[ -f "$work/home/.local/share/applications/pellucor.desktop" ] ||
  fail "no launcher under ~/.local/share"
[ -f "$work/home/.local/share/icons/hicolor/scalable/apps/pellucor.svg" ] ||
  fail "no icon under ~/.local/share"

# When a desktop-file checker is at hand, the launcher must pass it.
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$work/home/.local/share/applications/pellucor.desktop" ||
    fail "desktop-file-validate refused the launcher"
fi

# An unknown option is refused and writes nothing.
if XDG_DATA_HOME=$work/data bash "$tree/scripts/desktop-entry.sh" --install 2> "$work/err"; then
  fail "--install was accepted"
fi
[ "$(cat "$work/err")" = "usage: bash scripts/desktop-entry.sh [--remove]" ] ||
  fail "unexpected usage text: $(cat "$work/err")"
[ ! -e "$work/data" ] || fail "a refused run wrote something"
echo "desktop launcher checks passed"

#!/usr/bin/env bash
# Starts Beaconet at login: writes the user's freedesktop autostart entry for the built
# program (build/bin/Beaconet, built first when it is missing). With --remove, removes
# that entry again.
set -euo pipefail
cd "$(dirname "$0")/.."
entry_dir=${XDG_CONFIG_HOME:-$HOME/.config}/autostart
entry=$entry_dir/beaconet.desktop

case "${1:-}" in
  --remove)
    rm -f -- "$entry"
    echo "Beaconet no longer starts at login ($entry removed)."
    exit 0 ;;
  "") ;;
  *)
    echo "usage: bash scripts/autostart.sh [--remove]" >&2
    exit 2 ;;
esac

program=$PWD/build/bin/Beaconet
if [ ! -x "$program" ]; then
  echo "Building Beaconet first (build/)."
  bash scripts/build.sh build -DPELLUCOR_TESTS=OFF -DPELLUCOR_BENCH=OFF
fi
if [ ! -x "$program" ]; then
  echo "Beaconet was not built: $program is missing." >&2
  exit 1
fi
case "$program" in
  *$'\n'* | *$'\r'*)
    echo "A program path with a line break cannot go into an autostart entry: $program" >&2
    exit 1 ;;
esac

# The Exec key takes the program as one quoted argument: inside the quotes, " ` $ and \
# take a backslash, and % is doubled so that it is not read as a field code. The value as
# a whole is then a desktop-entry string, in which every backslash is doubled again.
quoted=$program
quoted=${quoted//\\/\\\\}
quoted=${quoted//\"/\\\"}
quoted=${quoted//\`/\\\`}
quoted=${quoted//\$/\\\$}
quoted=${quoted//%/%%}
quoted=${quoted//\\/\\\\}

mkdir -p -- "$entry_dir"
# Hidden from the application menus: Beaconet has no window to offer there.
cat > "$entry.tmp" <<ENTRY
[Desktop Entry]
Type=Application
Name=Beaconet
Comment=Pops up the day's reminders and the alerts of calendar events
Exec="$quoted"
NoDisplay=true
X-GNOME-Autostart-enabled=true
ENTRY
mv -f -- "$entry.tmp" "$entry"
echo "Beaconet starts at login ($entry)."

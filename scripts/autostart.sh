#!/usr/bin/env bash
# Starts Beaconet at login: writes the user's freedesktop autostart entry for the built
# program (build/bin/Beaconet, built first when it is missing). With --remove, removes
# that entry again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/desktop-common.sh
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

program=$(built_program Beaconet)
quoted=$(exec_quoted "$program")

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

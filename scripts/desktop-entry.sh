#!/usr/bin/env bash
# Puts Pellucor into the desktop's application menu: writes the user's freedesktop
# launcher and its icon for the built program (build/bin/Pellucor, built first when it is
# missing). With --remove, removes both again. The program stays where it was built,
# beside its database file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/desktop-common.sh
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
entry_dir=$data_home/applications
entry=$entry_dir/pellucor.desktop
icon_dir=$data_home/icons/hicolor/scalable/apps
icon=$icon_dir/pellucor.svg

case "${1:-}" in
  --remove)
    rm -f -- "$entry" "$icon"
    echo "Pellucor is no longer in the application menu ($entry removed)."
    exit 0 ;;
  "") ;;
  *)
    echo "usage: bash scripts/desktop-entry.sh [--remove]" >&2
    exit 2 ;;
esac

program=$(built_program Pellucor)
quoted=$(exec_quoted "$program")

mkdir -p -- "$entry_dir" "$icon_dir"
cp -- icons/pellucor.svg "$icon.tmp"
mv -f -- "$icon.tmp" "$icon"
# The icon goes by its name in the user's icon theme folder, so the entry holds no path
# but the program's. The file's name, pellucor.desktop, is the one the program gives
# the desktop for its windows, so they are grouped under this launcher.
cat > "$entry.tmp" <<ENTRY
[Desktop Entry]
Type=Application
Name=Pellucor PRO 2005
GenericName=Sales assistant
Comment=Contacts, accounts, analysis, selling tactics, calendar and follow-up
Exec="$quoted"
Icon=pellucor
Terminal=false
Categories=Office;ContactManagement;
ENTRY
mv -f -- "$entry.tmp" "$entry"
echo "Pellucor is in the application menu ($entry)."

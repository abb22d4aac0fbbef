#!/usr/bin/env bash
# Starts the real Beaconet on a virtual display, from a folder of its own holding a
# database in which a contact's birthday reminder is due today, and waits for its
# "Reminders" window. A second copy for the same file must then end at once, with exit
# code 0, while the first runs on.
#   beaconet-end-to-end.sh BEACONET NEWDB
set -euo pipefail

if [[ ${1:-} == --on-display ]]; then
  folder=$2
  export QT_QPA_PLATFORM=xcb
  "$folder/Beaconet" &
  first=$!
  trap 'kill "$first" 2>/dev/null || true' EXIT
  shown=
  for _ in $(seq 1 150); do
    if xwininfo -root -tree | grep -q '"Reminders"'; then shown=yes; break; fi
    kill -0 "$first" 2>/dev/null || { echo "Beaconet ended before showing its reminders"; exit 1; }
    sleep 0.2
  done
  [[ -n $shown ]] || { echo "no Reminders window within 30 seconds"; xwininfo -root -tree; exit 1; }

  set +e
  timeout 20 "$folder/Beaconet"
  second=$?
  set -e
  [[ $second == 0 ]] || { echo "the second copy ended with $second, not 0"; exit 1; }
  kill -0 "$first" 2>/dev/null || { echo "the first copy did not run on"; exit 1; }
  echo "Reminders shown; a second copy ended with 0"
  exit 0
fi

beaconet=$1
newdb=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Beaconet reads the Pellucor.px beside its own executable.
cp "$beaconet" "$folder/Beaconet"
"$newdb" "$folder/Pellucor.px" >/dev/null
# Dates are stored as days since 30 December 1899.
sqlite3 "$folder/Pellucor.px" "
  INSERT INTO People (CompanyID, Name, Birthday, Breminder)
  VALUES (1, 'Ann Example', julianday(date('now', 'localtime', '-30 years')) - 2415018.5, 'TRUE');"
source "$(dirname "$0")/../../scripts/virtual-display.sh"
run_on_virtual_display "-screen 0 1280x1024x24" bash "$0" --on-display "$folder"

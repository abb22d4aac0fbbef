#!/usr/bin/env bash
# Starts Pellucor on a virtual 96 dpi display, waits, and saves a picture of the whole
# screen, to look at what a user sees:  bash scripts/look.sh [seconds] [out.png]
#
# Environment:
#   LOOK_BUILD    build folder holding bin/Pellucor (default: build; built when missing)
#   LOOK_SHOW     what to open before the picture is taken:
#                   files | tools | import | database | help   that menu of the main window
#                   contacts                                   Files > Contacts submenu
#                   personal | business | marketing | accounts the workspace on that page
#                   pickdate                                   the date picker, from the
#                                                              birthday of the current contact
#                   personality | contactreport                the questionnaire or the
#                                                              contact report's preview,
#                                                              from the Contacts toolbar
#                   accountreport                              the account report's preview
#                   analysis | filters                         Tools > Lookup data analysis's
#                                                              preview, or the filters window
#                   calendar                                   Tools > Calendar/Planner...
#                   followup                                   Tools > Follow-up...
#                   followupreport                             the follow-up report's preview,
#                                                              from the follow-up window
#                   reminders                                  Tools > Reminders..., run on a
#                                                              copy of the database in which
#                                                              two contacts of the first
#                                                              company have a birthday or an
#                                                              anniversary today
#                   helpwindow | about                         Help > Pellucor PRO 2005 Help...
#                                                              or Help > About...
#                   dbhelp                                     the database-usage window, from
#                                                              the calendar's button
#                   companies | projects | subprojects |       the workspace on that page,
#                   contribution                               which has no tab: shown by
#                                                              px_show_page (built with the
#                                                              tests, so LOOK_BUILD=build-dev)
#                                                              over sample rows of its own
#                   beaconet | alerts                          Beaconet instead of Pellucor:
#                                                              its reminders window on such
#                                                              a copy, or its alerts window
#                                                              on a copy where two events
#                                                              alert in the current minute
#   LOOK_PICK_AT  where the birthday's "..." button lies in the workspace (default "202 160")
#   LOOK_LANG     the locale Pellucor runs in, for its date formats (default: en_US.UTF-8)
#   LOOK_ACTIONS  further xdotool commands run after LOOK_SHOW, for anything else, e.g.
#                 LOOK_ACTIONS="mousemove 60 8 click 1"
# The main window fills the 1280x1024 screen from its top-left corner (no window manager),
# so menu positions are fixed; the workspace and the picker are centred.
set -euo pipefail
cd "$(dirname "$0")/.."
wait_seconds=${1:-4}
out=${2:-/tmp/pellucor-screen.png}
build=${LOOK_BUILD:-build}
show=${LOOK_SHOW:-}
actions=${LOOK_ACTIONS:-}
lang=${LOOK_LANG:-en_US.UTF-8}

need=()
command -v xwd >/dev/null || need+=(x11-apps)
command -v convert >/dev/null && convert -version 2>/dev/null | grep -q ImageMagick || need+=(imagemagick)
if [[ -n $show || -n $actions ]]; then command -v xdotool >/dev/null || need+=(xdotool); fi
if ((${#need[@]})); then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
# The pages without a tab bring a sample database of their own.
case $show in
  companies | projects | subprojects | contribution) ;;
  *)
    [ -x "$build/bin/Pellucor" ] || bash scripts/build.sh "$build" -DPELLUCOR_TESTS=OFF -DPELLUCOR_BENCH=OFF
    [ -f "$build/bin/Pellucor.px" ] || "$build/bin/newdb" --contacts 50 "$build/bin/Pellucor.px" ;;
esac

# Menu titles of the main window's bar, by their x position.
menu_x() {
  case $1 in
    files) echo 23 ;; tools) echo 66 ;; import) echo 114 ;; database) echo 177 ;; help) echo 234 ;;
  esac
}
# xdotool steps that open what LOOK_SHOW names. The picker is opened by the "..." button
# of the contact's birthday, found relative to the workspace window (caption "Files"):
# move PICK_AT if the Personal info page is laid out anew.
PICK_AT=${LOOK_PICK_AT:-"202 160"}
# The "Database Usage" button of the calendar, relative to the calendar window.
DBHELP_AT=${LOOK_DBHELP_AT:-"595 379"}
show_steps() {
  local click="click --delay 120 1 sleep 0.6"
  case $1 in
    "") ;;
    files | tools | import | database | help) echo "mousemove $(menu_x "$1") 8 $click" ;;
    contacts) echo "mousemove 23 8 $click mousemove 40 50 sleep 0.6" ;;
    personal) echo "mousemove 23 8 $click mousemove 40 50 sleep 0.6 mousemove 150 50 $click" ;;
    business) echo "mousemove 23 8 $click mousemove 40 50 sleep 0.6 mousemove 150 72 $click" ;;
    marketing) echo "mousemove 23 8 $click mousemove 40 50 sleep 0.6 mousemove 150 94 $click" ;;
    accounts) echo "mousemove 23 8 $click mousemove 40 28 $click" ;;
    pickdate) echo "$(show_steps personal) search --sync --name ^Files\$ mousemove --window %1 $PICK_AT $click" ;;
    personality) echo "$(show_steps personal) search --sync --name ^Files\$ mousemove --window %1 205 16 $click" ;;
    contactreport) echo "$(show_steps personal) search --sync --name ^Files\$ mousemove --window %1 232 16 $click sleep 1.5" ;;
    accountreport) echo "$(show_steps accounts) search --sync --name ^Files\$ mousemove --window %1 232 16 $click sleep 1.5" ;;
    analysis) echo "mousemove 66 8 $click mousemove 100 28 $click sleep 1.5" ;;
    filters) echo "mousemove 66 8 $click mousemove 100 50 $click" ;;
    calendar) echo "mousemove 66 8 $click mousemove 100 99 $click" ;;
    followup) echo "mousemove 66 8 $click mousemove 100 74 $click" ;;
    followupreport) echo "$(show_steps followup) sleep 1 search --sync --name ^Follow-up.Activities\$ mousemove --window %1 1050 357 $click sleep 1.5" ;;
    reminders) echo "mousemove 66 8 $click mousemove 100 122 $click" ;;
    helpwindow) echo "mousemove 234 8 $click mousemove 270 28 $click sleep 0.6" ;;
    about) echo "mousemove 234 8 $click mousemove 270 52 $click" ;;
    dbhelp) echo "$(show_steps calendar) sleep 0.6 search --sync --name ^Calendar/Planner\$ mousemove --window %1 $DBHELP_AT $click sleep 0.6" ;;
    beaconet | alerts | companies | projects | subprojects | contribution) echo "" ;;
    *) echo "unknown LOOK_SHOW: $1" >&2; exit 2 ;;
  esac
}
steps="$(show_steps "$show") $actions"

# The sample contacts' dates are random, so the reminders and Beaconet looks run the
# program from a folder of its own, on a copy of the database where two contacts are due
# today, or where two calendar events alert in the current minute. (A bare X server
# without a window manager leaves a second top-level window unpainted in the picture,
# so Beaconet's two windows are looked at one at a time.)
program="$build/bin/Pellucor"
program_args=""
case $show in
  companies) program_args=0 ;; projects) program_args=1 ;;
  subprojects) program_args=2 ;; contribution) program_args=4 ;;
esac
if [[ -n $program_args ]]; then
  [ -x "$build/bin/px_show_page" ] || cmake --build "$build" --target px_show_page
  program="$build/bin/px_show_page"
fi
if [[ $show == reminders || $show == beaconet || $show == alerts ]]; then
  command -v sqlite3 >/dev/null || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sqlite3; }
  [[ $show == reminders ]] || [ -x "$build/bin/Beaconet" ] || bash scripts/build.sh "$build" -DPELLUCOR_TESTS=OFF -DPELLUCOR_BENCH=OFF
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  cp "$build/bin/Pellucor" "$build/bin/Pellucor.px" "$copy/"
  # Dates are stored as days since 30 December 1899.
  sqlite3 "$copy/Pellucor.px" "
    UPDATE People SET Birthday = julianday(date('now', 'localtime', '-30 years')) - 2415018.5,
      Breminder = 'TRUE', Anniversary = julianday(date('now', 'localtime', '-5 years')) - 2415018.5,
      Areminder = 'TRUE'
    WHERE PersonID = (SELECT MIN(PersonID) FROM People
                      WHERE CompanyID = (SELECT MIN(CompanyID) FROM Companies));
    UPDATE People SET Birthday = julianday(date('now', 'localtime', '-41 years')) - 2415018.5,
      Breminder = 'TRUE'
    WHERE PersonID = (SELECT MAX(PersonID) FROM People
                      WHERE CompanyID = (SELECT MIN(CompanyID) FROM Companies));"
  program="$copy/Pellucor"
  if [[ $show != reminders ]]; then
    # Beaconet shows its windows by itself: the reminders after a second, the alerts
    # after a second and a half.
    cp "$build/bin/Beaconet" "$copy/"
    program="$copy/Beaconet"
  fi
  if [[ $show == alerts ]]; then
    sqlite3 "$copy/Pellucor.px" "UPDATE People SET Breminder = 'FALSE', Areminder = 'FALSE';"
    sqlite3 "$copy/Pellucor.px" "
      INSERT INTO CalendarEvents (DayID, Time, StartTime, EndTime, Action, ReminderBefore) VALUES
        (1, julianday(strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime')) - 2415018.5,
         '$(date -d '+15 min' '+%-I:%M %p')', '$(date -d '+75 min' '+%-I:%M %p')',
         'Quarterly review with the buying centre', 15),
        (1, julianday(strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime')) - 2415018.5,
         '$(date '+%-I:%M %p')', NULL, 'Call back', 0);"
  fi
fi

source scripts/virtual-display.sh
run_on_virtual_display "-screen 0 1280x1024x24 -dpi 96" bash -c "
  LC_ALL='$lang' LANG='$lang' '$program' $program_args & pid=\$!
  sleep $wait_seconds
  if [ -n \"${steps// /}\" ]; then xdotool $steps; fi
  xwd -root -silent | convert xwd:- png:'$out'
  kill \$pid 2>/dev/null || true
  wait \$pid 2>/dev/null || true"
echo "$out"

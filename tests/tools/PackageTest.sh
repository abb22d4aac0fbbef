#!/usr/bin/env bash
# Makes the Debian package from a build folder, checks its files, its metadata and
# lintian's word on it, unpacks it into a folder of its own, and starts the installed
# programs there for a new user: Pellucor asks, creates the database in the user's data
# folder on Yes and shows its main window; on No it ends with exit code 1 and creates
# nothing; Beaconet finds the database Pellucor made.
#   PackageTest.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb=$(ls "$work"/out/pellucor_*_amd64.deb) || fail "no pellucor_<version>_amd64.deb was made"

# The layout: every file where the conventions put it.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expected=(
  /usr/bin/pellucor /usr/bin/beaconet /usr/bin/pellucor-newdb
  /usr/share/pellucor/help/Help.htm /usr/share/pellucor/help/DBHelp.htm
  /usr/share/pellucor/help/help.css
  /usr/share/applications/com.orrindale.Pellucor.desktop
  /usr/share/applications/com.orrindale.Beaconet.desktop
  /usr/share/metainfo/com.orrindale.Pellucor.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/pellucor.svg
  /usr/share/doc/pellucor/copyright /usr/share/doc/pellucor/changelog.gz
)
for size in 16 22 24 32 36 48 64 72 96 128 192 256 512; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/pellucor.png")
done
for f in "${expected[@]}"; do
  grep -qx -- "$f" "$work/files" || fail "the package lacks $f"
done
if grep -v -e '^/usr/' "$work/files" | grep -q .; then
  fail "files outside /usr: $(grep -v -e '^/usr/' "$work/files" | head -3 | tr '\n' ' ')"
fi
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks Qt: $(dpkg-deb -f "$deb" Depends)"

# lintian: no error (warnings are listed, not fatal).
lintian --allow-root --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
if grep -q '^E:' "$work/lintian"; then cat "$work/lintian"; fail "lintian reports errors"; fi

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/com.orrindale.Pellucor.desktop" ||
  fail "Pellucor's desktop entry"
desktop-file-validate "$root/usr/share/applications/com.orrindale.Beaconet.desktop" ||
  fail "Beaconet's desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.orrindale.Pellucor.metainfo.xml" \
  >"$work/appstream" 2>&1 || { cat "$work/appstream"; fail "the AppStream metadata"; }

# A new user with nothing but a home folder.
new_user() { # name
  local home=$work/$1
  mkdir -p "$home"
  export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config
}

# Whether a top-level window with this caption is on the display.
window_shown() { xwininfo -root -children | grep -q "\"$1\""; }

# The question box: a window of the program's that is neither the 400 x 200 splash
# window nor the main window.
question_box() {
  xwininfo -root -children | grep '"Pellucor PRO 2005": ("pellucor"' |
    grep -v -e ' 400x200+' -e ' [0-9]*x[0-9]\{3,\}+' | awk '{print $1}' | head -1
}
question_shown() { [[ -n $(question_box) ]]; }

# Answers the question with a key. Without a window manager no window can be
# activated, but one can be given the input focus.
answer() { # key
  xdotool windowfocus --sync "$(question_box)" key "$1"
}

wait_for() { # seconds command...
  local tries=$(($1 * 5))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.2; done
  return 1
}

on_display() {
  set -euo pipefail
  export QT_QPA_PLATFORM=xcb
  unset PELLUCOR_DATABASE PELLUCOR_DB_PASSWORD DBUS_SESSION_BUS_ADDRESS

  # No: exit code 1, nothing created.
  new_user ann
  "$root/usr/bin/pellucor" &
  pid=$!
  wait_for 30 question_shown || fail "no question at Ann's first start"
  answer Escape
  status=0
  wait "$pid" || status=$?
  [[ $status == 1 ]] || fail "No ended Pellucor with $status, not 1"
  [[ ! -e $XDG_DATA_HOME && ! -e $XDG_CONFIG_HOME ]] || fail "No created files: $(find "$HOME")"

  # Yes: the database in the data folder, the main window, Beaconet's login entry.
  new_user bob
  "$root/usr/bin/pellucor" &
  pid=$!
  wait_for 30 question_shown || fail "no question at Bob's first start"
  answer Return
  wait_for 30 test -f "$XDG_DATA_HOME/pellucor/Pellucor.px" || fail "Yes created no database"
  main_window() { xwininfo -root -children | grep '"Pellucor PRO 2005"' | grep -q ' [0-9]\{3,\}x[5-9][0-9][0-9]\| [0-9]\{3,\}x[0-9]\{4\}'; }
  wait_for 30 main_window || { xwininfo -root -children; fail "no main window after Yes"; }
  kill -0 "$pid" || fail "Pellucor ended after Yes"
  grep -qx 'Exec="'"$root"'/usr/bin/beaconet"' "$XDG_CONFIG_HOME/autostart/beaconet.desktop" ||
    fail "no login entry for the installed Beaconet"
  kill "$pid"; wait "$pid" 2>/dev/null || true

  # Beaconet from the same installation opens that database: no error box, still running.
  "$root/usr/bin/beaconet" &
  pid=$!
  sleep 3
  kill -0 "$pid" || fail "Beaconet ended"
  if window_shown "Pellucor PRO 2005"; then fail "Beaconet showed an error box"; fi
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "installed, asked, created in the data folder, started; No created nothing"
}

source "$source_dir/scripts/virtual-display.sh"
export -f on_display new_user window_shown wait_for fail answer question_box question_shown
export root work
run_on_virtual_display "-screen 0 1280x1024x24 -dpi 96" bash -c on_display

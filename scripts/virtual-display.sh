# Runs a command on a virtual X display of its own; sourced by the scripts that need one.
# Xvfb picks a free display number itself and writes it down a pipe (-displayfd), so two
# starts at the same moment never race for one number as probing for a free one does.

# run_on_virtual_display "XVFB OPTIONS" COMMAND [ARG...]
# Returns the command's exit code; the display ends with it.
run_on_virtual_display() {
  local server_options=$1
  shift
  local dir
  dir=$(mktemp -d)
  mkfifo "$dir/display"
  # shellcheck disable=SC2086 # the options are words of their own
  Xvfb -displayfd 3 -nolisten tcp $server_options 3>"$dir/display" 2>"$dir/server.log" &
  local server=$!
  local display=
  read -r -t 30 display <"$dir/display" || true
  if [[ -z $display ]]; then
    echo "The virtual display did not start:" >&2
    cat "$dir/server.log" >&2
    kill "$server" 2>/dev/null || true
    rm -rf "$dir"
    return 1
  fi
  local status=0
  DISPLAY=:$display "$@" || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
  return "$status"
}

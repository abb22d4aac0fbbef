# What the autostart and launcher scripts share; sourced from the source tree's top.

# The absolute path of a built program of build/bin, built first when it is missing.
# Ends the script when the program cannot be had or its path cannot stand in an entry.
built_program() { # name
  local program=$PWD/build/bin/$1
  if [ ! -x "$program" ]; then
    echo "Building $1 first (build/)." >&2
    bash scripts/build.sh build -DPELLUCOR_TESTS=OFF -DPELLUCOR_BENCH=OFF >&2
  fi
  if [ ! -x "$program" ]; then
    echo "$1 was not built: $program is missing." >&2
    exit 1
  fi
  case "$program" in
    *$'\n'* | *$'\r'*)
      echo "A program path with a line break cannot go into a desktop entry: $program" >&2
      exit 1 ;;
  esac
  printf '%s\n' "$program"
}

# A path as the value of an Exec key, without its surrounding quotes: inside the quotes,
# " ` $ and \ take a backslash, and % is doubled so that it is not read as a field code.
# The value as a whole is then a desktop-entry string, in which every backslash is
# doubled again.
exec_quoted() { # path
  local quoted=$1
  quoted=${quoted//\\/\\\\}
  quoted=${quoted//\"/\\\"}
  quoted=${quoted//\`/\\\`}
  quoted=${quoted//\$/\\\$}
  quoted=${quoted//%/%%}
  quoted=${quoted//\\/\\\\}
  printf '%s\n' "$quoted"
}

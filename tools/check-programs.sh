#!/usr/bin/env bash
# Starts both programs of a build tree as a user starts them, each on a session bus and with
# user folders of its own, waits for its main window, ends it with SIGTERM as a desktop session
# ends its programs, and expects exit status 0 and nothing printed: no sanitizer report, no GTK
# or GLib warning, no error. Without a display it makes a virtual one (Xvfb).
#   tools/check-programs.sh <build tree>
set -euo pipefail
tree=${1:?usage: tools/check-programs.sh <build tree>}
if [ -z "${DISPLAY:-}" ]; then
  # Without -noreset the server starts over when its last client leaves, and the next program
  # could not open the display while it does.
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
# A started program gets this long to show its window and to end: a cold start on a loaded
# machine takes seconds; the wait ends as soon as the window is there.
wait_seconds=120

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

viewable() {
  xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Waits up to wait_seconds for the process to end; false when it still runs.
ends() {
  for ((tenth = 0; tenth < wait_seconds * 10; tenth++)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# check <program> <title of its first window>
check() {
  local program=$1 title=$2 home=$scratch/$1
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
  chmod 700 "$home/runtime"
  # The bus session passes the program's exit status on; what the bus itself says is kept apart.
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime NO_AT_BRIDGE=1 \
    dbus-run-session -- sh -c 'echo $$ >"$1/pid"; exec "$2" >"$1/output" 2>&1' sh "$home" \
    "$tree/$program" 2>"$home/bus" &
  local pid=$! shown=no
  for ((tenth = 0; tenth < wait_seconds * 10; tenth++)); do
    if viewable "$title"; then
      shown=yes
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  # The program, not the bus session around it.
  local program_pid
  program_pid=$(cat "$home/pid" 2>/dev/null || true)
  local status=0 ended=yes
  if [ $shown = yes ]; then
    kill -TERM "$program_pid"
    ends "$pid" || ended=no
  fi
  if [ $shown = no ] || [ $ended = no ]; then
    [ -z "$program_pid" ] || kill -KILL "$program_pid" 2>/dev/null || true
  fi
  wait "$pid" || status=$?
  local failed=no
  if [ $shown = no ]; then
    echo "$program: no window \"$title\" appeared within $wait_seconds s"
    failed=yes
  elif [ $ended = no ]; then
    echo "$program: still running $wait_seconds s after SIGTERM"
    failed=yes
  elif [ $status -ne 0 ]; then
    echo "$program: ended with status $status on SIGTERM"
    failed=yes
  fi
  if [ -s "$home/output" ]; then
    echo "$program printed:"
    sed 's/^/  /' "$home/output"
    failed=yes
  fi
  if [ $failed = yes ]; then
    return 1
  fi
  echo "$program: window \"$title\" shown, ended with status 0 on SIGTERM, printed nothing"
}

status=0
check kv-librarian "Live Set Library" || status=1
check kv-editor "KV Editor" || status=1
exit $status

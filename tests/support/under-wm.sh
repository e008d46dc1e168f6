#!/bin/sh
# Runs a window test program on a private X server managed by openbox, as a
# user's desktop would run the program. Fails, never skips, when either is
# missing. The server picks a free display itself (-displayfd), so runs on a
# shared machine never race for one.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGS...]" >&2; exit 2; }
tmp=$(mktemp -d)
xvfb=
wm=
finish() {
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap finish EXIT

# wait_for NAME PID LOG COMMAND...: until COMMAND succeeds, for ten seconds
# at most and while PID lives.
wait_for() {
  name=$1 pid=$2 log=$3
  shift 3
  i=0
  until "$@"; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "$name did not start:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
wait_for Xvfb "$xvfb" "$tmp/xvfb.log" test -s "$tmp/display"
DISPLAY=:$(cat "$tmp/display")
export DISPLAY
# openbox's own defaults, whatever the user's configuration says.
XDG_CONFIG_HOME=$tmp/config openbox --sm-disable >"$tmp/wm.log" 2>&1 &
wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for openbox "$wm" "$tmp/wm.log" wm_ready
mkdir -m 700 "$tmp/runtime"
XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=xcb "$@"

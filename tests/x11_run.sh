#!/bin/bash
# Runs a program under an Xvfb of its own, on a display the server chooses.
# usage: x11_run.sh PROGRAM [ARGS...]
set -euo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
n=200
while [ ! -s "$work/display" ]; do
  n=$((n - 1))
  if [ $n -le 0 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -1 "$work/display")" "$@"
